#pragma once

#include <string>
#include <string_view>

#include "game/storage/prefs_storage.h"

namespace tapline {

// A hard-mode unlock flag per song; it counts only when it holds exactly 1.
class IHardModeUnlockStorage : public virtual IApplicationStorage {
 public:
  virtual bool IsHardModeUnlocked(std::string_view songId) const = 0;
  virtual void SetHardModeUnlocked(std::string_view songId, bool unlocked) = 0;
};

class HardModeUnlockStorage final : public PrefsStorage, public IHardModeUnlockStorage {
 public:
  static std::string UnlockKey(std::string_view songId);

  bool IsHardModeUnlocked(std::string_view songId) const override;
  void SetHardModeUnlocked(std::string_view songId, bool unlocked) override;
};

}  // namespace tapline

#pragma once

#include <string>
#include <string_view>

#include "game/storage/prefs_storage.h"

namespace tapline {

// Which intro videos the player has seen. An intro is known by its url; a flag counts when it is not 0.
class IGameIntroStorage : public virtual IApplicationStorage {
 public:
  virtual bool IsIntroSeen(std::string_view introUrl) const = 0;
  virtual void MarkIntroSeen(std::string_view introUrl) = 0;
};

class GameIntroStorage final : public PrefsStorage, public IGameIntroStorage {
 public:
  static std::string IntroKey(std::string_view introUrl);

  bool IsIntroSeen(std::string_view introUrl) const override;
  void MarkIntroSeen(std::string_view introUrl) override;
};

}  // namespace tapline

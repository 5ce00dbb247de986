#pragma once

#include <string>
#include <string_view>

#include "game/storage/prefs_storage.h"

namespace tapline {

// Which steps of which challenge the player has passed, and whether by watching an ad, plus the switch
// that unlocks every challenge. A flag counts only when it holds exactly 1.
class IChallengeStorage : public virtual IApplicationStorage {
 public:
  virtual void UnlockAll() = 0;
  virtual bool IsPassedByAds(std::string_view challengeId, std::string_view stepId) const = 0;
  virtual bool IsPassed(std::string_view challengeId, std::string_view stepId) const = 0;
  virtual void ClearPassedByAds(std::string_view challengeId, std::string_view stepId) = 0;
  virtual void SetPassed(std::string_view challengeId, std::string_view stepId) = 0;
  virtual bool IsAllUnlocked() const = 0;
  virtual void SetPassedByAds(std::string_view challengeId, std::string_view stepId) = 0;
};

class ChallengeStorage final : public PrefsStorage, public IChallengeStorage {
 public:
  // Ids are joined with one "_" and nothing is escaped, so challenge "a_b" step "c" and challenge "a"
  // step "b_c" share a key.
  static std::string PassedKey(std::string_view challengeId, std::string_view stepId);
  static std::string PassedByAdsKey(std::string_view challengeId, std::string_view stepId);

  void UnlockAll() override;
  bool IsPassedByAds(std::string_view challengeId, std::string_view stepId) const override;
  bool IsPassed(std::string_view challengeId, std::string_view stepId) const override;
  void ClearPassedByAds(std::string_view challengeId, std::string_view stepId) override;
  void SetPassed(std::string_view challengeId, std::string_view stepId) override;
  bool IsAllUnlocked() const override;
  void SetPassedByAds(std::string_view challengeId, std::string_view stepId) override;
};

}  // namespace tapline

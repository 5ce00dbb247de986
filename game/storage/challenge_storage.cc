/*
 * Keeps challenge progress as integer preferences, read and written through the inherited GetValue
 * and SetValue with nothing cached here. A step's flag is found by a key built from a prefix, the
 * challenge id and the step id, while the unlock switch has one fixed key. Passing and passing by
 * ad are separate entries, so changing one leaves the other as it was.
 */
#include "game/storage/challenge_storage.h"

namespace tapline {
namespace {

// These strings are part of the saved keys: with another spelling, flags already stored would read
// as unset.
constexpr std::string_view kPassedPrefix = "ChallengeStorage_GetOver_";
constexpr std::string_view kPassedByAdsPrefix = "ChallengeStorage_GetOverByAds_";
constexpr std::string_view kUnlockAllKey = "UnlockAllChallengeKey";

// With kPassedPrefix, challenge "12" and step "3" this gives "ChallengeStorage_GetOver_12_3".
std::string StepKey(std::string_view prefix, std::string_view challengeId, std::string_view stepId) {
  return std::string(prefix).append(challengeId).append("_").append(stepId);
}

}  // namespace

std::string ChallengeStorage::PassedKey(std::string_view challengeId, std::string_view stepId) {
  return StepKey(kPassedPrefix, challengeId, stepId);
}

std::string ChallengeStorage::PassedByAdsKey(std::string_view challengeId, std::string_view stepId) {
  return StepKey(kPassedByAdsPrefix, challengeId, stepId);
}

void ChallengeStorage::UnlockAll() {
  SetValue(kUnlockAllKey, 1);
}

bool ChallengeStorage::IsAllUnlocked() const {
  return GetValue(kUnlockAllKey, 0) == 1;
}

bool ChallengeStorage::IsPassed(std::string_view challengeId, std::string_view stepId) const {
  return GetValue(PassedKey(challengeId, stepId), 0) == 1;
}

void ChallengeStorage::SetPassed(std::string_view challengeId, std::string_view stepId) {
  SetValue(PassedKey(challengeId, stepId), 1);
}

bool ChallengeStorage::IsPassedByAds(std::string_view challengeId, std::string_view stepId) const {
  return GetValue(PassedByAdsKey(challengeId, stepId), 0) == 1;
}

void ChallengeStorage::SetPassedByAds(std::string_view challengeId, std::string_view stepId) {
  SetValue(PassedByAdsKey(challengeId, stepId), 1);
}

// Writes 0 instead of removing the entry; IsPassedByAds treats both alike.
void ChallengeStorage::ClearPassedByAds(std::string_view challengeId, std::string_view stepId) {
  SetValue(PassedByAdsKey(challengeId, stepId), 0);
}

}  // namespace tapline

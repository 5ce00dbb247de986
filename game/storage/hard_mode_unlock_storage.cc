/*
 * Keeps one integer flag per song under its suffixed id; locking writes 0 rather than removing the
 * key, and a missing flag reads as locked.
 */
#include "game/storage/hard_mode_unlock_storage.h"

namespace tapline {

std::string HardModeUnlockStorage::UnlockKey(std::string_view songId) {
  return std::string(songId).append("-hard-mode-unlock");
}

bool HardModeUnlockStorage::IsHardModeUnlocked(std::string_view songId) const {
  return GetValue(UnlockKey(songId), 0) == 1;
}

void HardModeUnlockStorage::SetHardModeUnlocked(std::string_view songId, bool unlocked) {
  SetValue(UnlockKey(songId), unlocked ? 1 : 0);
}

}  // namespace tapline

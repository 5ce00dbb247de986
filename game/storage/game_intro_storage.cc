/*
 * Keeps one integer flag per intro under a prefixed url, where a missing flag falls back to 0 and
 * reads as unseen.
 */
#include "game/storage/game_intro_storage.h"

namespace tapline {

std::string GameIntroStorage::IntroKey(std::string_view introUrl) {
  return std::string("gameintro-").append(introUrl);
}

bool GameIntroStorage::IsIntroSeen(std::string_view introUrl) const {
  return GetValue(IntroKey(introUrl), 0) != 0;
}

void GameIntroStorage::MarkIntroSeen(std::string_view introUrl) {
  SetValue(IntroKey(introUrl), 1);
}

}  // namespace tapline

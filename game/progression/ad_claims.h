#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_mode.h"
#include "game/storage/boost_item_type.h"

namespace tapline {

// What a rewarded ad grants that outlives the run, as a claim its ticket keeps: a kind's name and an
// argument naming what is granted. The caller's success grants through the kind's function as the ticket
// settles; a kill between the ad's reward and that grant leaves the ticket earned, and the next start
// grants it through the same function. A grant reads its argument; false, granting nothing, when it does
// not read.
struct AdClaims {
  using Grant = bool (*)(const std::string& argument);
  struct Kind {
    const char* name;
    Grant grant;
  };
  // Every kind, for the composition root to register with the tickets.
  static const std::vector<Kind>& Kinds();

  // Coins, `amount` of them.
  static constexpr const char* kCoins = "ad_coins";
  static std::string Coins(int amount);
  static bool GrantCoins(const std::string& argument);
  // The day's coins for an ad: the amount, and the day's count of them one higher.
  static constexpr const char* kCoinsOfTheDay = "ad_coins_of_the_day";
  static bool GrantCoinsOfTheDay(const std::string& argument);
  // An item of a slot's collection unlocked ("<slot key>|<item id>").
  static constexpr const char* kCharacter = "ad_character";
  static std::string Character(std::string_view slot, std::string_view itemId);
  static bool GrantCharacter(const std::string& argument);
  // A test character and its first song unlocked ("<character id>|<song id>").
  static constexpr const char* kTestCharacter = "ad_test_character";
  static std::string TestCharacter(std::string_view characterId, std::string_view firstSongId);
  static bool GrantTestCharacter(const std::string& argument);
  // One boost item of a kind.
  static constexpr const char* kBoostItem = "ad_boost_item";
  static std::string BoostItem(BoostItemType type);
  static bool GrantBoostItem(const std::string& argument);
  // A week of a mode unlocked ("<mode>|<week id>").
  static constexpr const char* kWeek = "ad_week";
  static std::string Week(GameMode mode, std::string_view weekId);
  static bool GrantWeek(const std::string& argument);
  // A challenge step passed by an ad ("<challenge id>|<step id>").
  static constexpr const char* kChallengeStep = "ad_challenge_step";
  static std::string ChallengeStep(std::string_view challengeId, std::string_view stepId);
  static bool GrantChallengeStep(const std::string& argument);
  // A song's options: one more ad counted, and the options unlocked ("<mode>|<song id>").
  static constexpr const char* kSongOptions = "ad_song_options";
  static std::string SongOptions(GameMode mode, std::string_view songId);
  static bool GrantSongOptions(const std::string& argument);
  // A song's notes from below ("<mode>|<song id>").
  static constexpr const char* kNoteUp = "ad_note_up";
  static std::string NoteUp(GameMode mode, std::string_view songId);
  static bool GrantNoteUp(const std::string& argument);
  // A song's swapped characters (the song id).
  static constexpr const char* kSwapCharacter = "ad_swap_character";
  static bool GrantSwapCharacter(const std::string& argument);
};

}  // namespace tapline

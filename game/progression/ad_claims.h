#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_mode.h"
#include "game/progression/reward_claim.h"
#include "game/storage/boost_item_type.h"

namespace tapline {

// What a rewarded ad grants, as a claim its ticket keeps: a kind's name and an argument naming what is
// granted. The caller's success grants the claim (Grant) as the ticket settles; a kill between the ad's
// reward and that grant leaves the ticket earned, and the next start grants it through the same kind.
// A kind's grant reads its argument; false, granting nothing, when it does not read.
struct AdClaims {
  using GrantFn = bool (*)(const std::string& argument);
  struct Kind {
    const char* name;
    GrantFn grant;
  };
  // Every kind, for the composition root to register with the tickets.
  static const std::vector<Kind>& Kinds();
  // Grants `claim` through its kind, as the next start would; false when no kind has its name or its
  // argument does not read.
  static bool Grant(const RewardClaim& claim);

  // Coins, `amount` of them.
  static RewardClaim Coins(int amount);
  // The day's coins for an ad: the amount, and the day's count of them one higher.
  static RewardClaim CoinsOfTheDay(int amount);
  // An item of a slot's collection unlocked.
  static RewardClaim Character(std::string_view slot, std::string_view itemId);
  // A test character and its first song unlocked; with no song (its data lists none), the character alone.
  static RewardClaim TestCharacter(std::string_view characterId, std::string_view firstSongId);
  // One boost item of a kind.
  static RewardClaim BoostItem(BoostItemType type);
  // A week of a mode unlocked.
  static RewardClaim Week(GameMode mode, std::string_view weekId);
  // A challenge step passed by an ad.
  static RewardClaim ChallengeStep(std::string_view challengeId, std::string_view stepId);
  // A song's options: one more ad counted, and the options unlocked.
  static RewardClaim SongOptions(GameMode mode, std::string_view songId);
  // A song's notes from below.
  static RewardClaim NoteUp(GameMode mode, std::string_view songId);
  // A song's swapped characters.
  static RewardClaim SwapCharacter(std::string_view songId);
  // The shooting mode's gun, tried for an ad, as the current one.
  static RewardClaim TriedGun(std::string_view gunId);
  // A song's download, paid: a kill during it leaves the next one free.
  static RewardClaim SongDownload(std::string_view songId);
  // What lasts only while the run does (a revival, a play started): a later start has
  // nothing to grant and settles the ticket, logging `what` was given up.
  static RewardClaim ThisRunOnly(std::string_view what);
};

}  // namespace tapline

/*
 * Decides which login schedules run at a moment and which of their days can be claimed. The
 * collection reads the clock and asks its schedules, which test both their time texts through one
 * bound check. Claims rest on the login-day counter and the claim flags in the player data store,
 * looked up by schedule id; nothing here writes them.
 */
#include "game/progression/loginbonus/login_bonus_master.h"

#include "engine/core/log.h"
#include "engine/text/strings.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// True when the bound holds at `now`; an unreadable time holds never.
bool BoundHolds(const LoginBonusMaster& master, const std::string& text, bool start, engine::DateTime now) {
  // Tested before parsing, so an open bound is not logged as unreadable.
  if (text.empty()) return true;
  const std::optional<engine::DateTime> time = LoginBonusMaster::ParseTime(text);
  if (!time) {
    engine::Log::Error("login bonus " + engine::Strings::QuoteForMessage(master.id) + ": the " +
                       (start ? "start" : "end") + " time " + engine::Strings::QuoteForMessage(text) +
                       " cannot be read; the schedule stays inactive");
    return false;
  }
  // When one schedule ends and the next starts at 12:00, at exactly 12:00 just the second holds.
  return start ? *time <= now : now < *time;
}

}  // namespace

void LoginBonusDayMaster::Describe(engine::RecordBuilder<LoginBonusDayMaster>& r) {
  r.Field("day", &LoginBonusDayMaster::day)
      .Field("dayText", &LoginBonusDayMaster::dayText)
      .Field("rewards", &LoginBonusDayMaster::rewards)
      .Field("iconReward", &LoginBonusDayMaster::iconReward);
}

std::optional<engine::DateTime> LoginBonusMaster::ParseTime(std::string_view text) {
  engine::Result<engine::DateTime> parsed = engine::DateTime::Parse(text);
  if (!parsed) return std::nullopt;
  return parsed.Value();
}

bool LoginBonusMaster::IsActiveAt(engine::DateTime now) const {
  // The start goes first: when it fails, the end is neither parsed nor logged.
  return BoundHolds(*this, startTime, true, now) && BoundHolds(*this, endTime, false, now);
}

bool LoginBonusMaster::IsDayClaimable(const LoginBonusDayMaster& day) const {
  // Days missed earlier stay open: with the counter at 3 and day 1 claimed, days 2 and 3 pass and
  // day 4 waits.
  return day.day <= PlayerDataStore::GetLoginDay(id) && !PlayerDataStore::IsLoginBonusClaimed(id, day.day);
}

const LoginBonusDayMaster* LoginBonusMaster::FirstClaimableDay() const {
  // The pointer returned leads into `days`, so it holds until that list changes.
  for (const LoginBonusDayMaster& day : days)
    if (IsDayClaimable(day)) return &day;
  return nullptr;
}

bool LoginBonusMaster::HasRewardToClaim() const {
  return FirstClaimableDay() != nullptr;
}

void LoginBonusMaster::Describe(engine::RecordBuilder<LoginBonusMaster>& r) {
  r.Field("id", &LoginBonusMaster::id)
      .Field("days", &LoginBonusMaster::days)
      .Field("startTime", &LoginBonusMaster::startTime)
      .Field("endTime", &LoginBonusMaster::endTime);
}

std::vector<LoginBonusMaster*> LoginBonusCollection::GetActiveLoginBonuses() const {
  std::vector<LoginBonusMaster*> active;
  const engine::DateTime now = GameClock::ForwardNow();
  // An entry whose reference resolves to null is skipped.
  for (const engine::Ref<LoginBonusMaster>& entry : listLoginBonusMasters)
    if (LoginBonusMaster* master = entry.Get(); master && master->IsActiveAt(now)) active.push_back(master);
  return active;
}

void LoginBonusCollection::Describe(engine::RecordBuilder<LoginBonusCollection>& r) {
  r.Field("listLoginBonusMasters", &LoginBonusCollection::listLoginBonusMasters);
}

}  // namespace tapline

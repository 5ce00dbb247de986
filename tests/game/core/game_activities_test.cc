/*
 * Checks the messages that report game events and the payloads they build. A message refers to a
 * match record, a challenge or an action asset, and CreatePayload wraps those references in a new
 * object, which the reader casts to the interface it needs. The tests follow that path from
 * message to payload to filter and pin down identity, sharing and what remains once a referenced
 * asset is gone.
 */
#include "game/achievements/game_activities.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "engine/core/data_asset.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/filters/action_event_filter.h"
#include "game/achievements/filters/match_record_holder.h"
#include "game/core/action_event.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class StepChallenge : public engine::DataAsset, public IChallenge {
 public:
  // One miss is enough: missCount 0 leaves the challenge whole, 1 breaks it.
  bool IsBroken(const MatchRecorder& record) const override { return record.missCount > 0; }
  bool IsMatch(const IGameActivity*) override { return true; }
};

using GameActivities = engine::testing::WorldTest;

TEST_F(GameActivities, EveryMessageHasItsOwnGuidAndOnlyLostGamesAreDropped) {
  auto record = std::make_shared<MatchRecorder>();
  StepChallenge challenge;
  ActionEvent fired("jump");
  // The order matters below: index 0 must be the lost-game message. FinishedSongActivity appears
  // twice over one record, so equal class and content must still give different ids.
  const std::shared_ptr<IGameActivity> all[] = {std::make_shared<GameFinishedActivity>(record),
                                                std::make_shared<FinishedSongActivity>(record),
                                                std::make_shared<ChallengeActivity>(&challenge, record),
                                                std::make_shared<ActionEventActivity>(&fired),
                                                std::make_shared<ChallengePlayActivity>(record),
                                                std::make_shared<FinishedSongActivity>(record)};
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  for (size_t i = 0; i < std::size(all); ++i) {
    EXPECT_TRUE(std::regex_match(all[i]->Id(), guid)) << all[i]->Id();
    EXPECT_EQ(all[i]->DropWhenUnhandled(), i == 0);
    // Looking only at earlier entries compares each pair once, 15 pairs for six messages.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i]->Id(), all[j]->Id());
  }
}

TEST_F(GameActivities, PayloadsAreNewEachTimeOverTheSameReferences) {
  auto record = std::make_shared<MatchRecorder>();
  auto challenge = std::make_unique<StepChallenge>();

  FinishedSongActivity finished(record);
  auto first = finished.CreatePayload();
  auto second = finished.CreatePayload();
  EXPECT_NE(first, second);
  // Casting to a reference makes a payload of the wrong type throw std::bad_cast and fail the
  // test, where a pointer cast would give a null to dereference.
  EXPECT_EQ(dynamic_cast<AchievementContext&>(*first).MatchRecorder(), record);
  EXPECT_EQ(dynamic_cast<AchievementContext&>(*second).MatchRecorder(), record);
  EXPECT_EQ(dynamic_cast<AchievementContext&>(*GameFinishedActivity(record).CreatePayload()).MatchRecorder(),
            record);
  EXPECT_EQ(dynamic_cast<MatchRecordHolder&>(*ChallengePlayActivity(record).CreatePayload()).MatchRecorder(),
            record);

  // The message takes the challenge first; its payload takes the record first.
  ChallengeActivity broken(challenge.get(), record);
  EXPECT_EQ(broken.Challenge(), challenge.get());
  EXPECT_EQ(broken.MatchRecorder(), record);
  auto payload = std::dynamic_pointer_cast<ChallengeActivityPayload>(broken.CreatePayload());
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(payload->MatchRecorder(), record);
  EXPECT_EQ(payload->Challenge(), challenge.get());
  // They only refer to the challenge the content owns: once it is gone both read none.
  challenge.reset();
  EXPECT_EQ(broken.Challenge(), nullptr);
  EXPECT_EQ(payload->Challenge(), nullptr);

  // Messages hold the live record: a change after the push shows at delivery.
  record->missCount = 3;
  // This payload was built before missCount changed, so reading 3 through it shows that it shares
  // the record and holds no copy.
  EXPECT_EQ(dynamic_cast<AchievementContext&>(*first).MatchRecorder()->missCount, 3);
}

TEST_F(GameActivities, ActionFilterMatchesByEventIdNotByAsset) {
  ActionEvent jump("jump");
  ActionEvent otherJump("jump");
  ActionEvent spin("spin");
  ActionEventFilter filter;
  filter.eventId = "jump";
  EXPECT_TRUE(filter.IsMatch(ActionEventActivity(&jump).CreatePayload().get()));
  EXPECT_TRUE(filter.IsMatch(ActionEventActivity(&otherJump).CreatePayload().get()));
  EXPECT_FALSE(filter.IsMatch(ActionEventActivity(&spin).CreatePayload().get()));
  // The filter must also accept a payload that carries no action event and answer false for it.
  EXPECT_FALSE(filter.IsMatch(FinishedSongActivity(std::make_shared<MatchRecorder>()).CreatePayload().get()));
  EXPECT_FALSE(filter.IsMatch(ActionEventActivity(nullptr).CreatePayload().get()))
      << "a missing asset matches nothing";
}

}  // namespace
}  // namespace tapline

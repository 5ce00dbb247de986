// The filter base: which payloads carry a play a filter may judge, the avatar answer and the progress value.
#include "game/achievements/base_achievement_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/achievements/achievement_context.h"
#include "game/achievements/game_activities.h"
#include "game/achievements/i_avatar_filter.h"

namespace tapline {
namespace {

// Answers whether the payload handed it the play it expects.
class PlayProbe : public BaseAchievementFilter {
 public:
  explicit PlayProbe(const MatchRecorder* expected) : expected_(expected) {}
  std::string Description() const override { return "probe"; }
  // FinishedPlay yields null for a payload without a finished play. The null check keeps a probe
  // that expects null from matching such a payload, and the comparison is by address, so an equal
  // copy of the play would not do.
  bool IsMatch(const IActivityPayload* payload) override {
    const MatchRecorder* play = FinishedPlay(payload);
    return play && play == expected_;
  }
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

 private:
  // Borrowed, so the play must outlive the probe. It may be null when only the avatar answer is
  // asked.
  const MatchRecorder* expected_;
};

// Its picture is null on purpose: the avatar answer comes from the filter's type, not from having
// a sprite to show.
class PictureProbe : public PlayProbe, public IAvatarFilter {
 public:
  using PlayProbe::PlayProbe;
  engine::Sprite* Icon() const override { return nullptr; }
};

// Still an avatar filter by type, but its override has the last word.
class PictureWithoutAvatar : public PictureProbe {
 public:
  using PictureProbe::PictureProbe;
  bool IsAvatarAchievementFilter() const override { return false; }
};

TEST(FilterPayload, OnlyAFinishedPlaysContextCarriesAPlayToJudge) {
  const auto play = std::make_shared<MatchRecorder>();
  struct Case {
    const char* what;
    std::shared_ptr<IActivityPayload> payload;
    bool judged;
  };
  // The activities are temporaries, and each payload lives on through its shared pointer. Won and
  // lost games both carry a play to judge, while a running challenge play does not, although it is
  // built from the same record.
  const Case cases[] = {
      {"no payload", nullptr, false},
      {"won song", FinishedSongActivity(play).CreatePayload(), true},
      {"lost game", GameFinishedActivity(play).CreatePayload(), true},
      {"running challenge play", ChallengePlayActivity(play).CreatePayload(), false},
      {"broken challenge", ChallengeActivity(nullptr, play).CreatePayload(), false},
      {"action event", ActionEventActivity(engine::Ref<ActionEvent>()).CreatePayload(), false},
      {"context without a record", std::make_shared<AchievementContext>(nullptr), false},
  };
  PlayProbe probe(play.get());
  for (const Case& c : cases) EXPECT_EQ(probe.IsMatch(c.payload.get()), c.judged) << c.what;
}

TEST(FilterPayload, EachPayloadOfAFinishedGameIsNewAroundTheSamePlay) {
  const auto play = std::make_shared<MatchRecorder>();
  const GameFinishedActivity lost(play);
  const std::shared_ptr<IActivityPayload> first = lost.CreatePayload();
  const std::shared_ptr<IActivityPayload> second = lost.CreatePayload();
  EXPECT_NE(first, second);
  // The cast to a reference throws if the payload is of another type, so a wrong type fails the
  // test too.
  EXPECT_EQ(dynamic_cast<const AchievementContext&>(*first).MatchRecorder(), play);
  EXPECT_EQ(dynamic_cast<const AchievementContext&>(*second).MatchRecorder(), play);
}

TEST(FilterBase, AFilterLendsAPictureExactlyWhenItIsAnAvatarFilterUnlessItsKindSaysOtherwise) {
  EXPECT_FALSE(PlayProbe(nullptr).IsAvatarAchievementFilter());
  EXPECT_TRUE(PictureProbe(nullptr).IsAvatarAchievementFilter());
  EXPECT_FALSE(PictureWithoutAvatar(nullptr).IsAvatarAchievementFilter());
}

TEST(FilterBase, ProgressTakesTheCurrentCountFirst) {
  // Two different numbers show up a swap: with the arguments reversed this would read 10 of 3.
  constexpr FilterProgress progress(3, 10);
  EXPECT_EQ(progress.Current(), 3);
  EXPECT_EQ(progress.Target(), 10);
  EXPECT_EQ(FilterProgress::Empty().Current(), 0);
  EXPECT_EQ(FilterProgress::Empty().Target(), 0);
}

}  // namespace
}  // namespace tapline

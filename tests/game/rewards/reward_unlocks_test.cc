// The unlock operations: the named piece or a uniform draw among the kind's candidates, the flags they
// write and the entries they queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "tests/game/rewards/reward_world.h"

namespace tapline::testing {
namespace {

// Hands unlock rewards to the dispatcher and compares the flags saved under a kind's prefix with
// the entries that came out for the popups. Apply runs a batch and returns its entries in order,
// leaving the popup closed and the queue empty for the next call; Owned turns the saved flags into
// a list of ids. Draws come from the fixture's seeded source, so a run can be repeated. Where a
// draw leaves the order or the winner open, the tests ask for more than there is, sort, or count.
class RewardUnlocksTest : public RewardWorldTest {
 protected:
  // The ids whose flag under `prefix` is set, among `ids`.
  static std::vector<std::string> Owned(const std::string& prefix, const std::vector<std::string>& ids) {
    std::vector<std::string> owned;
    for (const std::string& id : ids)
      if (PlayerDataStore::IsCharacterUnlocked(prefix, id)) owned.push_back(id);
    return owned;
  }
  // Applies the rewards and takes the queue before it is shown.
  std::vector<RewardPopupInfo> Apply(const std::vector<RewardData>& rewards) {
    RewardSystem* system = RewardSystem::Ins();
    system->random = &random_;
    std::vector<RewardPopupInfo> queued;
    // The first entry is shown at once; the popup keeps what it showed.
    system->HandleReceivedRewards(Batch(rewards));
    if (RewardReceivedPopup* popup = system->GetRewardReceivedPopup();
        popup && popup->GetGameObject()->ActiveSelf()) {
      // The first entry has already left the queue for the popup, so it is rebuilt from what the
      // popup shows. Only icon and message can be read back; its rewardType is not filled in.
      RewardPopupInfo shown;
      shown.icon = popup->rewardIcon->GetSprite();
      shown.message = popup->rewardText->Text();
      queued.push_back(shown);
      // Switched off directly because Hide() would bring up the next entry and take it out of the
      // queue before it is copied below.
      popup->GetGameObject()->SetActive(false);
    }
    for (const RewardPopupInfo& entry : system->rewardPopupQueue) queued.push_back(entry);
    // Keeps entries of this call out of the result of the next one.
    system->rewardPopupQueue.clear();
    return queued;
  }
  engine::RandomSource random_{20270101};
};

// Companions: one plain prize, one owned, one default piece, one that ads cannot win.
TEST_F(RewardUnlocksTest, ANamedPieceWinsWhateverNumElseUpToNumCandidatesAreDrawn) {
  const std::vector<std::string> ids = {"sela", "owned", "default-twin", "no-ads"};
  struct Case {
    std::string named;
    int num;
    std::vector<std::string> owned;  // after the reward, in id order
    int entries;
  };
  // An exact name wins whatever num is, even for a default piece or one that ads cannot win. A
  // name that matches nothing falls back to the draw, where sela is the only candidate, so num 2
  // still unlocks one piece and 0 or -1 none. Naming an owned piece gives its entry but draws no
  // replacement. Sela with a capital matches nothing, so names are case-sensitive.
  const Case cases[] = {
      {"", 1, {"sela", "owned"}, 1},
      {"", 2, {"sela", "owned"}, 1},
      {"", 0, {"owned"}, 0},
      {"", -1, {"owned"}, 0},
      {"unknown", 2, {"sela", "owned"}, 1},
      {"unknown", -1, {"owned"}, 0},
      {"default-twin", 0, {"owned", "default-twin"}, 1},
      {"no-ads", -1, {"owned", "no-ads"}, 1},
      {"owned", 2, {"owned"}, 1},
      {"Sela", 0, {"owned"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("named '" + c.named + "', num " + std::to_string(c.num));
    engine::PlayerPrefs::DeleteAll();
    selkas_->characterResources = {Piece("sela"), Piece("owned"), Piece("default-twin"),
                                   Piece("no-ads", false)};
    // Has to be set again in every case, since the preferences were just emptied.
    PlayerDataStore::SetCharacterUnlocked("SK-", "owned", 1);
    const std::vector<RewardPopupInfo> queued =
        Apply({Reward(RewardType::UNLOCK_CHARACTER_SK, c.num, c.named)});
    EXPECT_EQ(Owned("SK-", ids), c.owned);
    ASSERT_EQ(static_cast<int>(queued.size()), c.entries);
    for (const RewardPopupInfo& entry : queued) {
      ASSERT_TRUE(entry.icon);
      EXPECT_TRUE(entry.message.empty());
    }
    // A key without prefix belongs to the other character list, so a companion must not write it.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UnlockCharactersela")) << "the companion's prefix only";
  }
}

// Each kind's candidates and the piece a name selects.
TEST_F(RewardUnlocksTest, EachKindDrawsOnlyItsCandidates) {
  AddSong("plain", "Plain Song");
  AddSong("default-song", "Default Song");
  AddSong("no-stage", "Hidden Stage", false);
  struct Case {
    RewardType kind;
    std::string named;
    std::string prefix;
    std::vector<std::string> owned;
  };
  const std::vector<std::string> songs = {"plain", "default-song", "no-stage"};
  // With num 5 and three songs the draw takes every candidate, so the owned ids are the candidate
  // set itself. Backgrounds leave out the default song and the one without a stage, though the
  // default song can still be named. For music an empty name draws from all three, while a name
  // that selects nothing leaves out no-stage.
  const Case cases[] = {
      {RewardType::UNLOCK_BACKGROUND, "", "MAP-", {"plain"}},
      {RewardType::UNLOCK_BACKGROUND, "no-stage", "MAP-", {"plain"}},
      {RewardType::UNLOCK_BACKGROUND, "default-song", "MAP-", {"default-song"}},
      {RewardType::UNLOCK_MUSIC_SONG, "", "SONG-", {"plain", "default-song", "no-stage"}},
      {RewardType::UNLOCK_MUSIC_SONG, "unknown", "SONG-", {"plain", "default-song"}},
      {RewardType::UNLOCK_MUSIC_SONG, "no-stage", "SONG-", {"plain", "default-song"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " named '" + c.named + "'");
    engine::PlayerPrefs::DeleteAll();
    const std::vector<RewardPopupInfo> queued = Apply({Reward(c.kind, 5, c.named)});
    EXPECT_EQ(Owned(c.prefix, songs), c.owned);
    ASSERT_EQ(queued.size(), c.owned.size());
    // Songs are announced by a sentence, so their entries carry no picture.
    for (const RewardPopupInfo& entry : queued) EXPECT_FALSE(entry.icon);
  }
}

TEST_F(RewardUnlocksTest, SongAndWeekEntriesNameWhatWasUnlocked) {
  AddSong("hollow", "Hollow Drum");
  // Two mods number their weeks alike; the first week of a mod of three counts as unlocked.
  AddWeek("tide-1", "Tide Rise", 1, "tide");
  AddWeek("tide-2", "Tide Fall", 2, "tide");
  AddWeek("tide-3", "Tide Deep", 3, "tide");
  AddWeek("ember-2", "Ember Road", 2, "ember");
  // Unlocked by its id; ember-2 has the same number but must not count as owned because of it.
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "tide-2", 1);

  // Asks for more weeks than are left, so both remaining ones are taken whatever the draw.
  std::vector<RewardPopupInfo> queued = Apply({Reward(RewardType::UNLOCK_WEEK, 5)});
  ASSERT_EQ(queued.size(), 2u) << "tide-1 counts as unlocked and tide-2 is owned";
  std::vector<std::string> messages = {queued[0].message, queued[1].message};
  // The order of the two draws is random, so the messages are sorted before they are compared.
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, (std::vector<std::string>{"You are unlocked the week Ember Road",
                                                "You are unlocked the week Tide Deep"}))
      << "ember-2 is drawn although tide-2, of the same number, is unlocked";
  EXPECT_TRUE(PlayerDataStore::IsWeekUnlocked(GameMode::StoryMode, "ember-2"));
  // tide-1 is left out of the draw without its flag being written.
  EXPECT_FALSE(PlayerDataStore::IsWeekUnlocked(GameMode::StoryMode, "tide-1"));

  queued = Apply({Reward(RewardType::UNLOCK_BACKGROUND, 1), Reward(RewardType::UNLOCK_MUSIC_SONG, 1)});
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].message, "You are unlocked the background of song: Hollow Drum");
  EXPECT_EQ(queued[1].message, "You are unlocked the custom music of song: Hollow Drum");
  // Checked on the second entry because it comes straight from the queue and still has its kind;
  // the first is rebuilt by Apply.
  EXPECT_EQ(queued[1].rewardType, RewardType::UNLOCK_MUSIC_SONG);
}

TEST_F(RewardUnlocksTest, TheSentenceFollowsTheChosenLanguage) {
  AddWeek("ember-2", "Ember Road", 2, "ember");
  Choose("de");
  const std::vector<RewardPopupInfo> queued = Apply({Reward(RewardType::UNLOCK_WEEK, 1)});
  ASSERT_EQ(queued.size(), 1u);
  // Only the sentence is translated; the title of the week stays as it was given.
  EXPECT_EQ(queued[0].message, "Du hast die Woche freigeschaltet: Ember Road");
}

TEST_F(RewardUnlocksTest, LaterRewardsOfABatchSeeEarlierUnlocksAsOwned) {
  touches_->collection = {Piece<CustomObjectResource>("spark"), Piece<CustomObjectResource>("flare"),
                          Piece<CustomObjectResource>("glint")};
  const std::vector<RewardPopupInfo> queued =
      Apply({Reward(RewardType::UNLOCK_TOUCH_EFFECT, 1), Reward(RewardType::UNLOCK_TOUCH_EFFECT, 1)});
  EXPECT_EQ(Owned("toucheffect-", {"spark", "flare", "glint"}).size(), 2u);
  ASSERT_EQ(queued.size(), 2u);
  // Each piece has its own icon, so two different icons mean the second reward did not win the
  // first one's piece again.
  EXPECT_NE(queued[0].icon.Get(), queued[1].icon.Get());
  // Nothing left after a third and a fourth: the last one passes without a sign.
  EXPECT_EQ(
      Apply({Reward(RewardType::UNLOCK_TOUCH_EFFECT, 1), Reward(RewardType::UNLOCK_TOUCH_EFFECT, 1)}).size(),
      1u);
}

TEST_F(RewardUnlocksTest, TheDrawIsUniformAndNeverTakesDefaultOrNonAdsPieces) {
  notes_->collection = {Piece<CustomObjectResource>("ember"), Piece<CustomObjectResource>("frost"),
                        Piece<CustomObjectResource>("moss"), Piece<CustomObjectResource>("default-plain"),
                        Piece<CustomObjectResource>("gilded", false)};
  const std::vector<std::string> ids = {"ember", "frost", "moss", "default-plain", "gilded"};
  // Each of the three pieces should win about 10000 times. The tolerance of 0.015 allows 450
  // either way, more than five standard deviations of about 82, so a fair draw stays well inside
  // it.
  constexpr int kDraws = 30000;
  std::map<std::string, int> wins;
  RewardSystem* system = RewardSystem::Ins();
  system->random = &random_;
  const RewardData reward = Reward(RewardType::UNLOCK_NOTE, 1);
  for (int draw = 0; draw < kDraws; ++draw) {
    system->HandleReceivedReward(reward);
    for (const std::string& id : Owned("NOTE-", ids)) {
      ++wins[id];
      // Takes the piece away again so that every draw chooses among the same three candidates;
      // otherwise nothing would be left after three rounds.
      PlayerDataStore::SetCharacterUnlocked("NOTE-", id, 0);
    }
  }
  // count gives 0 or 1 for an id, and unlike the index operator it adds no entry, so a sum of 0
  // means neither piece was ever won.
  EXPECT_EQ(wins.count("default-plain") + wins.count("gilded"), 0u);
  for (const char* id : {"ember", "frost", "moss"})
    EXPECT_NEAR(wins[id] / static_cast<double>(kDraws), 1.0 / 3, 0.015) << id;
}

}  // namespace
}  // namespace tapline::testing

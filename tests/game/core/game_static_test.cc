/*
 * Checks the static helpers of GameStatic: the keys built for each game mode, the reference to the
 * current holder, and the song values kept in the preferences. The preference tests write a stored
 * key directly and read it through GameStatic, or the other way round, so they also fix the key
 * names and the stored format. CoreLastSongs runs the list of last unlocked songs through a table
 * of limits.
 */
#include "game/gameplay/game_static.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

class CoreGameStatic : public engine::testing::WorldTest {};

TEST_F(CoreGameStatic, ModeKeysWrapTheSongId) {
  // The first two modes use the same marker on opposite sides of the id, so one song gets a
  // different key in each.
  EXPECT_EQ(GameStatic::MakeKeyForRiduzIvuMode("abc"), "-2marlixabc");
  EXPECT_EQ(GameStatic::MakeKeyForTwoMarlixMode("abc"), "abc-2marlix");
  EXPECT_EQ(GameStatic::MakeKeyForShottingGameMode("abc"), "shotting-abc");
  EXPECT_EQ(GameStatic::MakeKeyForCharacterTestMode("abc", "xyz"), "ctest-xyz-abc");
  EXPECT_EQ(GameStatic::MakeKeyForCharacterTestMode("abc", ""), "ctest--abc");
}

TEST_F(CoreGameStatic, InsIsTheHolderThatWokeLastAndReadsNullOnceItIsGone) {
  auto* first = engine::GameObject::Create("first")->AddComponent<GameStatic>();
  auto* second = engine::GameObject::Create("second")->AddComponent<GameStatic>();
  EXPECT_EQ(GameStatic::ins.Get(), second);
  engine::Destroy(second->GetGameObject());
  // Destroy takes effect with the frame, so the step is needed before the reference reads null. It
  // does not fall back to first, although that holder is still alive.
  Step();
  EXPECT_FALSE(GameStatic::ins) << "no caller reaches a destroyed holder";
  EXPECT_TRUE(first);
}

TEST_F(CoreGameStatic, TheGameControllerFieldFollowsACopyOfTheScene) {
  auto* root = engine::GameObject::Create("scene root");
  auto* controller = engine::GameObject::Create("controller")->AddComponent<GameController>();
  controller->GetTransform()->SetParent(root->GetTransform());
  // The field points at a child of the same root. Copying the root must redirect it to the copied
  // child, or the copy would go on driving the original controller.
  root->AddComponent<GameStatic>()->gameController = controller;

  engine::GameObject* copy = engine::Instantiate(root);
  auto* copiedController = copy->GetComponentInChildren<GameController>();
  EXPECT_EQ(copy->GetComponent<GameStatic>()->gameController.Get(), copiedController);
  EXPECT_NE(copiedController, controller);
}

struct LastSongsCase {
  int limit;
  std::vector<const char*> ids;
  // The ids joined by commas, oldest first.
  const char* stored;
};

class CoreLastSongs : public CoreGameStatic, public ::testing::WithParamInterface<LastSongsCase> {};

TEST_P(CoreLastSongs, KeepsTheNewestUpToTheLimit) {
  // The limit is a global setting, so it is put back before the check to keep it from leaking into
  // other tests.
  const int saved = GameConfig::NUMBER_SONG_LAST_UNLOCK;
  GameConfig::NUMBER_SONG_LAST_UNLOCK = GetParam().limit;
  for (const char* id : GetParam().ids) GameStatic::setLastSongsUnlock(id);
  GameConfig::NUMBER_SONG_LAST_UNLOCK = saved;
  EXPECT_EQ(PlayerPrefs::GetString("last_songs_unlock"), GetParam().stored);
}

// With limit 2, A, B, C, B goes through "A", "A,B" and "B,C" to "C,B": a repeated id moves to the
// end and is not stored twice. A limit of 0 still keeps the newest id.
INSTANTIATE_TEST_SUITE_P(Limits, CoreLastSongs,
                         ::testing::Values(LastSongsCase{2, {"A"}, "A"}, LastSongsCase{2, {"A", "B"}, "A,B"},
                                           LastSongsCase{2, {"A", "B", "C"}, "B,C"},
                                           LastSongsCase{2, {"A", "B", "C", "B"}, "C,B"},
                                           LastSongsCase{3, {"A", "B", "C", "D"}, "B,C,D"},
                                           LastSongsCase{1, {"A", "B"}, "B"},
                                           LastSongsCase{0, {"A", "B"}, "B"}));

// With nothing stored the list has no entries, yet a gap between two commas counts as an entry of
// its own.
TEST_F(CoreGameStatic, ListOfLastSongsKeepsEmptyEntries) {
  EXPECT_TRUE(GameStatic::getListLastSongsUnlock().empty());
  PlayerPrefs::SetString("last_songs_unlock", "A,,B");
  EXPECT_EQ(GameStatic::getListLastSongsUnlock(), (std::vector<std::string>{"A", "", "B"}));
}

TEST_F(CoreGameStatic, SongProgressValuesReadThePreferences) {
  EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 0);
  GameStatic::countTotalNumberSongUnlock();
  GameStatic::countTotalNumberSongUnlock();
  EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 2);

  EXPECT_EQ(GameStatic::getHighScoreStar("abc"), 0);
  // The song id is appended to a fixed prefix to form the key.
  PlayerPrefs::SetInt("high_score_star_abc", 3);
  EXPECT_EQ(GameStatic::getHighScoreStar("abc"), 3);

  // A stored value that is merely non-zero is not enough: -1 still leaves the ads on.
  for (int value : {0, -1}) {
    PlayerPrefs::SetInt("remove_ads", value);
    EXPECT_FALSE(GameStatic::isRemoveAds()) << value;
  }
  PlayerPrefs::SetInt("remove_ads", 1);
  EXPECT_TRUE(GameStatic::isRemoveAds());
}

}  // namespace
}  // namespace tapline

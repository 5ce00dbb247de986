// Free play after a won song: the row shows the stored best on one line in its corner, clear of the singer
// and the medal, in every language the settings offer.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/core/game_mode.h"
#include "game/core/settings_store.h"
#include "game/storage/player_data_store.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

class FreePlayHighScoreTest : public MenuTapTest {};

TEST_F(FreePlayHighScoreTest, TheBestScoreReadsOnOneLineBesideTheSingerAndMedal) {
  for (const char* code : {"en", "fr", "de", "vi"}) {
    SCOPED_TRACE(code);
    world_.reset();
    world_ = std::make_unique<engine::World>();
    RegisterGameContent();
    engine::Screen::SetResolution(540, 960);
    FreePlayController::listSelections().clear();
    for (size_t i = 0; i < GameConfig::LANGUAGES_CODE.size(); ++i)
      if (GameConfig::LANGUAGES_CODE[i] == code) SettingsStore::SetCurrentLanguage(static_cast<int>(i));
    FreePlayController* freePlay = TapIntoFreePlay();
    ASSERT_NE(freePlay, nullptr);
    SongUI* row = FirstWeekSongRow(*freePlay);
    ASSERT_NE(row, nullptr);
    PlayerDataStore::TrySetHighScore(GameMode::FreePlay, row->songID, 2083);
    row->RefreshCell();
    Step(2);
    engine::GameObject* best = row->GetTransform()->Find("UnlockGroup/Highscore")->GetGameObject();
    ASSERT_TRUE(best->ActiveInHierarchy());
    EXPECT_NE(best->GetComponent<engine::UiText>()->Text().find("2,083"), std::string::npos);
    for (const std::string& problem : engine::testing::LabelProblems(*row->GetGameObject()))
      ADD_FAILURE() << problem;
  }
}

}  // namespace
}  // namespace tapline::testing

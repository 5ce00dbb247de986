#pragma once

#include <memory>
#include <string>

#include "engine/io/files.h"
#include "engine/services/file_picker.h"
#include "game/core/game_config.h"
#include "tests/game/chart/import/import_fixtures.h"
#include "tests/game/scenes/menu_tap_fixture.h"

namespace tapline::testing {

// The game in debug mode on its own data folder, the desktop's chooser stood in by one that answers with a
// set path, and a folder for the files the player picks.
class BeatmapImportMenuTest : public MenuTapTest {
 protected:
  BeatmapImportMenuTest() { PlayerDataStore::IsDebugMode = true; }
  ~BeatmapImportMenuTest() override {
    PlayerDataStore::IsDebugMode = false;
    engine::FilePicker::Set(nullptr);
  }

  static void PickWith(const std::string& path) {
    engine::FilePicker::Set(std::make_shared<engine::FixedFilePicker>(path));
  }
  // The e2e beatmap with its first timing line cut to three values: refused at that line.
  std::string BrokenBeatmap() {
    const std::string good = StageE2eBeatmap(input_ / "in");
    std::string text = engine::Files::ReadAllText(good).Value();
    text.replace(text.find("0,500,4,2,0,60,1,0"), 18, "0,500,4");
    const std::string bad = (input_ / "in" / "broken.beatmap").string();
    EXPECT_TRUE(engine::Files::WriteAllText(bad, text, input_ / "in").Ok());
    return bad;
  }

  ConfigOverride<int> banner_{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  engine::testing::TempFolder input_;
};

}  // namespace tapline::testing

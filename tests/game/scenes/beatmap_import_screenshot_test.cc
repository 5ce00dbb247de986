// Free play's own-songs row drawn offscreen at the phone's 9:16 and at 16:9: the list with an imported
// song, the import popup telling why a file was refused, and the stage list "Your music" asks on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/files.h"
#include "engine/services/file_picker.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/beatmap_import.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/beatmap_import_controller.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "tests/game/scenes/beatmap_import_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

// Draws the import screens once for each ratio below, saves the frames and checks that their
// labels are readable. Each round opens free play in a new world, while the data folder carries
// over, so a song imported in the first round is already there in the second. The picker is
// replaced between steps to choose what the next tap on an import button receives. Ratio names end
// up in the file names.
const Ratio kRatios[] = {{"9x16", 360, 640}, {"16x9", 960, 540}};

class BeatmapImportScreenshotTest : public BeatmapImportMenuTest {
 protected:
  // The canvases are updated and one step is run before the capture, so the frame shows the
  // current layout. "import_error" at the first ratio is saved as "import_error_9x16".
  void Capture(const std::string& screen, const Ratio& ratio) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    engine::testing::CaptureFrame(*world_, "beatmap_import_screens", screen + "_" + ratio.name);
  }
  // Each problem is added as a non-fatal failure, so one run lists them all and still draws the
  // remaining screens.
  static void ExpectReadable(engine::GameObject& root) {
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
  }
  // Free play in a fresh world of the ratio, the picker answering with `path`.
  FreePlayController* OpenAt(const Ratio& ratio, const std::string& path) {
    // The ratio comes first because it replaces the world; a screen opened earlier would belong to
    // the old one.
    UseRatio(ratio);
    PickWith(path);
    FreePlayController* freePlay = TapIntoFreePlay();
    // The mixer is always given a path that cannot start, so the pictures do not depend on whether
    // the machine has ffmpeg.
    if (auto* import =
            freePlay ? freePlay->GetGameObject()->GetComponent<BeatmapImportController>() : nullptr)
      import->mixer.program = "/nonexistent/mixer";
    return freePlay;
  }
};

TEST_F(BeatmapImportScreenshotTest, TheListWithAnImportedSongAndThePopupWithAnError) {
  const std::string bad = BrokenBeatmap();
  // This file is there because `BrokenBeatmap` stages the good beatmap in the same folder before
  // cutting its copy. The call above must stay first.
  const std::string good = (input_ / "in" / "lantern_walk.beatmap").string();
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    FreePlayController* freePlay = OpenAt(ratio, good);
    ASSERT_NE(freePlay, nullptr);
    // The first ratio imports the song. The second finds it already stored in `data_` and selects
    // the full list instead of importing it again.
    if (BeatmapImport::ListImported(data_.Path()).empty()) {
      ASSERT_TRUE(Tap("BtnImportBeatmap"));
      Step(3);
    } else {
      freePlay->SelectListSong(SongListKind::ALL_SONGS, true, "", 99);
    }
    StepUntilOverlayGone(300);
    // The overlay and the toast must both be gone, or they would cover the list in the picture.
    ASSERT_TRUE(StepUntil([this] { return ShownToasts().empty(); }, 10));
    Capture("free_play_imported", ratio);
    ExpectReadable(*freePlay->GetGameObject());
    ASSERT_TRUE(Reachable("BtnYourMusic"));
    ASSERT_TRUE(Reachable("BtnImportBeatmap"));

    // The picker is swapped after the good import, so the same button now receives the broken
    // file.
    PickWith(bad);
    ASSERT_TRUE(Tap("BtnImportBeatmap"));
    Step(2);
    engine::GameObject* popup = engine::GameObject::Find("FilePathPopup");
    ASSERT_NE(popup, nullptr);
    Capture("import_error", ratio);
    ExpectReadable(*popup);
    ASSERT_TRUE(Reachable(popup->GetTransform()->Find("Box/BtnClose")->GetGameObject()));
  }
}

TEST_F(BeatmapImportScreenshotTest, TheStageListYourMusicAsksOn) {
  const auto wav = input_ / "my_song.wav";
  ASSERT_TRUE(engine::Files::WriteAllBytes(wav, SilentWav(3000), wav.parent_path()).Ok());
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    ASSERT_NE(OpenAt(ratio, wav.string()), nullptr);
    ASSERT_TRUE(Tap("BtnYourMusic"));
    // Waits until the button can be tapped, not merely until it exists, since a covered or moving
    // screen may already contain it.
    ASSERT_TRUE(StepUntil(
        [] {
          engine::GameObject* next = engine::GameObject::Find("BtnNext");
          return next && engine::testing::Reachable(next);
        },
        10));
    // Further steps run before the capture, so the picture is not taken on the very frame the
    // button first became reachable.
    Step(60);
    Capture("own_music_stages", ratio);
    engine::GameObject* stages = engine::GameObject::Find("MapSelect");
    ASSERT_NE(stages, nullptr);
    ExpectReadable(*stages);
  }
}

}  // namespace
}  // namespace tapline::testing

// Every note colour of every note skin against every built-in stage it falls over, as the game draws the
// stage at the game's 540x960: the stretch of the stage between the top line and the tap line, across the
// lanes, with the characters, the HUD and the stage's own screen canvases stepped aside, through a whole song
// played from the keys (every fifth of a second, and every frame while the stage flashes, so its zooms,
// shakes, glowing sign and flashes are all met). Kept for review under "<test temp folder>/note_contrast/":
// a note of each colour over each stage ("<stage>-<colour>.png"), the bare stage at the start and at its
// brightest at rest and in a flash ("<stage>-backdrop.png", "-brightest.png", "-flash.png"), and notes
// falling through a flash ("<stage>-flash-notes.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/stage_effects_content.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/play_from_home_test.h"
#include "tests/game/gameplay/keyboard_player.h"

namespace tapline {
namespace {

constexpr double kMinContrast = 3;
// A flash below one step of an 8-bit channel draws nothing: the stage is at rest again.
constexpr float kSeenFlash = 1.0f / 255;
const char* const kColours[] = {"purple", "blue", "green", "red"};

// The relative luminance of an sRGB pixel.
double Luminance(const uint8_t* rgb) {
  const auto linear = [](uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A note head's own luminance: the middle of its opaque pixels, which is its fill (the rim is the darkest
// few).
double HeadLuminance(const std::string& skin, const std::string& colour) {
  const auto bytes =
      engine::Files::ReadAllBytes(engine::Resources::Root() / "Sprites/Notes" / skin / (colour + "0000.png"));
  EXPECT_TRUE(bytes) << skin << " " << colour;
  if (!bytes) return 0;
  auto image = engine::DecodeImage(bytes.Value());
  EXPECT_TRUE(image);
  if (!image) return 0;
  std::vector<double> found;
  for (int y = 0; y < image.Value().height; ++y)
    for (int x = 0; x < image.Value().width; ++x)
      if (const uint8_t* pixel = image.Value().At(x, y); pixel[3] >= 230) found.push_back(Luminance(pixel));
  std::sort(found.begin(), found.end());
  return found.empty() ? 0 : found[found.size() / 2];
}

// Keeps a capture for review.
bool Keep(const engine::Image& image, const std::filesystem::path& path) {
  auto png = engine::EncodePng(image);
  return png && engine::Files::WriteAllBytes(path, png.Value(), path.parent_path());
}

struct Stage {
  const char* name;
  const char* song;  // a song played on it
};

class NoteContrastTest : public testing::PlayFromHomeTest, public ::testing::WithParamInterface<Stage> {
 protected:
  NoteContrastTest() { engine::Screen::SetResolution(540, 960); }

  // The screen box (y down, in pixels) the notes fall through: from the top line to just above the tap
  // targets, across the four lanes.
  static void LaneBox(const GameController& game, int& left, int& right, int& top, int& bottom) {
    const engine::Camera& camera = *game.mainCamera;
    const engine::Vector3 first = game.tTapArea->GetChild(0)->Position();
    const engine::Vector3 last = game.tTapArea->GetChild(game.tTapArea->ChildCount() - 1)->Position();
    const float half = 0.5f * (last.x - first.x) / 3;
    const engine::Vector3 low =
        camera.WorldToScreenPoint({first.x - half, GameSceneLayout::kPerfectY + 1, 0});
    const engine::Vector3 high = camera.WorldToScreenPoint({last.x + half, GameSceneLayout::kTopY, 0});
    const int height = engine::Screen::Height();
    left = std::max(0, static_cast<int>(low.x));
    right = std::min(engine::Screen::Width(), static_cast<int>(high.x));
    top = std::max(0, height - static_cast<int>(high.y));
    bottom = std::min(height, height - static_cast<int>(low.y));
  }
};

TEST_P(NoteContrastTest, EveryNoteColourStandsOutFromTheStageAtEveryMomentOfASong) {
  const Stage& stage = GetParam();
  const char* const skins[] = {"default", "orb", "gem"};
  const std::filesystem::path kept = std::filesystem::path(::testing::TempDir()) / "note_contrast";
  std::filesystem::create_directories(kept);
  // The music follows the stepped frames, so the stage's timed calls and cues come at their song times.
  engine::AudioSystem::Current().UseVirtualDevice();
  // The stage's moments: the darkest and the brightest of it between the lines, and whether it flashed.
  struct Moment {
    double darkest, brightest;
    bool flashing;
  };
  std::vector<Moment> seen;
  {
    GameController* game = PlayFromHome(stage.song);
    ASSERT_NE(game, nullptr);
    const engine::Ref<GameController> running(game);
    MapData* map = game->mapData.Get();
    ASSERT_NE(map, nullptr);
    // The backdrop alone: the characters, the HUD and the lanes (notes and tap targets) stepped aside for a
    // frame, and the stage's own screen canvases (its word puzzle, dialogue and lyric line), which are drawn
    // over the notes rather than behind them.
    std::vector<engine::Canvas*> overNotes;
    for (engine::Canvas* canvas : map->GetGameObject()->GetComponentsInChildren<engine::Canvas>(true))
      if (canvas->GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay) overNotes.push_back(canvas);
    const auto stageAlone = [&] {
      std::vector<engine::Canvas*> shownCanvases;
      const auto show = [&](bool shown) {
        for (Character* character : {map->myPlayer.Get(), map->opPlayer.Get(), map->selkaPlayer.Get()})
          if (character && character->spriteRenderer) character->spriteRenderer->SetEnabled(shown);
        game->gameUI->GetGameObject()->SetActive(shown);
        game->mainCamera->SetEnabled(shown);
        if (!shown)
          for (engine::Canvas* canvas : overNotes)
            if (canvas->Enabled()) shownCanvases.push_back(canvas);
        for (engine::Canvas* canvas : shownCanvases) canvas->SetEnabled(shown);
      };
      show(false);
      Step(1, kPlayFrame);
      engine::Image image = Capture();
      show(true);
      return image;
    };
    int left = 0, right = 0, top = 0, bottom = 0;
    LaneBox(*game, left, right, top, bottom);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    // The darkest and the brightest of the stage between the lines, the top and bottom 2 % aside (stars and
    // such specks).
    const auto extremes = [&](const engine::Image& image) {
      std::vector<double> seen;
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) seen.push_back(Luminance(image.At(x, y)));
      const auto at = [&](size_t index) {
        std::nth_element(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(index), seen.end());
        return seen[index];
      };
      return std::pair(at(seen.size() / 50), at(seen.size() - 1 - seen.size() / 50));
    };
    // The stage's flash, on its full-screen pass. The pass's material is shared by the stages, so its value
    // counts once this stage's pass is on.
    const std::vector<SetFullScreenEffect*> passes =
        map->GetGameObject()->GetComponentsInChildren<SetFullScreenEffect>(true);
    ASSERT_FALSE(passes.empty());
    const auto flashed = [&] {
      float most = 0;
      for (const SetFullScreenEffect* pass : passes)
        if (pass->effect && pass->material) most = std::max(most, pass->material->GetFloat(kStagePulseFlash));
      return most;
    };
    float brightestFlash = 0;
    double brightestSeen = 0;
    // Whether a note on its way down is in view: between the lines, of a lane.
    const auto inView = [](const BoxBase& note) {
      return note.lane >= 0 && note.lane <= 3 && note.boxPosition.y >= GameSceneLayout::kPerfectY + 2 &&
             note.boxPosition.y <= GameSceneLayout::kTopY - 2;
    };
    bool keptFlashedNotes = false;
    // Played from the keys, so the health lasts, from the first frame of the music to its end: the stage as
    // drawn every fifth of a second, and every frame while it flashes, with a note of each colour on its way
    // down, and notes in a flash, kept for review.
    testing::KeyboardPlayer player(
        *game, [&] { Step(1, kPlayFrame); }, kPlayFrame);
    std::vector<bool> keptLanes(4, false);
    for (int frame = 0; frame < 6000 && running && running->isPlaying(); ++frame) {
      // The stage is sampled at the frame its capture steps, so a flash counts from that frame on.
      const float before = flashed();
      if (frame % 6 == 0 || before >= kSeenFlash) {
        if (before >= kSeenFlash && !keptFlashedNotes) {
          // Either side's: a chorus opens on the opponent's turn.
          bool notesInView = false;
          for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
            for (const auto& object : pool->InUseList())
              if (const BoxBase* note =
                      object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr)
                notesInView = notesInView || inView(*note);
          if (notesInView)
            keptFlashedNotes = Keep(Capture(), kept / (std::string(stage.name) + "-flash-notes.png"));
        }
        const engine::Image bare = stageAlone();
        const float flash = flashed();
        const bool flashing = std::max(before, flash) >= kSeenFlash;
        const auto [darkest, brightest] = extremes(bare);
        seen.push_back({darkest, brightest, flashing});
        if (frame == 0) {
          ASSERT_TRUE(Keep(bare, kept / (std::string(stage.name) + "-backdrop.png")));
        }
        if (!flashing && brightest > brightestSeen) {
          brightestSeen = brightest;
          ASSERT_TRUE(Keep(bare, kept / (std::string(stage.name) + "-brightest.png")));
        }
        if (flash > brightestFlash) {
          brightestFlash = flash;
          ASSERT_TRUE(Keep(bare, kept / (std::string(stage.name) + "-flash.png")));
        }
      }
      player.Play(1);
      for (const BoxBase* note : testing::PlayerNotes(*game)) {
        if (!inView(*note) || keptLanes[note->lane]) continue;
        keptLanes[note->lane] = true;
        ASSERT_TRUE(Keep(Capture(), kept / (std::string(stage.name) + "-" + kColours[note->lane] + ".png")));
      }
    }
    EXPECT_FALSE(running && running->isPlaying()) << "the song played to its end";
    EXPECT_EQ(std::count(keptLanes.begin(), keptLanes.end(), true), 4) << "a note of every colour came down";
    EXPECT_GT(brightestFlash, 0) << "the choruses flashed";
    EXPECT_TRUE(keptFlashedNotes) << "notes fell through a flash";
  }
  std::printf("%-16s %10s %10s\n", "note", stage.name, "(flash)");
  for (const char* skin : skins)
    for (const char* colour : kColours) {
      const std::string name = std::string(skin) + " " + colour;
      SCOPED_TRACE(name);
      const double note = HeadLuminance(skin, colour);
      // At the stage's worst moment, at rest and flashing: against its brightest and darkest parts alike, as
      // a note in between stands out from neither.
      double worst[2] = {1e9, 1e9};
      for (const Moment& moment : seen)
        worst[moment.flashing] = std::min(worst[moment.flashing], std::min(Contrast(note, moment.brightest),
                                                                           Contrast(note, moment.darkest)));
      std::printf("%-16s %10.2f %10.2f\n", name.c_str(), worst[0], worst[1]);
      EXPECT_GE(worst[0], kMinContrast) << "at rest";
      EXPECT_GE(worst[1], kMinContrast) << "in the flash";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, NoteContrastTest,
                         ::testing::Values(Stage{"tutorial", "tutorial"}, Stage{"week1", "week1_dawn"},
                                           Stage{"week2", "week2_pulse"}, Stage{"neon_week", "neon_glow"},
                                           Stage{"free", "free_breeze"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline

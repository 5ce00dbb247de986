// Every note colour of every note skin against every built-in stage it falls over, as the game draws the
// stage at the game's 540x960: the stretch of the stage between the top line and the tap line, across the
// lanes, with the characters and the HUD stepped aside, at rest and as the chorus's white flash peaks. A note
// of each colour over each stage is kept as a capture ("<test temp
// folder>/note_contrast/<stage>-<colour>.png", the bare stage as
// "<stage>-backdrop.png" and at the peak of the chorus's white flash as "<stage>-flash.png") for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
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

class NoteContrastTest : public testing::PlayFromHomeTest {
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

TEST_F(NoteContrastTest, EveryNoteColourStandsOutFromEveryStageItFallsOver) {
  struct Stage {
    const char* name;
    const char* song;
  };
  const Stage stages[] = {{"tutorial", "tutorial"},
                          {"week1", "week1_dawn"},
                          {"week2", "week2_pulse"},
                          {"neon-week", "neon_glow"},
                          {"free", "free_breeze"}};
  const char* const skins[] = {"default", "orb", "gem"};
  const std::filesystem::path kept = std::filesystem::path(::testing::TempDir()) / "note_contrast";
  std::filesystem::create_directories(kept);
  std::printf("%-16s", "note");
  for (const Stage& stage : stages) std::printf(" %10s %10s", stage.name, "(flash)");
  std::printf("\n");
  // The darkest and the brightest of each stage, then of it in the chorus flash.
  std::vector<std::pair<double, double>> backdrops;
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    GameController* game = PlayFromHome(stage.song);
    ASSERT_NE(game, nullptr);
    const engine::Ref<GameController> running(game);
    MapData* map = game->mapData.Get();
    ASSERT_NE(map, nullptr);
    // The backdrop alone: the characters, the HUD and the lanes (notes and tap targets) stepped aside for
    // a frame.
    const auto stageAlone = [&] {
      const auto show = [&](bool shown) {
        for (Character* character : {map->myPlayer.Get(), map->opPlayer.Get(), map->selkaPlayer.Get()})
          if (character && character->spriteRenderer) character->spriteRenderer->SetEnabled(shown);
        game->gameUI->GetGameObject()->SetActive(shown);
        game->mainCamera->SetEnabled(shown);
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
      std::sort(seen.begin(), seen.end());
      return std::pair(seen[seen.size() / 50], seen[seen.size() - 1 - seen.size() / 50]);
    };
    const engine::Image bare = stageAlone();
    backdrops.push_back(extremes(bare));
    ASSERT_TRUE(Keep(bare, kept / (std::string(stage.name) + "-backdrop.png")));

    // A capture of each colour's note on its way down, for review.
    std::vector<bool> kept_lanes(4, false);
    for (int frame = 0; frame < 1800 && running && running->isPlaying() &&
                        std::count(kept_lanes.begin(), kept_lanes.end(), true) < 4;
         ++frame) {
      Step(1, kPlayFrame);
      for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
        for (const auto& object : pool->InUseList()) {
          const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
          if (!note || note->lane < 0 || note->lane > 3 || kept_lanes[note->lane] ||
              note->boxPosition.y < GameSceneLayout::kPerfectY + 2 ||
              note->boxPosition.y > GameSceneLayout::kTopY - 2)
            continue;
          kept_lanes[note->lane] = true;
          ASSERT_TRUE(
              Keep(Capture(), kept / (std::string(stage.name) + "-" + kColours[note->lane] + ".png")));
        }
    }
    EXPECT_EQ(std::count(kept_lanes.begin(), kept_lanes.end(), true), 4)
        << "a note of every colour came down";

    // The first chorus opens on the stage's white flash: the stage at its brightest, as the flash peaks.
    const SetFullScreenEffect* flash = nullptr;
    for (const SetFullScreenEffect* effect :
         map->GetGameObject()->GetComponentsInChildren<SetFullScreenEffect>(true))
      if (effect->GetGameObject()->Name() == "Flash") flash = effect;
    ASSERT_NE(flash, nullptr);
    // The pass's material is shared by the stages, so its value counts once this stage's pass is on.
    const auto flashed = [&] {
      return flash->effect && flash->material ? flash->material->GetFloat(kStagePulseFlash) : 0.0f;
    };
    // Played from the keys on the way, so the health lasts to the chorus.
    testing::KeyboardPlayer player(
        *game, [&] { Step(1, kPlayFrame); }, kPlayFrame);
    for (int frame = 0; frame < 1800 && running && running->isPlaying() && flashed() <= 0; ++frame)
      player.Play(1);
    ASSERT_GT(flashed(), 0) << "the chorus flashed";
    float peak = flashed();
    engine::Image brightest = stageAlone();
    while (flashed() > peak) peak = flashed(), brightest = stageAlone();
    backdrops.push_back(extremes(brightest));
    ASSERT_TRUE(Keep(brightest, kept / (std::string(stage.name) + "-flash.png")));
  }
  for (const char* skin : skins)
    for (const char* colour : kColours) {
      const std::string name = std::string(skin) + " " + colour;
      SCOPED_TRACE(name);
      const double note = HeadLuminance(skin, colour);
      // Against the stage's brightest and darkest parts alike: a note in between stands out from neither.
      std::vector<double> contrasts;
      for (const auto& [darkest, brightest] : backdrops)
        contrasts.push_back(std::min(Contrast(note, brightest), Contrast(note, darkest)));
      std::printf("%-16s", name.c_str());
      for (double contrast : contrasts) std::printf(" %10.2f", contrast);
      std::printf("\n");
      for (size_t i = 0; i < contrasts.size(); ++i)
        EXPECT_GE(contrasts[i], kMinContrast) << stages[i / 2].name << (i % 2 ? " in the flash" : "");
    }
}

}  // namespace
}  // namespace tapline

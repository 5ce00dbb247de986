#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/font/font_system.h"
#include "engine/image/image.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/scenes/game_scene.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/ui/menu_kit.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/play_from_home_test.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};
// Lanes 0 to 3: purple, blue, green, red.
const std::array<std::array<double, 3>, 4> kLaneRgb = {
    {{0.86, 0.58, 0.95}, {0.45, 0.84, 1.0}, {0.45, 0.98, 0.45}, {1.0, 0.55, 0.52}}};

// The lane whose colour has the hue nearest to a pixel's, brightness aside.
int NearestLane(const uint8_t* pixel) {
  const auto unit = [](double r, double g, double b) {
    const double length = std::max(std::sqrt(r * r + g * g + b * b), 1e-6);
    return std::array<double, 3>{r / length, g / length, b / length};
  };
  const std::array<double, 3> seen = unit(pixel[0], pixel[1], pixel[2]);
  int nearest = -1;
  double best = -2;
  for (int lane = 0; lane < 4; ++lane) {
    const std::array<double, 3> lit = unit(kLaneRgb[lane][0], kLaneRgb[lane][1], kLaneRgb[lane][2]);
    const double likeness = seen[0] * lit[0] + seen[1] * lit[1] + seen[2] * lit[2];
    if (likeness > best) best = likeness, nearest = lane;
  }
  return nearest;
}

// Code points of UTF-8 text (well-formed, as the game's own texts are).
std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

// The built-in art as the player meets it: Home and its menus, a popup, and a week song played from the
// keyboard on its stage.
class BuiltInArtTest : public testing::PlayFromHomeTest {
 protected:
  BuiltInArtTest() { engine::Screen::SetResolution(270, 480); }

  // Every visible label's text can be drawn by the font chain: no missing-glyph boxes.
  static void ExpectEveryLabelDrawable() {
    const engine::FontSystem& fonts = engine::FontSystem::Current();
    for (const engine::UiText* label : engine::FindObjectsOfType<engine::UiText>(false)) {
      if (!label->GetGameObject()->ActiveInHierarchy()) continue;
      for (char32_t point : CodePoints(label->Text()))
        EXPECT_TRUE(point == '\n' || fonts.CanRender(point))
            << "U+" << std::hex << static_cast<uint32_t>(point) << " in '" << label->Text() << "'";
    }
  }

  // The share of the pixels of a screen box (y up) that differ between two frames.
  static double Changed(const engine::Image& a, const engine::Image& b, engine::Rect box) {
    int changed = 0, total = 0;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(a.height, static_cast<int>(box.YMax()));
         ++y)
      for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(a.width, static_cast<int>(box.XMax()));
           ++x) {
        const uint8_t* p = a.At(x, a.height - 1 - y);
        const uint8_t* q = b.At(x, b.height - 1 - y);
        changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
        ++total;
      }
    return total ? static_cast<double>(changed) / total : 0;
  }

  // The screen box of a renderer, through the camera that draws it.
  static engine::Rect ScreenBox(const engine::Camera& camera, const engine::SpriteRenderer& renderer) {
    const engine::Bounds bounds = renderer.WorldBounds();
    const engine::Vector3 low = camera.WorldToScreenPoint(bounds.Min());
    const engine::Vector3 high = camera.WorldToScreenPoint(bounds.Max());
    return engine::Rect::MinMax(low.x, low.y, high.x, high.y);
  }

  // The picture a lane's tap target shows, and a picture of the default skin for a lane's target.
  static const engine::Sprite* Target(const GameController& game, int lane) {
    return game.tTapArea->GetChild(lane)
        ->GetGameObject()
        ->GetComponent<engine::SpriteRenderer>()
        ->GetSprite();
  }
  static const engine::Sprite* SkinPicture(int lane, const std::string& state) {
    static const char* kDirections[] = {"left", "down", "up", "right"};
    return engine::Resources::Load<engine::Sprite>(std::string("Sprites/Notes/default/") + kDirections[lane] +
                                                   state)
        .Get();
  }

  static std::vector<BoxBase*> NotesInPlay(const GameController& game) {
    std::vector<BoxBase*> notes;
    for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf())
          if (BoxBase* note = object->GetComponent<BoxBase>()) notes.push_back(note);
    return notes;
  }
};

// Home shows the kit: its logo, panel and button are drawn over the screen's ground, and every label has
// its glyphs. A popup over it draws its panel.
TEST_F(BuiltInArtTest, HomeAndAPopupAreDrawnWithTheirArtAndGlyphs) {
  OpenHome();
  Step(2);
  const engine::Image home = Capture();
  const auto drawn = [&](const engine::Image& frame, const char* name) {
    const engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return 0.0;
    // An overlay canvas places its widgets in screen pixels.
    const auto corners = object->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const engine::Rect box = engine::Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    int lit = 0, total = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.YMax()); ++y)
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x, ++total) {
        const uint8_t* p = frame.At(x, frame.height - 1 - y);
        lit += p[0] + p[1] + p[2] > 150;  // brighter than the dark ground
      }
    return total ? static_cast<double>(lit) / total : 0.0;
  };
  EXPECT_GT(drawn(home, "Logo"), 0.1) << "the logo's letters";
  EXPECT_GT(drawn(home, "Menu"), 0.5) << "the panel";
  EXPECT_GT(drawn(home, "BtnStart"), 0.5) << "the button";
  ExpectEveryLabelDrawable();

  CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  popup->ShowMessage("Tapline", "A new week is ready to play.", false);
  Step(30);
  const engine::Image shown = Capture();
  EXPECT_GT(Changed(home, shown, {0, 0, static_cast<float>(shown.width), static_cast<float>(shown.height)}),
            0.1)
      << "the popup covers part of Home";
  ExpectEveryLabelDrawable();
}

// The achievement medals, drawn over Home as the list and the notices show them: each has its gold rim and
// dark ink outlines, never a blank square.
TEST_F(BuiltInArtTest, EveryAchievementIconIsDrawnWithInk) {
  OpenHome();
  engine::GameObject* logo = engine::GameObject::Find("Logo");
  ASSERT_NE(logo, nullptr);
  engine::Transform* canvas = logo->GetTransform()->Parent();
  std::vector<engine::RectTransform*> shown;
  const std::vector<std::string> icons = {"unlock_mode_icon", "song_win", "free_play_wins",
                                          "week_clear",       "no_miss",  "lost_song"};
  for (size_t i = 0; i < icons.size(); ++i) {
    engine::Sprite* sprite =
        engine::Resources::Load<engine::Sprite>("Sprites/achievements/" + icons[i]).Get();
    ASSERT_NE(sprite, nullptr) << icons[i];
    engine::GameObject* holder = engine::CreateUiObject(icons[i], canvas);
    holder->AddComponent<engine::UiImage>()->SetSprite(sprite);
    auto* rect = holder->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta({150, 150});
    rect->SetAnchoredPosition({static_cast<float>(i % 3) * 170 - 170, static_cast<float>(i / 3) * 170 - 250});
    shown.push_back(rect);
  }
  engine::Canvas::ForceUpdateCanvases();
  Step(2);
  const engine::Image frame = Capture();
  for (size_t i = 0; i < shown.size(); ++i) {
    const int gold = engine::testing::PixelsIn(frame, *shown[i], [](const uint8_t* p) {
      return p[0] > 150 && p[1] > 90 && p[2] < 90 && p[0] > p[1];
    });
    const int ink = engine::testing::PixelsIn(frame, *shown[i],
                                              [](const uint8_t* p) { return p[0] + p[1] + p[2] < 120; });
    const int all = engine::testing::PixelsIn(frame, *shown[i], [](const uint8_t*) { return true; });
    EXPECT_GT(gold, all / 25) << icons[i] << ": the medal's rim, of " << all;
    EXPECT_GT(ink, all / 20) << icons[i] << ": its outlines, of " << all;
  }
}

// The buttons of Home and of a popup wear the kit's pictures: the plain face, the pressed one while a
// finger holds them and the disabled one while they cannot be used; the popup's box is the kit's panel.
TEST_F(BuiltInArtTest, HomeAndPopupButtonsShowTheKitsStatePictures) {
  OpenHome();
  const auto centre = [](const engine::GameObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  };
  const auto shown = [](const engine::Button& button) {
    return dynamic_cast<const engine::UiImage*>(button.TargetGraphic())->ActiveSprite();
  };
  CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  const engine::GameObject* startObject = engine::GameObject::Find("BtnStart");
  ASSERT_NE(startObject, nullptr);
  engine::Button* start = startObject->GetComponent<engine::Button>();
  for (engine::Button* button : {start, popup->button1.Get()}) {
    SCOPED_TRACE(button->ObjectName());
    if (button == popup->button1.Get()) {
      popup->ShowOneButton(
          "Tapline", "A new week is ready to play.", "OK", [] {}, false);
      Step(30);
    }
    EXPECT_EQ(shown(*button), MenuSprite("button"));
    engine::Input::State().PushPointerDown(0, centre(*button->GetGameObject()));
    Step();
    EXPECT_EQ(shown(*button), MenuSprite("button pressed"));
    engine::Input::State().PushPointerUp(0, {0, 0});
    Step();
    EXPECT_EQ(shown(*button), MenuSprite("button"));
    button->SetInteractable(false);
    EXPECT_EQ(shown(*button), MenuSprite("button disabled"));
    button->SetInteractable(true);
  }
  const engine::GameObject* box = popup->container->GetTransform()->Find("Box")->GetGameObject();
  EXPECT_EQ(box->GetComponent<engine::UiImage>()->GetSprite(), MenuSprite("panel"));
}

// Mid-song the stage shows its three characters, the notes of every lane in their colours and the tap
// targets; the HUD carries the singers' icons and the score line, and its texts have their glyphs.
TEST_F(BuiltInArtTest, TheGameSceneMidSongShowsTheStageCharactersNotesAndTapTargets) {
  GameController* game = PlayFromHome("week1_dawn");
  ASSERT_NE(game, nullptr);
  MapData* map = game->mapData.Get();
  ASSERT_NE(map, nullptr);

  // Each lane's notes, as they come down between the top line and the perfect line, show its colour.
  std::set<int> lanesSeen;
  for (int frame = 0; frame < 1800 && lanesSeen.size() < 4; ++frame) {
    Step(1, kPlayFrame);
    const engine::Image shown = Capture();
    for (const BoxBase* note : NotesInPlay(*game)) {
      if (note->IsLongNote() || lanesSeen.count(note->lane) ||
          note->boxPosition.y < GameSceneLayout::kPerfectY + 1 ||
          note->boxPosition.y > GameSceneLayout::kTopY - 1)
        continue;
      const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(note->GetTransform()->Position());
      EXPECT_EQ(NearestLane(shown.At(static_cast<int>(at.x), shown.height - 1 - static_cast<int>(at.y))),
                note->lane);
      lanesSeen.insert(note->lane);
    }
  }
  EXPECT_EQ(lanesSeen.size(), 4u) << "notes came down every lane";
  const engine::Image frame = Capture();
  // Kept for a reviewer's eye beside the checks.
  const engine::Result<std::vector<uint8_t>> png = engine::EncodePng(frame);
  ASSERT_TRUE(png);
  ASSERT_TRUE(engine::Files::WriteAllBytes(std::filesystem::path(::testing::TempDir()) / "game_mid_song.png",
                                           png.Value(), ::testing::TempDir()));

  // The same frame without the characters standing now (a guest may sing in the opponent's place) and the
  // tap targets: what they covered changes.
  const std::array<Character*, 3> characters = {map->myPlayer.Get(), map->opPlayer.Get(),
                                                map->selkaPlayer.Get()};
  for (const Character* character : characters) ASSERT_NE(character, nullptr);
  std::vector<engine::Rect> characterBoxes;
  for (Character* character : characters) {
    characterBoxes.push_back(ScreenBox(*game->mapCamera, *character->spriteRenderer.Get()));
    character->spriteRenderer->SetEnabled(false);
  }
  std::vector<engine::Rect> targets;
  for (int i = 0; i < game->tTapArea->ChildCount(); ++i)
    if (auto* renderer =
            game->tTapArea->GetChild(i)->GetGameObject()->GetComponent<engine::SpriteRenderer>()) {
      targets.push_back(ScreenBox(*game->mainCamera, *renderer));
      renderer->SetEnabled(false);
    }
  Step(1, 0);
  const engine::Image bare = Capture();
  for (size_t i = 0; i < characterBoxes.size(); ++i)
    EXPECT_GT(Changed(frame, bare, characterBoxes[i]), 0.2) << "character " << i << " is drawn in its box";
  ASSERT_EQ(targets.size(), 4u);
  for (size_t lane = 0; lane < targets.size(); ++lane)
    EXPECT_GT(Changed(frame, bare, targets[lane]), 0.2) << "tap target " << lane;
  ExpectEveryLabelDrawable();
  // The health bar carries the singers' own icons and the score line is written.
  const auto icon = [](const std::string& name) {
    return engine::Resources::Load<engine::Sprite>(name).Get();
  };
  const engine::Sprite* mine = game->healthBar->myIcon->GetSprite();
  const engine::Sprite* theirs = game->healthBar->opIcon->GetSprite();
  EXPECT_TRUE(mine == icon("Sprites/Icons/Mira") || mine == icon("Sprites/Icons/Mira-losing"));
  const std::string opponent = "Sprites/Icons/" + characters[1]->GetGameObject()->Name();
  EXPECT_TRUE(theirs == icon(opponent) || theirs == icon(opponent + "-losing")) << opponent;
  EXPECT_NE(game->gameUI->textInfo->Text().find("Score"), std::string::npos)
      << game->gameUI->textInfo->Text();
}

// From Home a week song played on the lane keys: the player's character takes the lane's sing pose on each
// hit and the lane's miss pose when a note goes by, the opponent sings its own notes and the companion
// dances on the beat.
TEST_F(BuiltInArtTest, AWeekSongPlayedFromTheKeysPosesTheSingersOnHitsAndMisses) {
  GameController* game = PlayFromHome("week1_drift");
  ASSERT_NE(game, nullptr);
  Character* player = game->mapData->myPlayer.Get();
  Character* opponent = game->mapData->opPlayer.Get();
  Character* companion = game->mapData->selkaPlayer.Get();
  ASSERT_TRUE(player && opponent && companion);
  engine::InputState& input = engine::Input::State();
  std::set<int> sungLanes;
  std::set<std::string> opponentPoses, companionPoses;
  std::string missPose;
  for (int frame = 0; frame < 2400 && game->isPlaying() && (sungLanes.size() < 4 || missPose.empty());
       ++frame) {
    BoxBase* pressed = nullptr;
    const int missesBefore = game->missCount;
    const bool missing = player->animator->GetCurrentAnimatorStateInfo().name.starts_with("Miss");
    // Every lane is sung once; after that the notes go by unpressed until one is missed.
    for (BoxBase* note : NotesInPlay(*game)) {
      const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
      if (sungLanes.size() == 4 || note->isOpponent || note->isTouched || note->IsLongNote() ||
          above > 0.2f || above < -0.2f)
        continue;
      input.PushKeyDown(kLaneKeys[note->lane]);
      pressed = note;
      break;
    }
    Step(1, kPlayFrame);
    if (pressed && pressed->isTouched) {
      Step(1, kPlayFrame);
      EXPECT_EQ(Target(*game, pressed->lane), SkinPicture(pressed->lane, " confirm0000"))
          << "the target lights";
      // A note let by before or meanwhile shows its miss pose instead.
      if (!missing && game->missCount == missesBefore) {
        EXPECT_EQ(player->animator->GetCurrentAnimatorStateInfo().name,
                  "Sing" + std::to_string(pressed->lane));
        sungLanes.insert(pressed->lane);
      }
      input.PushKeyUp(kLaneKeys[pressed->lane]);
    }
    if (opponent->curAnim.starts_with("Sing")) opponentPoses.insert(opponent->curAnim);
    companionPoses.insert(companion->animator->GetCurrentAnimatorStateInfo().name);
    const std::string state = player->animator->GetCurrentAnimatorStateInfo().name;
    if (sungLanes.size() == 4 && state.starts_with("Miss")) missPose = state;
  }
  EXPECT_EQ(sungLanes.size(), 4u) << "a hit in every lane";
  Step(10, kPlayFrame);
  for (int lane = 0; lane < 4; ++lane)
    EXPECT_EQ(Target(*game, lane), SkinPicture(lane, " static0000")) << "target " << lane << " back at rest";
  EXPECT_FALSE(missPose.empty()) << "a missed note shows the miss pose";
  EXPECT_FALSE(opponentPoses.empty()) << "the opponent sings its notes";
  EXPECT_TRUE(companionPoses.count("danceLeft") && companionPoses.count("danceRight"))
      << "the companion dances on the beat";
}

}  // namespace
}  // namespace tapline

// From Home into the first story week's first song, played from the lane keys as a player plays it, at a
// portrait and a landscape screen: the opening dialogue, a shadow singing a chord's second
// note, a chorus zoom that keeps the characters in frame and the stage's end animation; and on a lost play
// its lose animation with its bolt's sheet; and the week's last song closing on its dialogue. Through the
// song's first verse and chorus, at 9:16, 9:19.5 and 16:9, every character stands whole in the frame above
// the score line while the guest takes the opponent's place with its echo and the cheer board changes its
// picture, after the player rubbed the stage's scratch card free. On the second week's stage the skeletal
// bassist stands whole and dances on the beat. Each moment is kept as a frame in the test's temporary
// folder ("story_show/").
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/skeleton_animation.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/game_scene.h"
#include "game/stage/character.h"
#include "game/stage/echo_fx.h"
#include "game/stage/effects/fill_texture.h"
#include "game/stage/map_data.h"
#include "game/stage/skeletal_character.h"
#include "game/stage/sub_character.h"
#include "game/stage/vantor_sprite_converter.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/lane_key_play.h"
#include "tests/support/frame_capture.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;

class StoryShowEndToEnd : public SceneSwitchTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  StoryShowEndToEnd() {
    engine::PlayerPrefs::DeleteAll();
    engine::Input::Reset();
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  ~StoryShowEndToEnd() override { engine::Input::Reset(); }

  engine::Image Capture(const std::string& moment) {
    return engine::testing::CaptureFrame(*world_, "story_show", moment + "_" + GetParam().name);
  }
  void Press(const std::string& name) { ASSERT_TRUE(engine::testing::Tap(*world_, name)); }

  // Home, Start, Story Mode and the start button of the story week `week` (the highest unlocked); the game
  // scene of its first song.
  GameController* StartTheWeek(int week = 1) {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    const char* const kWeeks[] = {"tutorial", "week1", "week2"};
    for (int i = 0; i <= week; ++i) PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, kWeeks[i], 1);
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnStart"));
    if (StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)) < 0)
      return nullptr;
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnStoryMode"));
    Step(2);
    EXPECT_EQ(LevelController::ins->currentWeek, week) << "the highest unlocked week";
    EXPECT_TRUE(engine::testing::Tap(*world_, "BtnStartWeek"));
    if (StepUntilScene(SceneController::SCENE_GAME, 240) < 0) return nullptr;
    return GameController::THIS.Get();
  }

  // Whether the character shows in the stage camera's frame: from its feet to the top of its frame, and its
  // middle third across (the figure; the frame's sides are clear).
  static ::testing::AssertionResult InFrame(const Character& character, const engine::Camera& camera) {
    const auto* sprite = character.GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>();
    if (!sprite) return ::testing::AssertionFailure() << "no figure";
    const engine::Rect shown = engine::testing::ScreenRect(*sprite, camera);
    const float width = static_cast<float>(engine::Screen::Width()),
                height = static_cast<float>(engine::Screen::Height());
    const float third = shown.width / 3;
    if (shown.x + third >= 0 && shown.y >= 0 && shown.x + 2 * third <= width &&
        shown.y + shown.height <= height)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << character.GetGameObject()->Name() << " at " << shown.x << "," << shown.y << " " << shown.width
           << "x" << shown.height << " on " << width << "x" << height;
  }
  // Whether the character's whole frame shows in the stage camera's view, clear of the HUD's score line
  // (across the foot, or the column beside the lanes on a wide screen).
  static ::testing::AssertionResult WholeAboveTheScoreLine(const Character& character,
                                                           const engine::Camera& camera,
                                                           const engine::Rect& scoreLine) {
    const auto* sprite = character.spriteRenderer.Get();
    if (!sprite) return ::testing::AssertionFailure() << "no figure";
    const engine::Rect shown = engine::testing::ScreenRect(*sprite, camera);
    const float width = static_cast<float>(engine::Screen::Width()),
                height = static_cast<float>(engine::Screen::Height());
    // Half a pixel for the rounding of the screen conversion.
    if (shown.x >= -0.5f && shown.x + shown.width <= width + 0.5f &&
        shown.y + shown.height <= height + 0.5f && !shown.Overlaps(scoreLine))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << character.GetGameObject()->Name() << " at " << shown.x << "," << shown.y << " " << shown.width
           << "x" << shown.height << " on " << width << "x" << height << ", the score line at " << scoreLine.x
           << "," << scoreLine.y << " " << scoreLine.width << "x" << scoreLine.height;
  }
  // Steps until an active object of that name shows, for at most `frames` frames; null when none does.
  engine::GameObject* StepUntilShown(const char* name, int frames) {
    for (int i = 0; i < frames; ++i) {
      Step(1, kPlayFrame);
      if (engine::GameObject* found = engine::GameObject::Find(name); found && found->ActiveSelf())
        return found;
    }
    return nullptr;
  }
  static float SongTime(const GameController& game) { return game.musicController->GetCurrentTimePlay(); }
};

TEST_P(StoryShowEndToEnd, TheFirstSongOpensOnItsDialogueSingsChordsZoomsInFrameAndEndsOnItsCheer) {
  GameController* game = StartTheWeek();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  ASSERT_EQ(LevelController::ins->GetCurrentSong()->id, "week1_dawn");

  // The opening dialogue: Orin's line typing in the box, his face beside it, the song waiting.
  // The box is destroyed when its last line is done: it is held by a handle.
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story dialogue", 300));
  ASSERT_TRUE(box) << "the dialogue opens";
  Dialog* dialog = box->GetComponent<Dialog>();
  Step(45, kPlayFrame);
  Capture("dialogue");
  EXPECT_EQ(dialog->currentPortrait.value_or(""), "orin");
  const std::string typed = dialog->dialogText->Text();
  EXPECT_FALSE(typed.empty());
  EXPECT_EQ(dialog->currentText.value_or("").substr(0, typed.size()), typed);
  const auto part = [box](const char* path) { return box->GetTransform()->Find(path)->GetGameObject(); };
  EXPECT_TRUE(part("Box/orin")->ActiveInHierarchy()) << "the speaker's face";
  EXPECT_FALSE(part("Box/dv")->ActiveInHierarchy());
  const engine::Rect boxRect = engine::testing::WholeScreenRect(*part("Box"));
  EXPECT_GE(boxRect.x, 0);
  EXPECT_LE(boxRect.x + boxRect.width, engine::Screen::Width());
  EXPECT_FALSE(game->isGameStarted) << "the song waits for the dialogue";
  // A tap completes a line, the next goes on; after the last line the box goes and the song starts.
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  EXPECT_FALSE(box && box->ActiveSelf());
  for (int i = 0; i < 300 && running && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
  ASSERT_TRUE(running && game->isPlaying());

  MapData& stage = *game->mapData;
  engine::Camera& camera = *game->mapCamera;
  const float base = game->baseMapCameraSize;
  bool shadowSeen = false, zoomSeen = false;
  for (int frame = 0; frame < 4000 && running && game->isPlaying(); ++frame) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
    if (!running) break;
    if (!shadowSeen)
      for (SubCharacter* shadow : engine::FindObjectsOfType<SubCharacter>())
        if (shadow->GetGameObject()->ActiveInHierarchy()) {  // a shadow shows only while it sings
          shadowSeen = true;
          Capture("shadow");
          EXPECT_LT(shadow->GetSortingOrder(), stage.myPlayer->GetSortingOrder());
        }
    // Half a second into the first chorus the zoom has settled: the singers and the companion still in frame.
    if (!zoomSeen && camera.OrthographicSize() < base * 0.92f) {
      zoomSeen = true;
      Step(12, kPlayFrame);
      Capture("chorus_zoom");
      for (const Character* character : {stage.myPlayer.Get(), stage.opPlayer.Get(), stage.selkaPlayer.Get()})
        EXPECT_TRUE(InFrame(*character, camera));
    }
  }
  EXPECT_TRUE(shadowSeen) << "a chord's second note is sung by a shadow";
  EXPECT_TRUE(zoomSeen) << "the chorus zooms in";
  ASSERT_TRUE(running);

  // After the last note the end animation plays before the result.
  ASSERT_NE(StepUntilShown("WeekClear", 600), nullptr) << "the end animation plays";
  Step(20, kPlayFrame);
  Capture("end");
  EXPECT_TRUE(InFrame(*stage.myPlayer, camera));
}

// The week's last song, played to its end: after the cheer its closing dialogue types Orin's first line,
// taps go through it and the result follows.
TEST_P(StoryShowEndToEnd, TheWeeksLastSongClosesOnItsDialogue) {
  Open(SceneController::SCENE_HOME);
  Step(3);
  LevelController* level = LevelController::ins.Get();
  ASSERT_NE(level, nullptr);
  level->SetGameMode(GameMode::FreePlay);
  level->GoToLevel("week1_dusk");
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  for (int i = 0; i < 600 && running && !(game->isPlaying() && SongTime(*game) > 0); ++i) {
    Step(1, kPlayFrame);
    if (engine::GameObject* opening = engine::GameObject::Find("Story dialogue");
        opening && opening->ActiveSelf()) {
      ASSERT_TRUE(engine::testing::Tap(*world_, opening));
    }
  }
  ASSERT_TRUE(running && game->isPlaying());
  for (int frame = 0; frame < 4000 && running && game->isPlaying(); ++frame) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
  }
  ASSERT_TRUE(running);
  ASSERT_NE(StepUntilShown("WeekClear", 600), nullptr);
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story ending", 600));
  ASSERT_TRUE(box) << "the closing dialogue follows the cheer";
  Step(30, kPlayFrame);
  Capture("closing");
  const Dialog* dialog = box->GetComponent<Dialog>();
  EXPECT_EQ(dialog->currentPortrait.value_or(""), "orin");
  EXPECT_EQ(dialog->currentText.value_or(""), "Not bad for one day on my stage.");
  const std::string typed = dialog->dialogText->Text();
  EXPECT_FALSE(typed.empty());
  EXPECT_EQ(dialog->currentText.value_or("").substr(0, typed.size()), typed);
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  EXPECT_FALSE(box && box->ActiveSelf());
  EXPECT_GE(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 600), 0) << "the result follows";
}

TEST_P(StoryShowEndToEnd, ALostPlayEndsOnTheStagesRain) {
  GameController* game = StartTheWeek();
  ASSERT_NE(game, nullptr);
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story dialogue", 300));
  ASSERT_TRUE(box);
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  // No key pressed: every note missed until the health runs out.
  engine::GameObject* lost = StepUntilShown("StageLost", 4000);
  ASSERT_NE(lost, nullptr) << "the lose animation plays";
  // Its bolt strikes: the sprite converter shows its sheet's frames one after another.
  const auto* bolt = lost->GetComponentInChildren<VantorSpriteConverter>();
  ASSERT_NE(bolt, nullptr);
  Step(3, kPlayFrame);
  ASSERT_FALSE(bolt->Frames().empty());
  EXPECT_EQ(bolt->spriteRenderer->GetSprite(), bolt->Frames().front().get());
  Step(17, kPlayFrame);
  Capture("lose");
  EXPECT_NE(bolt->spriteRenderer->GetSprite(), bolt->Frames().front().get()) << "it goes on to later frames";
  EXPECT_GT(game->missCount, 0);
}

// The skeleton's drawn box on the screen, in pixels from the lower left.
engine::Rect ScreenBox(const engine::SkeletonAnimation& body, const engine::Camera& camera) {
  const engine::Bounds bounds = body.WorldBounds();
  const engine::Vector3 lo = camera.WorldToScreenPoint(bounds.Min()),
                        hi = camera.WorldToScreenPoint(bounds.Max());
  return engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// How many pixels of the box differ between two frames.
int Changed(const engine::Image& a, const engine::Image& b, const engine::Rect& box) {
  int changed = 0;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(a.height, static_cast<int>(box.YMax()));
       ++y)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(a.width, static_cast<int>(box.XMax()));
         ++x) {
      const uint8_t *p = a.At(x, a.height - 1 - y), *q = b.At(x, b.height - 1 - y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++changed;
    }
  return changed;
}

// The second week's first song: Tarn, the skeletal bassist of the opponent's band, stands whole in the stage
// camera's frame above the score line and dances on the beat (the beat restarts its idle, and its drawn
// pixels move between frames).
TEST_P(StoryShowEndToEnd, TheSecondWeeksBassistStandsWholeAndDancesOnTheBeat) {
  GameController* game = StartTheWeek(2);
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "week2_pulse");
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story dialogue", 300));
  ASSERT_TRUE(box) << "the dialogue opens";
  Step(45, kPlayFrame);
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  for (int i = 0; i < 300 && running && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
  ASSERT_TRUE(running && game->isPlaying());

  const engine::Camera& camera = *game->mapCamera;
  const SkeletalCharacter* tarn = nullptr;
  for (const engine::Ref<Character>& character : game->mapData->opPlayers)
    if (auto* skeletal = dynamic_cast<const SkeletalCharacter*>(character.Get())) tarn = skeletal;
  ASSERT_NE(tarn, nullptr) << "the bassist plays with the opponent's side";
  const auto* body = tarn->GetGameObject()->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->Data(), nullptr);
  EXPECT_TRUE(body->Enabled());
  engine::GameObject* scoreLine = engine::GameObject::Find("ScoreText");
  ASSERT_NE(scoreLine, nullptr);

  int restarts = 0, framesOff = 0, moved = 0;
  float lastTime = body->CurrentTime();
  engine::Image previous = Capture("bassist");
  const float until = SongTime(*game) + 6;
  for (int frame = 0; running && game->isPlaying() && SongTime(*game) < until; ++frame) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
    if (!running) break;
    ASSERT_NE(body->CurrentAnimation(), nullptr);
    EXPECT_EQ(body->CurrentAnimation()->name, "Idle") << "a band member only dances";
    restarts += body->CurrentTime() < lastTime;
    lastTime = body->CurrentTime();
    const engine::Rect shown = ScreenBox(*body, camera), line = engine::testing::WholeScreenRect(*scoreLine);
    const bool whole = shown.x >= 0 && shown.XMax() <= engine::Screen::Width() &&
                       shown.YMax() <= engine::Screen::Height() && !shown.Overlaps(line);
    if (!whole && framesOff++ < 5)
      ADD_FAILURE() << "Tarn at " << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height
                    << ", the score line at " << line.x << "," << line.y << " " << line.width << "x"
                    << line.height;
    if (frame % 6 == 5) {  // five looks a second
      const engine::Image now = Capture("bassist");
      moved += Changed(previous, now, shown) > 20;
      previous = now;
    }
  }
  ASSERT_TRUE(running);
  EXPECT_EQ(framesOff, 0) << "frames with the bassist cut off or on the score line";
  EXPECT_GE(restarts, static_cast<int>(6 / game->musicController->timePerBeat) / 2 - 1)
      << "the beat restarts its idle every second beat";
  EXPECT_GE(moved, 20) << "of thirty looks, its pose had moved";
}

// Through the first song's first verse and chorus: the camera's focus moves between the singers and the
// chorus zooms in, yet every shown character stays whole in the frame with its feet above the score line,
// at every frame. Halfway through the verse the guest takes the opponent's place trailing its echo; each
// punch of the chorus shows a random picture on the cheer board.
class StageFramingEndToEnd : public StoryShowEndToEnd {};

TEST_P(StageFramingEndToEnd, TheCharactersStayWholeAboveTheScoreLineAsTheGuestAndTheBoardShow) {
  engine::Random::InitState(46);
  GameController* game = StartTheWeek();
  ASSERT_NE(game, nullptr);
  const engine::Ref<GameController> running(game);
  const engine::Ref<engine::GameObject> box(StepUntilShown("Story dialogue", 300));
  ASSERT_TRUE(box);
  for (int tap = 0; tap < 8 && box && box->ActiveSelf(); ++tap)
    ASSERT_TRUE(engine::testing::Tap(*world_, box.Get()));
  for (int i = 0; i < 300 && running && !(game->isPlaying() && SongTime(*game) > 0); ++i) Step(1, kPlayFrame);
  ASSERT_TRUE(running && game->isPlaying());

  MapData& stage = *game->mapData;
  const engine::Camera& camera = *game->mapCamera;
  // In the intro the player rubs the scratch card's middle free in three strokes.
  const engine::GameObject* cover = engine::GameObject::Find("Scratch card");
  ASSERT_NE(cover, nullptr);
  engine::GameObject* card = cover->GetTransform()->Find("Picture")->GetGameObject();
  const FillTexture* fill = card->GetComponent<FillTexture>();
  ASSERT_NE(fill, nullptr);
  const engine::Rect cardRect =
      engine::testing::ScreenRect(*card->GetComponent<engine::SpriteRenderer>(), camera);
  EXPECT_FALSE(fill->IsRevealed(128, 128)) << "covered at first";
  for (const float row : {0.35f, 0.5f, 0.65f}) {
    const float y = cardRect.y + row * cardRect.height;
    engine::testing::Drag(*world_, {cardRect.x + 0.1f * cardRect.width, y},
                          {cardRect.x + 0.9f * cardRect.width, y}, 10, kPlayFrame);
  }
  EXPECT_TRUE(fill->IsRevealed(128, 128)) << "rubbed free";
  EXPECT_FALSE(fill->IsRevealed(128, 8)) << "its top edge still covered";
  Capture("scratch_card");
  engine::GameObject* scoreLine = engine::GameObject::Find("ScoreText");
  ASSERT_NE(scoreLine, nullptr);
  const engine::GameObject* boardObject = engine::GameObject::Find("Cheer board");
  ASSERT_NE(boardObject, nullptr);
  const engine::SpriteRenderer* board = boardObject->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(board, nullptr);
  std::set<const engine::Sprite*> pictures = {board->GetSprite()};
  const Character* host = stage.opPlayer.Get();
  bool guestSeen = false, zoomSeen = false, hostBack = false;
  int framesOff = 0;
  // Until the chorus's last punch: four bars of intro, eight of verse and seven of chorus.
  const float until = 19 * 4 * game->musicController->timePerBeat;
  while (running && game->isPlaying() && SongTime(*game) < until) {
    PressLaneKeysOfNotesOnTheLine(*game, kPlayFrame);
    Step(1, kPlayFrame);
    if (!running) break;
    const engine::Rect line = engine::testing::WholeScreenRect(*scoreLine);
    const float floor = engine::testing::ScreenRect(*stage.myPlayer->spriteRenderer, camera).y;
    for (const Character* character : {stage.myPlayer.Get(), stage.opPlayer.Get(), stage.selkaPlayer.Get()}) {
      if (const auto framed = WholeAboveTheScoreLine(*character, camera, line); !framed && framesOff++ < 5)
        ADD_FAILURE() << framed.message() << " at " << SongTime(*game) << " s";
      // Each stands on the stage's floor, a character change or not.
      const float feet = engine::testing::ScreenRect(*character->spriteRenderer, camera).y;
      if (std::abs(feet - floor) > 1 && framesOff++ < 5)
        ADD_FAILURE() << character->GetGameObject()->Name() << "'s feet at " << feet << ", the floor at "
                      << floor << " at " << SongTime(*game) << " s";
    }
    pictures.insert(board->GetSprite());
    Character* opponent = stage.opPlayer.Get();
    if (!guestSeen && opponent != host) {
      guestSeen = true;
      EXPECT_EQ(opponent->GetGameObject()->Name(), "Kesh");
      EXPECT_FALSE(host->GetGameObject()->ActiveSelf()) << "the host steps off";
      Step(15, kPlayFrame);
      const EchoFX* echo = opponent->GetGameObject()->GetComponent<EchoFX>();
      ASSERT_NE(echo, nullptr);
      EXPECT_FALSE(echo->Pool().InUseList().empty()) << "its echoes trail it";
      Capture("guest");
    }
    hostBack |= guestSeen && opponent == host;
    if (!zoomSeen && camera.OrthographicSize() < game->baseMapCameraSize * 0.92f) {
      zoomSeen = true;
      Step(12, kPlayFrame);
      Capture("framed_zoom");
    }
  }
  ASSERT_TRUE(running);
  EXPECT_EQ(framesOff, 0) << "frames with a character out of frame, on the score line or off the floor";
  EXPECT_TRUE(guestSeen) << "the guest takes the stage mid-verse";
  EXPECT_TRUE(hostBack) << "the host is back for the chorus";
  EXPECT_TRUE(zoomSeen);
  Capture("board");
  EXPECT_GE(pictures.size(), 2u) << "the punches change the board's picture";
}

INSTANTIATE_TEST_SUITE_P(Shapes, StageFramingEndToEnd,
                         ::testing::Values(ScreenShape{"9x16", 270, 480}, ScreenShape{"9x19.5", 270, 585},
                                           ScreenShape{"16x9", 480, 270}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                           std::string name = std::string("s") + shape.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, StoryShowEndToEnd,
                         ::testing::Values(ScreenShape{"9x16", 180, 320}, ScreenShape{"16x9", 320, 180}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                           return std::string("s") + shape.param.name;
                         });

}  // namespace
}  // namespace tapline::testing

// From Home into a free-play song, played from the lane keys and the mouse: judgements and touch effects,
// a held long note's pose, a wrong press, a tappable stage object over the notes, and the drawn result.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/scenes/game_scene.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/ui/animation/image_animate.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/gameplay/song_scene_test_support.h"

namespace tapline::testing {
namespace {

const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};
// The effect's lane tints, none of them a lane colour of the note theme.
const engine::Color kEffectTints[] = {{1, 0.5f, 0, 1}, {1, 1, 0, 1}, {1, 1, 1, 1}, {0.5f, 0.25f, 0, 1}};

class TouchEndToEnd : public LeaveSongTest {
 protected:
  TouchEndToEnd() {
    engine::Input::Reset();
    engine::Screen::SetResolution(270, 480);
  }
  ~TouchEndToEnd() override { engine::Input::Reset(); }

  // Into the first song until its player notes fall. With `stillEffect`, the game's touch effect gives way
  // to one that draws a still square in its lane tint, which the field's pictures can find.
  GameController* PlayingSong(bool stillEffect = true) {
    GameController* game = EnterFirstSong();
    if (!game) return nullptr;
    if (stillEffect) game->touchEffectPrefab = StillEffect();
    for (int i = 0; i < 900 && !(game->isPlaying() && !PlayerNotes(*game).empty()); ++i) Step();
    return game->isPlaying() ? game : nullptr;
  }
  static engine::GameObject* StillEffect() {
    engine::GameObject* prefab = engine::GameObject::Create("TouchEffect");
    prefab->SetActive(false);
    auto* particles = prefab->AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(false);
    particles->SetStartSpeed(0);
    particles->SetConeAngle(0);
    particles->SetStartSize(0.8f);
    particles->SetEmissionRate(600);
    particles->SetSortingOrder(1000);
    auto* effect = prefab->AddComponent<TouchEffect>();
    effect->particle = particles;
    effect->colorLane.assign(std::begin(kEffectTints), std::end(kEffectTints));
    return prefab;
  }

  // Steps until a player note that `wanted` accepts stands on the perfect line (within this frame's move),
  // tapping the other notes that reach it so that health lasts; that note, or null.
  template <class F>
  BoxBase* StepUntilOnTheLine(GameController& game, F wanted, int maxFrames = 3000) {
    const float step = static_cast<float>(engine::testing::WorldTest::kFrame) * game.boxSpeed;
    engine::InputState& input = engine::Input::State();
    for (int frame = 0; frame < maxFrames && game.isPlaying(); ++frame) {
      std::vector<int> tapped;
      for (BoxBase* note : PlayerNotes(game)) {
        const float above = note->boxPosition.y - GameSceneLayout::kPerfectY;
        if (note->isTouched || above > step / 2 || above <= -step / 2) continue;
        if (wanted(*note)) return note;
        tapped.push_back(note->lane);
      }
      for (int lane : tapped) input.PushKeyDown(kLaneKeys[lane]);
      Step();
      for (int lane : tapped) input.PushKeyUp(kLaneKeys[lane]);
    }
    return nullptr;
  }
  static std::vector<TouchEffect*> ShownEffects() {
    std::vector<TouchEffect*> shown;
    for (TouchEffect* effect : engine::FindObjectsOfType<TouchEffect>())
      if (effect->GetGameObject()->ActiveInHierarchy()) shown.push_back(effect);
    return shown;
  }
  static std::vector<std::string> ShownJudgementWords() {
    std::vector<std::string> shown;
    for (const TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>())
      for (const engine::GameObject* word : effect->Words())
        if (word->ActiveInHierarchy()) shown.push_back(word->Name());
    return shown;
  }
  static ImageAnimate* Receptor(GameController& game, int lane) {
    return game.listTouchEffect.at(static_cast<size_t>(lane)).Get();
  }
  static engine::Vector2 ScreenOf(GameController& game, engine::Vector3 world) {
    const engine::Vector3 at = game.mainCamera->WorldToScreenPoint(world);
    return {at.x, at.y};
  }
  void Click(engine::Vector2 screen) {
    engine::Input::State().PushMouseMove(screen);
    engine::Input::State().PushMouseButtonDown(0);
    Step();
    engine::Input::State().PushMouseButtonUp(0);
    Step();
  }
  engine::Image Capture(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    engine::Image frame = world_->Service<engine::Renderer>().Capture();
    if (auto png = engine::EncodePng(frame)) {
      const auto folder = std::filesystem::path(::testing::TempDir()) / "touch_field";
      std::filesystem::create_directories(folder);
      std::ofstream(folder / (name + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    return frame;
  }
};

// The game's own touch effect: a lane key on a note bursts sparks at the perfect line in the lane's colour.
TEST_F(TouchEndToEnd, AHitFromTheKeysShowsTheGamesTouchEffectInTheLanesColour) {
  GameController* game = PlayingSong(false);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->touchEffectPrefab.Get(), nullptr) << "the game scene brings a touch effect";
  BoxBase* tapped = StepUntilOnTheLine(*game, [](const BoxBase& note) { return !note.IsLongNote(); });
  ASSERT_NE(tapped, nullptr);
  engine::Input::State().PushKeyDown(kLaneKeys[tapped->lane]);
  Step();
  engine::Input::State().PushKeyUp(kLaneKeys[tapped->lane]);
  Step();
  // The notes tapped on the way may still show theirs in other lanes.
  const float x = tapped->GetTransform()->Position().x;
  const TouchEffect* effect = nullptr;
  for (const TouchEffect* shown : ShownEffects())
    if (std::fabs(shown->GetTransform()->Position().x - x) < 0.1f) effect = shown;
  ASSERT_NE(effect, nullptr) << "an effect in the tapped lane";
  EXPECT_EQ(effect->GetGameObject()->Name(), game->touchEffectPrefab->Name());
  const engine::ParticleSystem* sparks = effect->particle.Get();
  ASSERT_NE(sparks, nullptr);
  EXPECT_GT(sparks->ParticleCount(), 0);
  EXPECT_EQ(sparks->StartColor(), effect->colorLane.at(static_cast<size_t>(tapped->lane)));
  EXPECT_NEAR(effect->GetTransform()->Position().y, GameSceneLayout::kPerfectY, 1e-3f);
}

TEST_F(TouchEndToEnd, KeysAndClicksJudgeHoldMissAndStopAtAStageObject) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  engine::InputState& input = engine::Input::State();

  // A lane key on a note: its judgement and the touch effect show.
  BoxBase* tapped = StepUntilOnTheLine(*game, [](const BoxBase& note) { return !note.IsLongNote(); });
  ASSERT_NE(tapped, nullptr);
  input.PushKeyDown(kLaneKeys[tapped->lane]);
  Step();
  input.PushKeyUp(kLaneKeys[tapped->lane]);
  EXPECT_EQ(game->GetJudgement(tapped), JudgementState::PERFECT);
  EXPECT_FALSE(ShownEffects().empty()) << "the touch effect at the line";
  EXPECT_FALSE(ShownJudgementWords().empty()) << "the judgement text";
  Step();

  // A lane key held through a long note: the lane's effect loops and its receptor keeps the pressed pose
  // until the key comes up.
  BoxBase* held = StepUntilOnTheLine(*game, [](const BoxBase& note) { return note.lengthNote > 0.3f; });
  ASSERT_NE(held, nullptr) << "the song has a long note";
  const int lane = held->lane;
  input.PushKeyDown(kLaneKeys[lane]);
  Step(8);
  ASSERT_TRUE(held->isTouched);
  ASSERT_FALSE(held->IsTouchEnd());
  ImageAnimate* receptor = Receptor(*game, lane);
  ASSERT_NE(receptor, nullptr);
  EXPECT_TRUE(receptor->isLoop);
  EXPECT_NEAR(receptor->GetTransform()->LocalPosition().y, -0.18f, 1e-3f);
  EXPECT_NE(game->laneTouchEffects[static_cast<size_t>(held->animIndex % 4)].Get(), nullptr)
      << "the hit's effect is kept for the loop";
  input.PushKeyUp(kLaneKeys[lane]);
  Step(8);
  EXPECT_FALSE(receptor->IsAnimating());
  EXPECT_NEAR(receptor->GetTransform()->LocalPosition().y, 0, 1e-3f);

  // A click on a lane with no note to touch, while notes are on screen, is a wrong press: health goes.
  StepUntilOnTheLine(*game, [](const BoxBase&) { return true; });
  ASSERT_FALSE(PlayerNotes(*game).empty());
  int empty = -1;
  for (int l = 0; l < 4 && empty < 0; ++l)
    if (game->FindTouchableNotes({GameSceneLayout::kLaneX[static_cast<size_t>(l)], 0, 0}, false, false)
            .empty())
      empty = l;
  ASSERT_GE(empty, 0) << "a lane without a note to touch";
  const float health = game->healthBar->currentHealth;
  Click(
      ScreenOf(*game, {GameSceneLayout::kLaneX[static_cast<size_t>(empty)], GameSceneLayout::kPerfectY, 0}));
  EXPECT_LT(game->healthBar->currentHealth, health);

  // A tappable object on the stage over a lane: a click on it raises its event and hits no note behind.
  BoxBase* behind = StepUntilOnTheLine(*game, [](const BoxBase& note) { return !note.IsLongNote(); });
  ASSERT_NE(behind, nullptr);
  const engine::Vector3 line(GameSceneLayout::kLaneX[static_cast<size_t>(behind->lane)],
                             GameSceneLayout::kPerfectY, 0);
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  sign->GetTransform()->SetParent(game->mapData->GetTransform(), false);
  sign->GetTransform()->SetPosition(line);
  sign->AddComponent<engine::BoxCollider2D>();
  auto* tappable = sign->AddComponent<OnTapSprite>();
  int taps = 0;
  tappable->onTap.AddListener([&taps] { ++taps; });
  Step();  // its start picks the camera
  tappable->mainCamera = game->mainCamera;
  const int judged = game->perfectCount + game->goodCount + game->coolCount + game->badCount;
  Click(ScreenOf(*game, line));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(behind->isTouched) << "the object keeps the press off the note";
  EXPECT_EQ(game->perfectCount + game->goodCount + game->coolCount + game->badCount, judged);
}

// The built-in lane touch effects play their frames: once through on a tap, round and round while a long
// note is held, back on their last (resting) frame at the release. A pause freezes a touch effect in the
// middle of its frames, while a widget's entrance (the health bar's, on real time) still plays out.
TEST_F(TouchEndToEnd, LaneTouchEffectsPlayTheirFramesAndAPauseFreezesThemButNotAnEntrance) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  engine::InputState& input = engine::Input::State();
  const auto shown = [](const ImageAnimate& effect) {
    return effect.GetComponent<engine::SpriteRenderer>()->GetSprite();
  };

  BoxBase* tapped = StepUntilOnTheLine(*game, [](const BoxBase& note) { return !note.IsLongNote(); });
  ASSERT_NE(tapped, nullptr);
  ImageAnimate* effect = Receptor(*game, tapped->lane);
  ASSERT_NE(effect, nullptr);
  const int frames = static_cast<int>(effect->spriteList.size());
  ASSERT_GE(frames, 2);
  input.PushKeyDown(kLaneKeys[tapped->lane]);
  Step();
  input.PushKeyUp(kLaneKeys[tapped->lane]);
  EXPECT_TRUE(effect->IsAnimating());
  EXPECT_FALSE(effect->isLoop);
  Step(30);
  EXPECT_FALSE(effect->IsAnimating()) << "a tap plays the frames once";
  EXPECT_EQ(effect->FrameIndex(), frames);
  EXPECT_EQ(shown(*effect), effect->spriteList.back().Get());

  BoxBase* held = StepUntilOnTheLine(*game, [](const BoxBase& note) { return note.lengthNote > 0.5f; });
  ASSERT_NE(held, nullptr) << "the song has a long note";
  ImageAnimate* loop = Receptor(*game, held->lane);
  input.PushKeyDown(kLaneKeys[held->lane]);
  Step(24);
  ASSERT_TRUE(held->isTouched);
  EXPECT_TRUE(loop->IsAnimating());
  EXPECT_TRUE(loop->isLoop);
  EXPECT_GT(loop->FrameIndex(), static_cast<int>(loop->spriteList.size())) << "round the frames again";
  input.PushKeyUp(kLaneKeys[held->lane]);
  Step();
  EXPECT_FALSE(loop->IsAnimating());
  EXPECT_EQ(shown(*loop), loop->spriteList.back().Get()) << "the last frame at the release";

  BoxBase* paused = StepUntilOnTheLine(*game, [](const BoxBase& note) { return !note.IsLongNote(); });
  ASSERT_NE(paused, nullptr);
  ImageAnimate* frozen = Receptor(*game, paused->lane);
  input.PushKeyDown(kLaneKeys[paused->lane]);
  Step();
  input.PushKeyUp(kLaneKeys[paused->lane]);
  Step(4);
  ASSERT_TRUE(frozen->IsAnimating());
  const int frameAtPause = frozen->FrameIndex();
  game->PauseGame();
  engine::Time::SetTimeScale(0);
  engine::GameObject* bar = game->healthBar->GetGameObject();
  bar->SetActive(false);
  bar->SetActive(true);  // its entrance plays again
  ASSERT_LT(bar->GetTransform()->LocalScale().x, 1);
  Step(60);
  EXPECT_TRUE(frozen->IsAnimating());
  EXPECT_EQ(frozen->FrameIndex(), frameAtPause) << "the touch effect stands still in the pause";
  EXPECT_EQ(bar->GetTransform()->LocalScale().x, 1) << "the entrance plays through the pause";
  engine::Time::SetTimeScale(1);
  Step(30);
  EXPECT_FALSE(frozen->IsAnimating()) << "and goes on after it";
}

// Lane 1 hit PERFECT, lane 2 held and a wrong press in lane 3 on the built-in tap area, which has no
// animator: the effect square in lane 1's tint at the line, lane 2's receptor 0.18 lower and lane 3 on the
// first frame of its "press" clip.
TEST_F(TouchEndToEnd, TheHitTheHoldAndTheWrongPressAreDrawn) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->tapAreaController.Get(), nullptr) << "the frame animations play";
  BoxBase* note = StepUntilOnTheLine(*game, [](const BoxBase& n) { return n.lane == 1; });
  ASSERT_NE(note, nullptr);
  engine::Input::State().PushKeyDown(kLaneKeys[1]);
  Step();
  engine::Input::State().PushKeyUp(kLaneKeys[1]);
  ASSERT_EQ(game->GetJudgement(note), JudgementState::PERFECT);
  game->StartLoopTouchAnim(2, false);
  Step(7);  // the held receptor's move is done
  game->MissPressButton(3, false);
  Step();
  const engine::Image shot = Capture("hit_hold_wrong_press");

  const auto pixelAt = [&](engine::Vector3 world) {
    const engine::Vector2 at = ScreenOf(*game, world);
    return shot.At(static_cast<int>(at.x), shot.height - 1 - static_cast<int>(at.y));
  };
  const uint8_t* effect = pixelAt({GameSceneLayout::kLaneX[1], GameSceneLayout::kPerfectY, 0});
  EXPECT_EQ(effect[0], 255);
  EXPECT_EQ(effect[1], 255);
  EXPECT_EQ(effect[2], 0) << "lane 1's tint";
  EXPECT_FALSE(ShownJudgementWords().empty()) << "the judgement text";

  ImageAnimate* heldReceptor = Receptor(*game, 2);
  EXPECT_NEAR(heldReceptor->GetTransform()->LocalPosition().y, -0.18f, 1e-3f);
  ImageAnimate* missed = Receptor(*game, 3);
  EXPECT_EQ(missed->FrameIndex(), 0);
  EXPECT_EQ(missed->GetGameObject()->GetComponent<engine::SpriteRenderer>()->GetSprite(),
            missed->dataList.at(0).spriteList.at(0).Get())
      << "the first frame of \"press\"";
}

}  // namespace
}  // namespace tapline::testing

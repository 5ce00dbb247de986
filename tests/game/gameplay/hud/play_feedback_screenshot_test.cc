// A song as the player sees it at three screen shapes, drawn offscreen with the bot playing: the countdown,
// a PERFECT with its combo and timing offset, a hit splash at its largest frame, the health bar at both ends
// and the game-over panel after its animation, and the shop's touch effects at their largest. The frames go
// to the test's temporary folder ("play-feedback/<aspect>-<frame>.png", "<aspect>-<touch
// effect>-<frame>.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/particle_system.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_over_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/ui/animation/image_animate.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {
namespace {

using engine::Rect;
using engine::testing::ScreenRect;

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// The bot plays the first free-play song at the aspect's screen size, with the touch effect stored in use
// (none for the game's own).
class PlayFeedbackShots : public SceneSwitchTest {
 protected:
  ~PlayFeedbackShots() override {
    PlayerDataStore::freeRevivalOffered = false;
    engine::Time::SetTimeScale(1);
  }

  void Begin(const ScreenShape& aspect, const char* touchEffect = nullptr) {
    shot_ = aspect.name;
    engine::PlayerPrefs::DeleteAll();
    PlayerDataStore::freeRevivalOffered = false;
    if (touchEffect) {
      engine::PlayerPrefs::SetString("toucheffect-InUseCharacter", touchEffect);
      shot_ += std::string("-") + touchEffect;
    }
    engine::Screen::SetResolution(aspect.width, aspect.height);
    Open(SceneController::SCENE_HOME);
    Step(3);
    if (LevelController* level = LevelController::ins.Get()) level->isBotPlay = true;
    PlayFirstFreePlaySong();
    if (StepUntilScene(SceneController::SCENE_GAME, 120) < 0) return;
    Step();
    game_ = GameController::THIS.Get();
  }

  engine::Image Capture(const std::string& frame) {
    return engine::testing::CaptureFrame(*world_, "play-feedback", shot_ + "-" + frame);
  }
  template <class F>
  bool StepUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }
  static Rect Screen() {
    return {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  }
  static void ExpectOnScreen(const Rect& box, const std::string& what) {
    const Rect screen = Screen();
    EXPECT_TRUE(box.x >= screen.x - 0.5f && box.y >= screen.y - 0.5f && box.XMax() <= screen.XMax() + 0.5f &&
                box.YMax() <= screen.YMax() + 0.5f)
        << what << " at " << Describe(box) << " leaves the screen";
  }
  // The receptors of the placed tap area as drawn.
  std::vector<Rect> Receptors() const {
    std::vector<Rect> boxes;
    for (const engine::Ref<ImageAnimate>& lane : game_->listTouchEffect)
      if (const auto* sprite = lane ? lane->GetComponent<engine::SpriteRenderer>() : nullptr)
        boxes.push_back(ScreenRect(*sprite, *game_->mainCamera));
    return boxes;
  }

  // What the HUD keeps over the field and the game-over panel: the pause button, the song's name and the
  // score line.
  std::vector<std::pair<std::string, Rect>> HudOverlay() const {
    GameUI& ui = *game_->gameUI;
    std::vector<std::pair<std::string, Rect>> parts;
    if (ui.buttonPause && ui.buttonPause->ActiveInHierarchy())
      parts.emplace_back("the pause button", ScreenRect(*engine::RectTransform::Of(*ui.buttonPause)));
    if (engine::Transform* title = ui.hudContainer->Find("Title"))
      parts.emplace_back("the song's name", ScreenRect(*engine::RectTransform::Of(*title->GetGameObject())));
    parts.emplace_back("the score line", ScreenRect(*ui.textInfo->GetRectTransform()));
    return parts;
  }
  // The frame-rate line, which the panel leaves lit too.
  static std::optional<Rect> FpsLine() {
    const FpsCounter* counter = FpsCounter::ins.Get();
    const engine::UiText* text = counter ? counter->text.Get() : nullptr;
    if (!text || !text->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
    return ScreenRect(*text->GetRectTransform());
  }

  // Plays until a hit splash shows the last, widest frame of its flip-book, captures it as "splash-largest"
  // and checks it: wider than the receptor it bursts from, within its lane's neighbours, in a lane colour.
  void ExpectTheLargestSplashOverAReceptor() {
    const auto largestSplash = [&]() -> const TouchEffect* {
      for (const TouchEffect* effect : engine::FindObjectsOfType<TouchEffect>()) {
        const engine::ParticleSystem* splash = effect->particle.Get();
        if (!splash || splash->Frames().empty()) continue;
        for (const engine::ParticleSystem::Particle& p : splash->Particles())
          if (splash->SpriteAt(p.age) == splash->Frames().back().Get()) return effect;
      }
      return nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return largestSplash() != nullptr; }, 30 * 60));
    const engine::Image frame = Capture("splash-largest");
    const TouchEffect& effect = *largestSplash();
    const engine::ParticleSystem& splash = *effect.particle;
    ASSERT_EQ(Receptors().size(), 4u);
    const float receptor = Receptors().front().width;
    const float drawn = game_->mainCamera->WorldToScreenPoint({splash.StartSize(), 0, 0}).x -
                        game_->mainCamera->WorldToScreenPoint({0, 0, 0}).x;
    EXPECT_GT(drawn, receptor) << "a splash is larger than the receptor it bursts from";
    EXPECT_LT(drawn, 2 * receptor) << "and stays within its lane's neighbours";
    const auto& lanes = effect.colorLane;
    EXPECT_NE(std::find(lanes.begin(), lanes.end(), splash.StartColor()), lanes.end()) << "in a lane colour";
    // Its last frame still shows: against the same frame drawn without the splashes, pixels around the
    // receptor come nearer the tint.
    for (engine::ParticleSystem* each : engine::FindObjectsOfType<engine::ParticleSystem>())
      each->SetEnabled(false);
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.RenderFrame();
    const engine::Image without = renderer.Capture();
    const engine::Vector3 at = game_->mainCamera->WorldToScreenPoint(effect.GetTransform()->Position());
    const engine::Color tint = splash.StartColor();
    const auto awayFromTint = [&](const uint8_t* p) {
      return std::abs(p[0] - tint.r * 255) + std::abs(p[1] - tint.g * 255) + std::abs(p[2] - tint.b * 255);
    };
    const int reach = static_cast<int>(drawn / 2);
    int lit = 0;
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int x = static_cast<int>(at.x) + dx, y = frame.height - 1 - (static_cast<int>(at.y) + dy);
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
        lit += awayFromTint(frame.At(x, y)) < awayFromTint(without.At(x, y)) - 30;
      }
    EXPECT_GT(lit, reach) << "the splash shows in its lane's colour";
  }

  GameController* game_ = nullptr;
  FreePlayWithoutStageSequences sequences_;
  std::string shot_;
};

class PlayFeedbackScreenshotTest : public PlayFeedbackShots,
                                   public ::testing::WithParamInterface<ScreenShape> {
 protected:
  PlayFeedbackScreenshotTest() { Begin(GetParam()); }
};

// Frames "countdown" (the first countdown word), "perfect-combo" (a PERFECT over a combo of at least 2) and
// "splash-largest" (a hit splash showing its last, widest frame).
TEST_P(PlayFeedbackScreenshotTest, TheCountdownAPerfectWithItsComboAndASplashAtItsLargest) {
  ASSERT_NE(game_, nullptr);
  GameUI& ui = *game_->gameUI;
  const auto shownWord = [&]() -> engine::GameObject* {
    for (const engine::Ref<engine::GameObject>& word : ui.listCountDown)
      if (word && word->ActiveInHierarchy()) return word.Get();
    return nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return shownWord() != nullptr; }, 10 * 60));
  Step(2);
  Capture("countdown");
  ASSERT_NE(shownWord(), nullptr);
  ExpectOnScreen(ScreenRect(*engine::RectTransform::Of(*shownWord())), shownWord()->Name());
  ASSERT_EQ(Receptors().size(), 4u);
  for (const Rect& receptor : Receptors()) ExpectOnScreen(receptor, "a receptor");

  const auto perfect = [&]() -> TextScoreBonusEffect* {
    if (game_->combo < 2) return nullptr;
    for (TextScoreBonusEffect* text : engine::FindObjectsOfType<TextScoreBonusEffect>())
      if (text->gTextPerfect && text->gTextPerfect->ActiveInHierarchy() && !text->numSprites.empty() &&
          text->numSprites.front()->GetGameObject()->ActiveInHierarchy())
        return text;
    return nullptr;
  };
  ASSERT_TRUE(StepUntil([&] { return perfect() != nullptr; }, 60 * 60));
  Capture("perfect-combo");
  const TextScoreBonusEffect& text = *perfect();
  const Rect word =
      ScreenRect(*text.gTextPerfect->GetComponent<engine::SpriteRenderer>(), *game_->mainCamera);
  ExpectOnScreen(word, "the PERFECT word");
  // The timing offset stands clear of the word, the combo, the receptors and the stage's centre piece.
  std::vector<std::pair<std::string, Rect>> aroundOffset = {{"the PERFECT word", word}};
  for (const engine::Ref<engine::SpriteRenderer>& digit : text.numSprites)
    if (digit->GetGameObject()->ActiveInHierarchy()) {
      const Rect box = ScreenRect(*digit, *game_->mainCamera);
      ExpectOnScreen(box, "a combo digit");
      EXPECT_FALSE(box.Intersect(word).height > 1) << "the combo under the word";
      aroundOffset.emplace_back("a combo digit", box);
    }
  for (const Rect& receptor : Receptors()) aroundOffset.emplace_back("a receptor", receptor);
  engine::Transform* centrePiece = game_->mapData->GetTransform()->Find("Cheer board");
  ASSERT_NE(centrePiece, nullptr);
  aroundOffset.emplace_back(
      "the stage's centre piece",
      ScreenRect(*centrePiece->GetComponent<engine::SpriteRenderer>(), *game_->mapCamera));
  ASSERT_TRUE(text.mainText->GetGameObject()->ActiveInHierarchy());
  const Rect offset = ScreenRect(*text.mainText->GetRectTransform());
  ExpectOnScreen(offset, "the timing offset");
  for (const auto& [what, area] : aroundOffset)
    EXPECT_FALSE(offset.Overlaps(area))
        << "the timing offset at " << Describe(offset) << " over " << what << " at " << Describe(area);

  ExpectTheLargestSplashOverAReceptor();
}

// Frames "health-full" and "health-low": the slider at each end, both icons over the bar, inside the screen
// and clear of the HUD around them.
TEST_P(PlayFeedbackScreenshotTest, TheHealthIconsStayOnScreenAtBothEndsOfTheBar) {
  ASSERT_NE(game_, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game_->isPlaying(); }, 10 * 60));
  HealthBar& bar = *game_->healthBar;
  const std::pair<const char*, float> ends[] = {{"health-full", 1}, {"health-low", 0}};
  for (const auto& [frame, share] : ends) {
    SCOPED_TRACE(frame);
    bar.SetPlayerHealth(std::max(share * bar.MAX_HEALTH, 0.01f));
    ASSERT_TRUE(StepUntil([&] { return std::abs(bar.iconSlider->Value() - share) < 0.03f; }, 120));
    Capture(frame);
    const Rect barBox = ScreenRect(*engine::RectTransform::Of(*bar.GetGameObject()));
    for (engine::UiImage* icon : {bar.myIcon.Get(), bar.opIcon.Get()}) {
      const std::string name = icon->GetGameObject()->Name();
      const Rect box = ScreenRect(*icon->GetRectTransform());
      EXPECT_GT(box.width, 10) << name;
      ExpectOnScreen(box, name);
      EXPECT_TRUE(box.x >= barBox.x - 0.5f && box.XMax() <= barBox.XMax() + 0.5f)
          << name << " at " << Describe(box) << " past an end of the bar at " << Describe(barBox);
      for (const auto& [other, area] : HudOverlay())
        EXPECT_FALSE(box.Overlaps(area)) << name << " over " << other << " at " << Describe(area);
      EXPECT_FALSE(box.Overlaps(ScreenRect(*bar.txtHealth->GetRectTransform())))
          << name << " over the number";
      EXPECT_FALSE(box.Overlaps(ScreenRect(*engine::RectTransform::Of(*game_->timeBar->GetGameObject()))))
          << name << " over the time bar";
    }
  }
}

// Frames "game-over-sliding" (the figure on its way in) and "game-over-panel" (after the slide and the next
// button's growth); the field, frozen with a hold note on its way down, is dimmed behind it (frame
// "game-over-field" shows it without the panel).
TEST_P(PlayFeedbackScreenshotTest, TheGameOverPanelStandsClearOfItselfAndTheReceptors) {
  ASSERT_NE(game_, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game_->isPlaying(); }, 10 * 60));
  const auto holdBody = [&]() -> Rect {
    for (const auto& object : game_->boxSquareLongPool->InUseList()) {
      const BoxBase* note = object && object->ActiveInHierarchy() ? object->GetComponent<BoxBase>() : nullptr;
      const engine::SpriteRenderer* body = note ? note->line.Get() : nullptr;
      if (!body || !body->GetGameObject()->ActiveInHierarchy()) continue;
      const Rect shown = ScreenRect(*body, *game_->mainCamera).Intersect(Screen());
      if (shown.height > Screen().height / 6) return shown;
    }
    return {};
  };
  ASSERT_TRUE(StepUntil([&] { return holdBody().height > 0; }, 60 * 60));
  const std::vector<Rect> receptors = Receptors();
  ASSERT_EQ(receptors.size(), 4u);
  game_->healthBar->Decrease(999, 0);
  GameUI& ui = *game_->gameUI;
  ASSERT_TRUE(StepUntil([&] { return ui.gGameOver->ActiveSelf(); }, 10 * 60));
  GameOverController& panel = *ui.gGameOver->GetComponent<GameOverController>();
  // The figure slides from where the player stood towards the middle before the next button grows.
  Step(20);
  Capture("game-over-sliding");
  const float start = panel.charPosStart.Magnitude(), now = panel.charSprite->Position().Magnitude();
  EXPECT_GT(now, 0.05f);
  EXPECT_LT(now, start);
  EXPECT_EQ(panel.btnNext->LocalScale().x, 0);
  ASSERT_TRUE(StepUntil(
      [&] { return std::abs(panel.btnNext->LocalScale().x - GameOverController::kButtonScale) < 1e-4f; },
      5 * 60));
  Step();
  const engine::Image frame = Capture("game-over-panel");

  // The figure of the character in play.
  const engine::UiImage* figure = panel.charSprite->GetGameObject()->GetComponent<engine::UiImage>();
  const Character* player = game_->mapData->myPlayer.Get();
  ASSERT_TRUE(figure && player && player->gameOverSprite);
  EXPECT_EQ(figure->GetSprite(), player->gameOverSprite.Get());

  std::vector<std::pair<std::string, Rect>> parts;
  for (const char* name : {"Title", "Character", "BtnNext", "BtnReplay", "BtnHome"}) {
    engine::Transform* part = ui.gGameOver->GetTransform()->Find(name);
    ASSERT_NE(part, nullptr) << name;
    ASSERT_TRUE(part->GetGameObject()->ActiveInHierarchy()) << name;
    parts.emplace_back(name, ScreenRect(*engine::RectTransform::Of(*part->GetGameObject())));
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto& [name, box] = parts[i];
    SCOPED_TRACE(name + " at " + Describe(box));
    ExpectOnScreen(box, name);
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(box.Overlaps(parts[j].second))
          << "overlaps " << parts[j].first << " at " << Describe(parts[j].second);
    for (const Rect& receptor : receptors)
      EXPECT_FALSE(box.Overlaps(receptor)) << "over a receptor at " << Describe(receptor);
    for (const auto& [other, area] : HudOverlay())
      EXPECT_FALSE(box.Overlaps(area)) << "under " << other << " at " << Describe(area);
  }
  // The buttons' words fit their buttons and read clear of each other.
  for (const std::string& problem : engine::testing::LabelProblems(*ui.gGameOver)) ADD_FAILURE() << problem;
  // Behind the panel the frozen field, drawn again without it, is dimmed well down: the receptors, and the
  // hold body where none of the panel's parts stands over it.
  const Rect hold = holdBody();
  ASSERT_GT(hold.height, 0) << "the hold stays on the frozen field";
  ui.gGameOver->SetActive(false);
  world_->Service<engine::Renderer>().RenderFrame();
  const engine::Image field = Capture("game-over-field");
  const auto light = [](const engine::Image& image, engine::Vector2 at) {
    const uint8_t* p = image.At(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
    return p[0] + p[1] + p[2];
  };
  for (const Rect& receptor : receptors)
    EXPECT_LT(light(frame, receptor.Center()), light(field, receptor.Center()) * 0.4 + 8);
  int holdSeen = 0;
  for (float share = 0.1f; share < 1; share += 0.1f) {
    const engine::Vector2 at = {hold.Center().x, hold.y + share * hold.height};
    // The panel's parts and the frame-rate line, which the panel leaves lit, cover the field there.
    const std::optional<Rect> fps = FpsLine();
    if (std::any_of(parts.begin(), parts.end(), [&](const auto& part) { return part.second.Contains(at); }) ||
        (fps && fps->Contains(at)))
      continue;
    ++holdSeen;
    EXPECT_LT(light(frame, at), light(field, at) * 0.4 + 8) << "the hold body at " << at.y;
  }
  EXPECT_GT(holdSeen, 0) << "the hold body lies clear of the panel's parts somewhere";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayFeedbackScreenshotTest,
                         ::testing::Values(ScreenShape{"portrait_9x16", 360, 640},
                                           ScreenShape{"portrait_9x19_5", 360, 780},
                                           ScreenShape{"landscape_16x9", 640, 360}),
                         ShapeName);

// The shop's touch effects splash like the game's own: frame "portrait_9x16-<id>-splash-largest".
class SkinSplashScreenshotTest : public PlayFeedbackShots, public ::testing::WithParamInterface<const char*> {
 protected:
  SkinSplashScreenshotTest() { Begin({"portrait_9x16", 360, 640}, GetParam()); }
};

TEST_P(SkinSplashScreenshotTest, TheSkinsSplashAtTheReceptorsScaleInTheirLanesColours) {
  ASSERT_NE(game_, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game_->isPlaying(); }, 10 * 60));
  const engine::GameObject* skin = game_->mapData->tapEffect.Get();
  ASSERT_TRUE(skin && skin->GetComponent<TouchEffect>()) << "the stored touch effect took the stage's place";
  ExpectTheLargestSplashOverAReceptor();
}

INSTANTIATE_TEST_SUITE_P(Items, SkinSplashScreenshotTest, ::testing::Values("star-sparks", "petal-burst"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tapline::testing

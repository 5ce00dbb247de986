// From Home with cosmetic items stored in use, a keyboard play of the first free-play song shows them: the
// GIF character in the player's place and the chosen note theme, preloaded behind the loading overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character_gif.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline {
namespace {

constexpr double kPlayFrame = 1.0 / 30.0;
const engine::KeyCode kLaneKeys[] = {engine::KeyCode::D, engine::KeyCode::F, engine::KeyCode::J,
                                     engine::KeyCode::K};

class CosmeticsEndToEndTest : public testing::SceneSwitchTest {
 protected:
  CosmeticsEndToEndTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(270, 480);
  }
  ~CosmeticsEndToEndTest() override { engine::Input::Reset(); }

  // Home, then the first free-play song's scene; whether the overlay told of the skins' preload.
  GameController* EnterScene() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    PlayFirstFreePlaySong();
    for (int frame = 0; frame < 600 && Active() != SceneController::SCENE_GAME; ++frame) {
      Step();
      const SceneLoading* loading = SceneLoading::Existing();
      if (loading && loading->loadingText && loading->loadingText->Text() == "Preload custom skins ...")
        preloadShown_ = true;
    }
    return GameController::THIS.Get();
  }

  GameController* EnterSong() {
    GameController* game = EnterScene();
    for (int i = 0;
         game && i < 400 && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
      Step(1, kPlayFrame);
    return game;
  }

  // Twenty seconds from the keyboard (the player's first notes come after the opponent's): each player note
  // near the line gets its lane key. Stops early, true, once `until` holds.
  bool PlayFromTheKeyboard(GameController& game, const std::function<bool()>& until = {}) {
    engine::InputState& input = engine::Input::State();
    const float line = game.perfectArea->Position().y;
    std::set<const BoxBase*> pressed;
    for (int frame = 0; frame < 600; ++frame) {
      for (engine::KeyCode key : kLaneKeys) input.PushKeyUp(key);
      for (const BoxBase* note : ShownNotes(game)) {
        if (note->isOpponent || note->isTouched) continue;
        const float away = note->GetTransform()->Position().y - line;
        if (away < 0.25f && away > -0.25f && pressed.insert(note).second)
          input.PushKeyDown(kLaneKeys[note->lane]);
      }
      Step(1, kPlayFrame);
      if (until && until()) return true;
    }
    return false;
  }

  static std::vector<const BoxBase*> ShownNotes(const GameController& game) {
    std::vector<const BoxBase*> notes;
    for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
      for (const auto& object : pool->InUseList())
        if (const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr)
          notes.push_back(note);
    return notes;
  }

  bool preloadShown_ = false;
};

TEST_F(CosmeticsEndToEndTest, StoredItemsInUseArePreloadedAndPlayed) {
  engine::PlayerPrefs::SetString("InUseCharacter", "Vex");
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", "prism-gems");
  GameController* game = EnterSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  EXPECT_TRUE(preloadShown_) << "the overlay told of the preload";

  const CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  ASSERT_TRUE(cache->dorvin) << "the player character was preloaded";
  ASSERT_TRUE(cache->noteTheme);
  const NoteThemeData* theme = cache->noteTheme->GetComponent<NoteThemeData>();
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(game->boxSquarePrefab.Get(), theme->shortNote.Get()) << "the notes are the theme's";

  const auto* player = dynamic_cast<CharacterGif*>(game->mapData->myPlayer.Get());
  ASSERT_NE(player, nullptr) << "the GIF character stands in the player's place";
  EXPECT_EQ(player->characterData.id, "Vex");
  EXPECT_TRUE(player->GetGameObject()->ActiveInHierarchy());
  ASSERT_NE(player->characterResource, nullptr);
  EXPECT_EQ(player->characterResource->Id(), "Vex");

  PlayFromTheKeyboard(*game);
  EXPECT_GT(game->score, 0) << "the keyboard hit the theme's notes";
  (void)engine::testing::CaptureFrame(*world_, "cosmetics", "vex_prism_gems");
  int posesShown = 0;
  for (const auto* pose : player->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    posesShown += pose->GetSprite() && pose->GetGameObject()->ActiveInHierarchy();
  EXPECT_EQ(posesShown, 1) << "its shipped GIFs read, one pose plays";
}

// The screen box of a sprite through the camera that draws its layer: the stage camera, else the lane camera.
engine::Rect Box(const GameController& game, const engine::SpriteRenderer& sprite) {
  const bool onStage = game.mapCamera->Sees(sprite.GetGameObject()->Layer());
  return engine::testing::ScreenRect(sprite, onStage ? *game.mapCamera : *game.mainCamera);
}

// The looks' own colours, as tools/make_art draws them.
bool VexSkin(const uint8_t* p) {  // lilac skin and violet cap: blue well over green, red over green
  return p[2] > 170 && p[2] > p[1] + 35 && p[0] > p[1] + 10;
}
bool FrostBand(const uint8_t* p) {
  return p[0] < 90 && p[1] > 140 && p[2] > 200;
}
bool ChalkSlate(const uint8_t* p) {  // a grey-green board, green and blue alike, shaded from the top
  return p[1] > p[0] + 12 && std::abs(p[1] - p[2]) < 12 && p[1] < 175;
}
bool NeonCyan(const uint8_t* p) {
  return p[0] < 120 && p[1] > 150 && p[2] > 200;
}
bool NeonGlow(const uint8_t* p) {  // the tube letters' pale core or bright halo
  return std::max({p[0], p[1], p[2]}) > 200 &&
         std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
}
bool Gold(const uint8_t* p) {
  return p[0] > 200 && p[1] > 140 && p[1] < 225 && p[2] < 110;
}

// Every other look at once, at a phone's 9:16: Vex stands in the player's place, the frost bar frames the
// health clear of the pause button, the chalk slate says "SET", the neon words judge a hit, the gold digits
// count the clean turn and the prism gems fall. Each is found by its colours in its own box.
TEST_F(CosmeticsEndToEndTest, EveryOtherLookInUseIsPreloadedAndDrawnInItsPlace) {
  engine::Screen::SetResolution(540, 960);
  for (const auto& [key, id] :
       {std::pair{"InUseCharacter", "Vex"}, std::pair{"NOTE-InUseCharacter", "prism-gems"},
        std::pair{"healthbar-InUseCharacter", "frost-bar"},
        std::pair{"countdown-InUseCharacter", "chalk-countdown"},
        std::pair{"combotext-InUseCharacter", "neon-words"},
        std::pair{"combotexteachturn-InUseCharacter", "gold-digits"},
        std::pair{"toucheffect-InUseCharacter", "star-sparks"}})
    engine::PlayerPrefs::SetString(key, id);
  GameController* game = EnterScene();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(preloadShown_);
  const CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  for (const auto* slot : {&cache->dorvin, &cache->noteTheme, &cache->healthBar, &cache->countDownStartGame,
                           &cache->comboText, &cache->comboTextEachTurn, &cache->touchEffect})
    EXPECT_TRUE(*slot) << "every slot was preloaded";
  GameUI* ui = game->gameUI.Get();
  const auto setShown = [ui] {
    const IntroData* set = ui->introData.Get();
    return set && set->setSprite && set->setSprite->ActiveInHierarchy();
  };
  for (int frame = 0; frame < 600 && !setShown(); ++frame) Step(1, kPlayFrame);
  ASSERT_TRUE(setShown()) << "the countdown came to SET";
  const MapData* map = game->mapData.Get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->tapEffect.Get(), cache->touchEffect.Get()) << "the star sparks answer hits";
  EXPECT_EQ(ui->introData->GetTransform()->Parent(), map->GetTransform()) << "the chosen set counts in";
  const engine::Image atSet = engine::testing::CaptureFrame(*world_, "cosmetics", "every_other_look_set");

  const auto* set = ui->introData->setSprite->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(set, nullptr);
  const engine::Rect setBox = Box(*game, *set);
  EXPECT_GT(engine::testing::PixelsIn(atSet, setBox, ChalkSlate), setBox.width * setBox.height / 4)
      << "the chalk slate behind SET";
  const auto* player = dynamic_cast<CharacterGif*>(map->myPlayer.Get());
  ASSERT_NE(player, nullptr) << "the GIF character stands in the player's place";
  const auto playerBox = [&] {
    engine::Rect box;
    for (const auto* pose : player->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
      if (pose->GetSprite() && pose->Enabled()) box = Box(*game, *pose);
    return box;
  };
  EXPECT_GT(engine::testing::PixelsIn(atSet, playerBox(), VexSkin), 300) << "Vex is drawn in its place";
  EXPECT_EQ(engine::testing::PixelsIn(atSet, Box(*game, *map->opPlayer->spriteRenderer), VexSkin), 0)
      << "the opponent is the stage's own";

  // The bar: the frost frame's band, whole on the screen and clear of the pause button.
  const engine::UiImage* frame = nullptr;
  for (const auto* image : game->healthBar->GetGameObject()->GetComponentsInChildren<engine::UiImage>(true))
    if (image->GetGameObject()->Name() == "Frame") frame = image;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetSprite(),
            engine::Resources::Load<engine::Sprite>("Sprites/Hud/items/frost-bar/frame").Get());
  Step(60, kPlayFrame);  // the bar has grown into place
  const engine::Rect bar =
      engine::testing::ScreenRect(*engine::RectTransform::Of(*game->healthBar->GetGameObject()));
  const engine::Rect pause = engine::testing::ScreenRect(*engine::RectTransform::Of(*ui->buttonPause));
  EXPECT_FALSE(bar.Overlaps(pause)) << "bar " << bar.x << ".." << bar.XMax() << ", pause from " << pause.x;
  EXPECT_GE(bar.x, 0);
  EXPECT_LE(bar.XMax(), 540);
  const engine::Image settled = engine::testing::CaptureFrame(*world_, "cosmetics", "every_other_look_bar");
  EXPECT_GT(engine::testing::PixelsIn(settled, bar, FrostBand), 200) << "the frost band rims the bar";

  // Mid-song: a hit's judgement, and later the count of the clean turn, which pops once its last note (a
  // hold) is let go, after the judgement of its press has faded.
  // The judgement drawn most opaque (older ones may still be fading), and that alpha.
  const auto shownJudgement = []() -> std::pair<const TextScoreBonusEffect*, float> {
    std::pair<const TextScoreBonusEffect*, float> shown{nullptr, 0.f};
    for (const TextScoreBonusEffect* effect : engine::FindObjectsOfType<TextScoreBonusEffect>())
      for (const engine::GameObject* word : effect->Words())
        if (const auto* drawn =
                word->ActiveInHierarchy() ? word->GetComponent<engine::SpriteRenderer>() : nullptr;
            drawn && drawn->GetColor().a > shown.second)
          shown = {effect, drawn->GetColor().a};
    return shown;
  };
  ASSERT_TRUE(PlayFromTheKeyboard(*game, [&] { return shownJudgement().second > 0.99f; })) << "a hit";
  const engine::Image judged = engine::testing::CaptureFrame(*world_, "cosmetics", "every_other_look_judged");
  const auto litIn = [&](const engine::Image& shot,
                         const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, auto&& lit) {
    int found = 0;
    for (const auto& sprite : sprites)
      if (sprite && sprite->GetSprite() && sprite->GetGameObject()->ActiveInHierarchy())
        found += engine::testing::PixelsIn(shot, Box(*game, *sprite), lit);
    return found;
  };
  const TextScoreBonusEffect* judgement = shownJudgement().first;
  std::vector<engine::Ref<engine::SpriteRenderer>> words;
  for (const engine::GameObject* word : judgement->Words())
    words.emplace_back(word->GetComponent<engine::SpriteRenderer>());
  EXPECT_GT(litIn(judged, words, NeonGlow), 200) << "the neon word";
  EXPECT_GT(litIn(judged, judgement->numSprites, NeonCyan), 60) << "the neon digits under the word";

  const auto turnCounted = [&] {
    const ComboTextEffect* count = game->comboTextEffectEachTurn.Get();
    const engine::Transform* grown = count ? count->container.Get() : nullptr;
    return grown && grown->GetGameObject()->ActiveInHierarchy() && grown->LocalScale().x > 0.99f;
  };
  ASSERT_TRUE(PlayFromTheKeyboard(*game, turnCounted)) << "a clean turn was counted";
  EXPECT_GT(game->score, 0);
  const engine::Image midSong = engine::testing::CaptureFrame(*world_, "cosmetics", "every_other_look");
  EXPECT_GT(litIn(midSong, game->comboTextEffectEachTurn->numSprites, Gold), 60)
      << "the gold count of the turn";
  EXPECT_GT(engine::testing::PixelsIn(midSong, playerBox(), VexSkin), 300) << "Vex sings on";

  // A falling gem: hidden, its box changes.
  engine::SpriteRenderer* gem = nullptr;
  for (const BoxBase* note : ShownNotes(*game))
    if (note->icon && note->icon->Enabled() &&
        engine::Rect(0, 0, 540, 960).Contains({Box(*game, *note->icon).Center()}))
      gem = note->icon.Get();
  ASSERT_NE(gem, nullptr) << "a note on the screen";
  const engine::Rect gemBox = Box(*game, *gem);
  gem->SetEnabled(false);
  Step(1, 0);
  const engine::Image bare = world_->Service<engine::Renderer>().Capture();
  // Both frames share one layout, so a pixel's place in one is its place in the other.
  const int changed = engine::testing::PixelsIn(midSong, gemBox, [&](const uint8_t* p) {
    const uint8_t* q = bare.At(0, 0) + (p - midSong.At(0, 0));
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
  });
  EXPECT_GT(changed, gemBox.width * gemBox.height / 4) << "the gem is drawn in its box";
}

// A play with no presses loses after the stage's lose sequence: the game-over panel shows the GIF
// character's own knocked-out figure, with the sequence's skip button gone.
TEST_F(CosmeticsEndToEndTest, TheGifCharacterInPlayLosesWithItsOwnGameOverFigure) {
  engine::PlayerPrefs::SetString("InUseCharacter", "Vex");
  GameController* game = EnterSong();
  ASSERT_NE(game, nullptr);
  const engine::GameObject* panel = game->gameUI->gGameOver.Get();
  ASSERT_NE(panel, nullptr);
  for (int frame = 0; frame < 90 * 30 && !panel->ActiveSelf(); ++frame) Step(1, kPlayFrame);
  ASSERT_TRUE(panel->ActiveSelf()) << "the missed notes emptied the bar";
  engine::Screen::SetResolution(540, 960);  // the frame for review at a phone's size
  Step(40, kPlayFrame);
  (void)engine::testing::CaptureFrame(*world_, "cosmetics", "vex_game_over");
  const engine::Transform* figure = panel->GetTransform()->Find("Character");
  ASSERT_NE(figure, nullptr);
  const auto* image = figure->GetGameObject()->GetComponent<engine::UiImage>();
  ASSERT_TRUE(image && image->Enabled());
  EXPECT_EQ(image->GetSprite(), engine::Resources::Load<engine::Sprite>("Sprites/GameOver/Vex").Get());
  EXPECT_FALSE(game->gameUI->gButtonSkip->ActiveInHierarchy()) << "the lose sequence's skip went with it";
}

TEST_F(CosmeticsEndToEndTest, WithTheIdsClearedTheSongPlaysWithTheStagesLook) {
  GameController* game = EnterSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  const CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  EXPECT_FALSE(cache->dorvin || cache->noteTheme) << "nothing custom to preload";
  EXPECT_EQ(dynamic_cast<CharacterGif*>(game->mapData->myPlayer.Get()), nullptr);
  PlayFromTheKeyboard(*game);
  EXPECT_GT(game->score, 0);
}

}  // namespace
}  // namespace tapline

// From Home with cosmetic items stored in use, a keyboard play of the first free-play song shows them: the
// GIF character in the player's place and the chosen note theme, preloaded behind the loading overlay.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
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
  GameController* EnterSong() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    PlayFirstFreePlaySong();
    for (int frame = 0; frame < 600 && Active() != SceneController::SCENE_GAME; ++frame) {
      Step();
      const SceneLoading* loading = SceneLoading::Existing();
      if (loading && loading->loadingText && loading->loadingText->Text() == "Preload custom skins ...")
        preloadShown_ = true;
    }
    GameController* game = GameController::THIS.Get();
    for (int i = 0;
         game && i < 400 && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
      Step(1, kPlayFrame);
    return game;
  }

  // Twenty seconds from the keyboard (the player's first notes come after the opponent's): each player note
  // near the line gets its lane key.
  void PlayFromTheKeyboard(GameController& game) {
    engine::InputState& input = engine::Input::State();
    const float line = game.perfectArea->Position().y;
    std::set<const BoxBase*> pressed;
    for (int frame = 0; frame < 600; ++frame) {
      for (engine::KeyCode key : kLaneKeys) input.PushKeyUp(key);
      for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()})
        for (const auto& object : pool->InUseList()) {
          const BoxBase* note = object && object->ActiveSelf() ? object->GetComponent<BoxBase>() : nullptr;
          if (!note || note->isOpponent || note->isTouched) continue;
          const float away = note->GetTransform()->Position().y - line;
          if (away < 0.25f && away > -0.25f && pressed.insert(note).second)
            input.PushKeyDown(kLaneKeys[note->lane]);
        }
      Step(1, kPlayFrame);
    }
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

// Every other look at once: the frost bar frames the health, the chalk slate counts in, the neon words
// judge, the gold digits count the combo and the star sparks answer hits.
TEST_F(CosmeticsEndToEndTest, EveryOtherLookInUseIsPreloadedAndTakenByThePlay) {
  engine::Screen::SetResolution(540, 960);
  for (const auto& [key, id] :
       {std::pair{"InUseCharacter", "Vex"}, std::pair{"NOTE-InUseCharacter", "prism-gems"},
        std::pair{"healthbar-InUseCharacter", "frost-bar"},
        std::pair{"countdown-InUseCharacter", "chalk-countdown"},
        std::pair{"combotext-InUseCharacter", "neon-words"},
        std::pair{"combotexteachturn-InUseCharacter", "gold-digits"},
        std::pair{"toucheffect-InUseCharacter", "star-sparks"}})
    engine::PlayerPrefs::SetString(key, id);
  GameController* game = EnterSong();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  const CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  for (const auto* slot : {&cache->healthBar, &cache->countDownStartGame, &cache->comboText,
                           &cache->comboTextEachTurn, &cache->touchEffect})
    EXPECT_TRUE(*slot) << "every slot was preloaded";
  const MapData* map = game->mapData.Get();
  ASSERT_NE(map, nullptr);
  const engine::UiImage* frame = nullptr;
  for (const auto* image : game->healthBar->GetGameObject()->GetComponentsInChildren<engine::UiImage>(true))
    if (image->GetGameObject()->Name() == "Frame") frame = image;
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetSprite(),
            engine::Resources::Load<engine::Sprite>("Sprites/Hud/items/frost-bar/frame").Get());
  ASSERT_TRUE(map->introAsset);
  ASSERT_TRUE(map->textScoreBonusEffect);
  ASSERT_TRUE(map->comboTextEachTurnEffect);
  EXPECT_EQ(map->tapEffect.Get(), cache->touchEffect.Get());
  PlayFromTheKeyboard(*game);
  EXPECT_GT(game->score, 0);
  (void)engine::testing::CaptureFrame(*world_, "cosmetics", "every_other_look");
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

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/custom_list_fixture.h"

namespace tapline {
namespace {

// The player's road: from Home into the mode select, a stage taken in the customisation view after an ad,
// then a free-play song that plays on that stage once; the view is reached from the mode select or from
// the free-play screen's stage button.
class CustomStageRoadTest : public testing::CustomListTest {
 protected:
  static void Press(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->onClick.Invoke();
  }
  static bool HasSprite(const MapData& stage, const std::string& path) {
    const engine::Ref<engine::Sprite> sprite = engine::Resources::Load<engine::Sprite>(path);
    for (const engine::SpriteRenderer* renderer :
         stage.GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      if (sprite && renderer->GetSprite() == sprite.Get()) return true;
    return false;
  }
  // From Home into the mode select, the view found (still hidden).
  void EnterModeSelect() {
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    ASSERT_NO_FATAL_FAILURE(Press("BtnStart"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
    view_ = engine::FindObjectOfType<SelectCharacterViewUI>(true);
    ASSERT_NE(view_, nullptr);
  }
  // On the open map list: "week2_pulse" unlocked by an ad and stored as the map in use.
  void ChooseStageAfterAd() {
    MapSelect& maps = Maps();
    ASSERT_TRUE(maps.GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "default-map");
    ASSERT_NO_FATAL_FAILURE(Click(maps, "week2_pulse"));
    ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
    ASSERT_NO_FATAL_FAILURE(Press("BtnUnlockAds"));
    ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
    Step(3);
    ASSERT_EQ(engine::PlayerPrefs::GetString(kMapKey, ""), "week2_pulse");
  }
  // Plays the first row of the shown free-play list and checks it runs on the chosen stage, once.
  void ExpectFirstRowPlaysOnChosenStage(FreePlayController& freePlay) {
    auto* row = static_cast<SongUI*>(freePlay.listSongController->scroller->CellAtDataIndex(0));
    ASSERT_NE(row, nullptr);
    const std::string songId = row->songID;
    row->GetTransform()
        ->Find("UnlockGroup/BtnPlay")
        ->GetGameObject()
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
    GameController* game = engine::FindObjectOfType<GameController>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 120 && !game->IsLevelLoaded(); ++i) Step();
    ASSERT_TRUE(game->IsLevelLoaded());

    EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, songId) << "the song's own music and chart";
    EXPECT_NE(songId, "week2_pulse");
    EXPECT_TRUE(game->isUseCustomMap);
    ASSERT_NE(game->mapData.Get(), nullptr);
    EXPECT_TRUE(HasSprite(*game->mapData, "Sprites/Stages/week2/sky")) << "on the chosen stage";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kMapKey)) << "the choice served one play";
  }
};

TEST_F(CustomStageRoadTest, AStageChosenInTheMapListServesTheNextFreePlaySongOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  OpenView("Map");
  ASSERT_NO_FATAL_FAILURE(ChooseStageAfterAd());

  // Back to the mode buttons, into free play, and the first row's song.
  ASSERT_NO_FATAL_FAILURE(Press("BtnBack"));
  EXPECT_FALSE(view_->GetGameObject()->ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(Press("BtnFreePlay"));
  Step(2);
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  ExpectFirstRowPlaysOnChosenStage(*freePlay);
}

TEST_F(CustomStageRoadTest, TheFreePlayStageButtonLeadsBackToFreePlayAndItsNextSong) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_NO_FATAL_FAILURE(Press("BtnFreePlay"));
  Step(2);
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_NO_FATAL_FAILURE(Press("BtnListMaps"));
  Step(3);
  EXPECT_FALSE(freePlay->GetGameObject()->ActiveSelf());
  ASSERT_NO_FATAL_FAILURE(ChooseStageAfterAd());

  ASSERT_NO_FATAL_FAILURE(Press("BtnBack"));
  Step(2);
  EXPECT_FALSE(view_->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy()) << "back where the player came from";
  EXPECT_EQ(RememberedSubScreen(), "FreePlay");
  ExpectFirstRowPlaysOnChosenStage(*freePlay);
}

}  // namespace
}  // namespace tapline

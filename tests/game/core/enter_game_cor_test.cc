/*
 * Drives SceneController::EnterGameCor, the coroutine that takes the player from a host screen
 * into a song, and checks what it leaves behind: the active scene, the loading overlay, the
 * progress reports and the stored last level. The fixture opens the host screen and prepares a
 * song and a counting trigger; the tests start the coroutine and step the world while it runs. Its
 * callbacks write into members of the fixture, which show how far an entry got. One test calls the
 * failure popup directly, without an entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

// Stands in for a screen's trigger and counts its calls, so a test can see whether an entry got as
// far as the triggers.
class CountingTrigger : public DoTrigger {
 public:
  void Trigger() override { ++count; }
  int count = 0;
};

// Home with a level controller whose free-play list holds one song.
class EnterGameTest : public testing::SceneSwitchTest {
 protected:
  EnterGameTest() {
    Open(SceneController::SCENE_HOME);
    Step();
    // A host screen without a start-up of its own (Home's would lower the overlay once it preloads), for a
    // named player (a nameless one is asked for a name, which lowers it too).
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
    Open(SceneController::SCENE_LEADERBOARD);
    Step();
    level_ = LevelController::ins.Get();
    song_.id = "enter-test";
    song_.gameType = SongGameType::VANTOR;
    song_.isIncludeInBuild = true;
    level_->gameMode = GameMode::FreePlay;
    // The list gets its own copy of the song, so a later change to song_ would not reach it.
    level_->listSong = {std::make_shared<Song>(song_)};
    // Taken after the leaderboard was opened, so home_ is the leaderboard's controller and not
    // that of the Home scene.
    home_ = Screen();
    trigger_ = engine::GameObject::Create("trigger")->AddComponent<CountingTrigger>();
    home_->listTrigger = {trigger_};
  }

  // Starts an entry with the arguments most tests share. StartCoroutine runs the body up to its
  // first wait before it returns, so effects such as the trigger count can be checked without a
  // step.
  void Enter(const Song& song, bool changeScene = true, bool showAds = false) {
    home_->StartCoroutine(home_->EnterGameCor(
        song, GameMode::FreePlay, DifficultMode::hard, false, false, changeScene, [this] { ++loadedCalls_; },
        showAds, [this](float progress) { progress_.push_back(progress); }));
  }
  // The last level stored for free play serves as the sign of a started level. It is compared by
  // id, so a copy of song_ with the same id counts as well.
  bool LevelStarted() { return PlayerDataStore::GetLastLevel(GameMode::FreePlay) == song_.id; }

  LevelController* level_ = nullptr;
  SceneController* home_ = nullptr;
  Song song_;
  engine::Ref<CountingTrigger> trigger_;
  int loadedCalls_ = 0;
  std::vector<float> progress_;
};

TEST_F(EnterGameTest, SongInTheBuildEndsInTheGameSceneOfTheMode) {
  Enter(song_);
  EXPECT_EQ(trigger_->count, 1);
  // This entry's callback adds 100 where the first one adds 1. The total of 1 checked below thus
  // shows that only the first entry finished; had both done so, it would be 101.
  home_->StartCoroutine(home_->EnterGameCor(song_, GameMode::FreePlay, DifficultMode::easy, false, false,
                                            true, [this] { loadedCalls_ += 100; }, false, {}));
  EXPECT_EQ(trigger_->count, 1) << "a second entry on the same screen ends before any trigger";

  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 60), 0);
  // A song in the build needs no download, so the only report is the final 1.
  EXPECT_EQ(progress_, std::vector<float>{1});
  EXPECT_EQ(loadedCalls_, 1);
  EXPECT_TRUE(LevelStarted());
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  EXPECT_TRUE(OverlayShowing()) << "the game scene lowers it when ready; the placeholder does once started";
}

TEST_F(EnterGameTest, ShownAdHoldsTheLevelStartUntilItCloses) {
  Step(2);  // Home's start-up loads are answered: no fill
  ads_->SetFill(true);
  // A showing with nothing to show asks for the next ad.
  AdsManager::Instance()->ShowAdsAndLoading(true, {}, {});
  Step(2);
  // Without a ready ad the entry would have nothing to wait for, and the checks below would say
  // nothing about holding the start.
  ASSERT_TRUE(AdsManager::Instance()->IsInterstitialReady());
  Enter(song_, true, true);
  // Sixty steps are as many as the test without an ad allows for reaching the game scene, so a
  // level that has not started by now is being held by the open ad.
  Step(60);
  ASSERT_EQ(ads_->Shown().size(), 1u);
  EXPECT_FALSE(LevelStarted());
  EXPECT_EQ(Active(), SceneController::SCENE_LEADERBOARD);

  // Raising the closed event is what releases the waiting entry.
  ads_->Shown()[0]->closed.Raise();
  EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME, 10), 0);
  EXPECT_TRUE(LevelStarted());
}

TEST_F(EnterGameTest, WithoutSceneChangeTheLevelStartsAndTheOverlayStays) {
  // Without a scene change the level still starts and the loaded callback still runs, but the host
  // screen stays active and the overlay is left for the caller to deal with.
  Enter(song_, false);
  Step(30);
  EXPECT_TRUE(LevelStarted());
  EXPECT_EQ(loadedCalls_, 1);
  EXPECT_EQ(Active(), SceneController::SCENE_LEADERBOARD);
  EXPECT_TRUE(OverlayShowing());
  EXPECT_FALSE(home_->IsChangingScene()) << "the caller may enter again";
}

TEST_F(EnterGameTest, FailedDownloadEndsTheOverlayAndShowsThePopup) {
  // The popup prints this stored country as its "cId" line, checked below.
  engine::PlayerPrefs::SetString("country_code", "VN");
  Song remote = song_;
  remote.isIncludeInBuild = false;  // and no address to fetch it from
  Enter(remote);
  Step(60);

  EXPECT_FALSE(OverlayShowing());
  EXPECT_EQ(loadedCalls_, 0);
  EXPECT_FALSE(LevelStarted());
  EXPECT_EQ(Active(), SceneController::SCENE_LEADERBOARD);
  ASSERT_FALSE(progress_.empty());
  // The last report is 1 after a failure too, so it means that loading has ended, not that it
  // succeeded. The loaded callback, which has not run, makes the difference.
  EXPECT_EQ(progress_.back(), 1.0f);

  CommonPopup* popup = CommonPopup::ins();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->container->ActiveSelf());
  const std::string message = popup->messageText->Text();
  // Position 0 means the message begins with this text. The id that follows it is not compared.
  EXPECT_EQ(message.find("<color=#f54900>gId: "), 0u);
  EXPECT_NE(message.find("\nsId: enter-test\ncId: VN</color>\n\n"), std::string::npos);
  EXPECT_NE(message.find("Download song fail"), std::string::npos);
  EXPECT_EQ(popup->button1Text->Text(), "OK");

  bool reported = false;
  // The defaults given to value() let events without a name or value pass as non-matches.
  for (const auto& event : analytics_->Events())
    if (event.value("name", "") == "DownloadSongFail:enter-test" && event.value("value", 0.0) == 1.0)
      reported = true;
  EXPECT_TRUE(reported);

  std::vector<std::string> opened;
  // Replaces the launching of a program: the last argument, which is the address, is recorded and
  // no browser opens.
  engine::Services::Urls().SetSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return engine::OkStatus();
  });
  popup->OnClickButton2();
  popup->OnClickButton3();
  EXPECT_EQ(opened, (std::vector<std::string>{GameConfig::DISCORD_URL, GameConfig::GUIDE_USE_VPN_URL}))
      << "the support and help pages are on the deployment's allowed hosts";

  popup->OnClickButton1();
  Step();
  EXPECT_FALSE(popup->container->ActiveSelf());
  EXPECT_EQ(Active(), SceneController::SCENE_HOME) << "the first button goes home";
}

TEST_F(EnterGameTest, PopupHeadHasNoCountryLineWithoutACountry) {
  SceneController::DownloadSongFailPopup("s1");
  const std::string message = CommonPopup::ins()->messageText->Text();
  // With no country the colour tag closes directly after the song id, so the line is left out and
  // not printed empty.
  EXPECT_NE(message.find("\nsId: s1</color>\n\n"), std::string::npos);
  EXPECT_EQ(message.find("cId"), std::string::npos);
}

TEST_F(EnterGameTest, ADownloadThatOutlivesItsEntryStillReportsProgressSafely) {
  // The test server speaks plain HTTP on the loopback interface, which the network system has to
  // be told to accept.
  world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  // The request handler uses the gate by reference. Declaring it before the server makes it
  // outlive the server, since locals are destroyed in reverse order.
  engine::testing::TestGate answer;
  engine::testing::HttpTestServer server;
  server.Get("/maps/slow-hard", [&](const httplib::Request&, httplib::Response& response) {
    answer.Wait();
    response.set_content("stage bundle bytes", "application/octet-stream");
  });
  ASSERT_TRUE(server.Start());
  Song remote = song_;
  remote.id = "slow";
  remote.isIncludeInBuild = false;
  // Entry 2 is the address that a download at hard difficulty uses.
  remote.songUrlCollection().SongUrls()[2].assetUrl = server.Url("/maps/slow-hard");
  // The data folder outlives the test: a copy cached by an earlier run would skip the download.
  std::filesystem::remove(remote.GetCachedAssetPath(DifficultMode::hard));

  engine::RoutineHandle entry = home_->StartCoroutine(
      home_->EnterGameCor(remote, GameMode::FreePlay, DifficultMode::hard, false, false, true, {}, false,
                          [this](float progress) { progress_.push_back(progress); }));
  // The entry may be stopped only once the request has reached the server; stopped earlier, there
  // might be no download left to outlive it.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !server.Seen().empty(); }));
  home_->StopCoroutine(entry);
  // The gate opens after the stop, so the answer is sure to arrive when the coroutine that asked
  // for it is gone.
  answer.Open();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
    return !progress_.empty() && progress_.back() == 1;
  })) << "the download goes on and reports through its own copy of the callback";
}

}  // namespace
}  // namespace tapline

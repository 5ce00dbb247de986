/*
 * Tests the song option popup from its showing to the start or download it leads to, with a local
 * HTTP server providing the song bundle. Show comes first in the popup tests: it sets the song and
 * mode and puts the options back to their defaults. Changed options then decide between the plain
 * and the ad play button, and playing hands them to the shared level controller and raises the
 * loading overlay. Unlocks and watched ads are read back from the player data store, and the
 * outcome of downloads from toasts, buttons and the requests the server saw.
 */
#include "game/menus/browse/options/song_option_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/progression/ad_claims.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/song_option_popup_content.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/downloads/stage_server_fixture.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

using testing::ConfigOverride;
using testing::ToastTexts;

// The composed popup on Home (the level controller and its catalogue), options locked by default, with a
// download queue and a stage server for a song outside the build.
class SongOptionPopupTest : public testing::SceneSwitchTest {
 protected:
  SongOptionPopupTest() : locked_(GameConfig::UNLOCK_CUSTOM_SONG_OPTION_DEFAULT, 0) {
    engine::PlayerPrefs::DeleteAll();
    // Set before Home opens, so that files written from then on land in the temporary folder.
    engine::DataFolder::SetRoot(folder_.Path());
    // The one path with a handler; the failed-fetch test relies on its other path having none.
    server_.Get("/maps/offline-normal", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(testing::StageBundle("offline-normal"), "application/octet-stream");
    });
    // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
    EXPECT_TRUE(server_.Start());
    Open(SceneController::SCENE_HOME);
    Step(3);
    // The test server is reached over plain HTTP on the loopback address, which has to be allowed
    // for the downloads below.
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    popup_ = ComposeSongOptionPopup(MakeScreenCanvas("Canvas", 0)->GetTransform());
    // The catalogue's own song, available once Home has its level controller; a test that changes
    // its data copies it first.
    inBuild_ = LevelController::ins->GetSong("week1_dawn");
  }
  ~SongOptionPopupTest() override {
    // This body runs before the members are destroyed, so the server stops and the data root moves
    // away while the temporary folder still exists.
    server_.Stop();
    engine::DataFolder::SetRoot({});
  }

  // A song outside the build whose NORMAL bundle lies at `path` of the server.
  SongPtr Offline(const std::string& path) {
    auto song = std::make_shared<Song>(testing::FixtureSong("offline", "week1"));
    song->isIncludeInBuild = false;
    // Index 1 is the NORMAL bundle, matching the difficulty the popup resets to when shown.
    song->songUrlCollection().SongUrls()[1].assetUrl = server_.Url(path);
    return song;
  }
  // Downloads the song's bundle as a first offline download would.
  void Download(const Song& song) {
    // The callback sets the flag on success and failure alike, so the wait ends either way and the
    // second assertion tells which it was.
    bool done = false;
    popup_->StartCoroutine(
        AssetDeliveryDownload::Instance()->DownloadBundle(song, false, nullptr, [&](bool) { done = true; }));
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return done; }));
    ASSERT_TRUE(AssetDeliveryDownload::IsDownloaded(song));
  }

  bool Shown(const engine::Ref<engine::GameObject>& object) const { return object->ActiveSelf(); }
  bool AdButton() const {
    // Two equal flags mean both buttons or neither, which fails here whichever test asked.
    EXPECT_NE(Shown(popup_->buttonPlay), Shown(popup_->buttonPlayByAds)) << "exactly one play button";
    return Shown(popup_->buttonPlayByAds);
  }
  bool DownloadShown() const { return popup_->downloadButton->GetGameObject()->ActiveSelf(); }

  ConfigOverride<int> locked_;
  engine::testing::TempFolder folder_;
  engine::testing::HttpTestServer server_;
  SongOptionPopup* popup_ = nullptr;
  SongPtr inBuild_;
};

// Runs the ten changes twice, locked and then unlocked. Each case starts with a fresh Show, so
// options changed by one do not reach the next.
TEST_F(SongOptionPopupTest, AChangedOptionNeedsAnAdWhileTheSongsOptionsAreLocked) {
  ASSERT_NE(inBuild_, nullptr);
  struct Case {
    const char* name;
    std::function<void(SongOptionPopup&)> change;
    bool custom;
  };
  // What counts is a difference from the defaults, not a touch: going to character 2 and back
  // leaves nothing custom. A start time of "0" is custom because the field is set, while "-" is
  // read as an empty field.
  const std::vector<Case> cases = {
      {"defaults", [](SongOptionPopup&) {}, false},
      {"character 2", [](SongOptionPopup& p) { p.OnSelectCharacter2(); }, true},
      {"character 2 and back",
       [](SongOptionPopup& p) {
         p.OnSelectCharacter2();
         p.OnSelectCharacter1();
       },
       false},
      {"note up", [](SongOptionPopup& p) { p.OnSelectNoteUp(); }, true},
      {"bot play", [](SongOptionPopup& p) { p.OnSelectBotPlay(); }, true},
      {"hard", [](SongOptionPopup& p) { p.selectMode->NextMode(); }, true},
      {"start 0", [](SongOptionPopup& p) { p.startTime->SetText("0"); }, true},
      {"end 95", [](SongOptionPopup& p) { p.endTime->SetText("95"); }, true},
      {"start -", [](SongOptionPopup& p) { p.startTime->SetText("-"); }, false},
      {"reset",
       [](SongOptionPopup& p) {
         p.OnSelectNoteUp();
         p.startTime->SetText("3");
         p.OnResetAll();
       },
       false},
  };
  for (const bool unlocked : {false, true}) {
    // Stored for free play, the mode the popup is shown in below; the first round writes 0
    // explicitly.
    PlayerDataStore::SetSongOptionUnlocked(GameMode::FreePlay, inBuild_->id, unlocked ? 1 : 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (unlocked ? " unlocked" : " locked"));
      popup_->Show(inBuild_, GameMode::FreePlay);
      c.change(*popup_);
      // For "hard", locked gives the ad button and the guide line, unlocked gives the plain button
      // and an empty line. "defaults" gives the plain button in both rounds.
      const bool ad = c.custom && !unlocked;
      EXPECT_EQ(AdButton(), ad);
      EXPECT_EQ(popup_->guideText->Text(), ad ? "Watch an ads to unlock all feature" : "");
    }
  }
}

// Changes options away from their defaults, then shows the popup again and expects none of the
// changes to remain.
TEST_F(SongOptionPopupTest, ShowingPutsEveryOptionAndTheGamesDifficultyBackToTheDefaults) {
  popup_->Show(inBuild_, GameMode::FreePlay);
  popup_->OnSelectCharacter2();
  popup_->OnSelectNoteUp();
  popup_->OnSelectBotPlay();
  popup_->selectMode->NextMode();
  popup_->startTime->SetText("12");
  // Makes sure the step from normal to hard reached the shared controller; otherwise the check for
  // normal after the second showing would prove nothing.
  ASSERT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::hard);
  popup_->Hide();
  EXPECT_FALSE(Shown(popup_->container));

  popup_->Show(inBuild_, GameMode::FreePlay);
  EXPECT_TRUE(Shown(popup_->container));
  EXPECT_FALSE(popup_->swapCharacter);
  EXPECT_FALSE(popup_->noteUp);
  EXPECT_FALSE(popup_->botPlay);
  EXPECT_TRUE(popup_->character1Enable->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(popup_->character2Enable->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Shown(popup_->noteDownEnable));
  EXPECT_FALSE(Shown(popup_->noteUpEnable));
  EXPECT_FALSE(Shown(popup_->botPlayEnable));
  EXPECT_EQ(popup_->selectMode->currentDifficultMode, DifficultMode::normal);
  EXPECT_EQ(LevelController::ins->gameDifficultMode, DifficultMode::normal) << "the game's difficulty too";
  EXPECT_EQ(popup_->startTime->Text(), "");
  EXPECT_FALSE(AdButton());
}

// The time fields take digits; whatever else reaches them is read without throwing: text that is no whole
// number counts as empty, a number is clamped, and the field holds at most five characters.
TEST_F(SongOptionPopupTest, TimeFieldsReadWholeSecondsAndCountOtherTextAsEmpty) {
  // The two results are independent: "0" and "-" both give 0 seconds, but only the first counts as
  // set. That separates a chosen time of 0 from no choice.
  struct Case {
    const char* text;
    int seconds;
    bool set;
  };
  // The 20-digit number is larger than a signed 64-bit integer can hold, yet it must come out as
  // the maximum instead of overflowing or throwing. "-7" is a whole number, so it counts as set
  // and is clamped up to 0.
  for (const Case& c : {Case{"", 0, false}, Case{"0", 0, true}, Case{"-", 0, false}, Case{"1e3", 0, false},
                        Case{"12.5", 0, false}, Case{"-7", 0, true}, Case{"42", 42, true},
                        Case{"12345678901234567890", SongOptionPopup::kMaxTimeSeconds, true}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SongOptionPopup::TimeFieldSeconds(c.text), c.seconds);
    EXPECT_EQ(SongOptionPopup::IsTimeFieldSet(c.text), c.set);
  }
  popup_->Show(inBuild_, GameMode::FreePlay);
  // The field filters text before it is parsed. "1e3" loses its letter and stays as 13, whereas
  // the parser given "1e3" directly counts it as empty.
  popup_->startTime->SetText("12345678901234567890");
  EXPECT_EQ(popup_->startTime->Text(), "12345");
  popup_->endTime->SetText("1e3");
  EXPECT_EQ(popup_->endTime->Text(), "13") << "letters do not get in";
}

// Plays in story mode with note up, a valid start time and an unreadable end time, and checks what
// each becomes in the level controller.
TEST_F(SongOptionPopupTest, PlayHandsTheOptionsToTheLevelSelectionAndOnlyFreePlayTurnsNoteUp) {
  // Unlocked for story mode, so the changed options can be played without an ad.
  PlayerDataStore::SetSongOptionUnlocked(GameMode::StoryMode, inBuild_->id, 1);
  popup_->Show(inBuild_, GameMode::StoryMode);
  popup_->OnSelectNoteUp();
  EXPECT_FALSE(AdButton()) << "unlocked in story mode";
  popup_->startTime->SetText("30");
  // Puts the text in without the change callback, so it is still "-" when Play reads the field.
  popup_->endTime->SetTextWithoutNotify("-");
  // Capturing starts right before Play, so the logged error comes from that call and not from
  // filling the field.
  engine::LogCapture log;
  popup_->Play();
  EXPECT_TRUE(log.Contains("The end time \"-\" is no whole number", engine::LogLevel::kError));
  LevelController& level = *LevelController::ins;
  EXPECT_EQ(level.gameMode, GameMode::StoryMode) << "note up changes only free play";
  EXPECT_TRUE(level.isCustomSong) << "yet counts as a changed option";
  EXPECT_FALSE(level.isBotPlay);
  EXPECT_EQ(level.startTimeCustom, 30);
  // The unreadable end time falls back to 0 and does not stop the song from starting.
  EXPECT_EQ(level.endTimeCustom, 0);
  EXPECT_TRUE(OverlayShowing());
  // StepUntilScene has to give a positive result within its 120 frames, which shows that the
  // overlay leads on to the game scene.
  EXPECT_EQ(StepUntilScene(LevelController::GetSceneGameName(), 120) > 0, true);
}

// The ad button with no ad ready: the player gets a toast, and neither the unlock, the ad count
// nor the loading changes.
TEST_F(SongOptionPopupTest, WithoutAnAdNothingIsUnlockedNorStarted) {
  popup_->Show(inBuild_, GameMode::FreePlay);
  popup_->OnSelectBotPlay();
  ASSERT_TRUE(AdButton());
  popup_->PlayWithAds();  // no ad to show
  EXPECT_EQ(ToastTexts(),
            std::vector<std::string>{"No ads or network is not available, please try again later"});
  EXPECT_FALSE(PlayerDataStore::IsSongOptionUnlocked(GameMode::FreePlay, inBuild_->id));
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, inBuild_->id), 0);
  EXPECT_FALSE(OverlayShowing()) << "nothing starts";
}

// A watched ad does three things at once: it is counted, it unlocks the song's options for the
// mode, and it starts the song with the options chosen.
TEST_F(SongOptionPopupTest, ARewardUnlocksTheSongsOptionsInThatModeOnly) {
  popup_->Show(inBuild_, GameMode::FreePlay);
  popup_->OnSelectBotPlay();
  popup_->OnSelectCharacter2();
  ASSERT_TRUE(AdButton());
  // The ad has to be ready before PlayWithAds asks for it; the test above shows what happens
  // without one.
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  popup_->PlayWithAds();
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::FreePlay, inBuild_->id), 1);
  EXPECT_TRUE(PlayerDataStore::IsSongOptionUnlocked(GameMode::FreePlay, inBuild_->id));
  EXPECT_TRUE(LevelController::ins->isBotPlay);
  EXPECT_TRUE(LevelController::ins->isSwapCharacter);
  EXPECT_TRUE(LevelController::ins->isCustomSong);
  EXPECT_TRUE(OverlayShowing()) << "the reward plays the song";

  // Showing resets the options, so bot play is chosen again to prove that a changed option no
  // longer needs an ad.
  popup_->Show(inBuild_, GameMode::FreePlay);
  popup_->OnSelectBotPlay();
  EXPECT_FALSE(AdButton());
  // Same song, other mode: the unlock and the ad count are both kept per mode as well as per song.
  popup_->Show(inBuild_, GameMode::StoryMode);
  popup_->OnSelectBotPlay();
  EXPECT_TRUE(AdButton()) << "still locked in another mode";
  EXPECT_EQ(PlayerDataStore::GetSongAdsWatched(GameMode::StoryMode, inBuild_->id), 0);
}

// Walks one popup through three states: a song in the build shows neither button, one not yet
// downloaded shows the download, and a downloaded one shows the fetch anew.
TEST_F(SongOptionPopupTest, TheDownloadButtonsFollowTheSongsDataOnTheDevice) {
  popup_->Show(inBuild_, GameMode::FreePlay);
  EXPECT_FALSE(DownloadShown());
  EXPECT_FALSE(Shown(popup_->redownloadButton));

  const SongPtr offline = Offline("/maps/offline-normal");
  popup_->Show(offline, GameMode::FreePlay);
  EXPECT_TRUE(DownloadShown());
  EXPECT_FALSE(Shown(popup_->downloadButton->iconLoading));
  EXPECT_FALSE(Shown(popup_->redownloadButton));

  ASSERT_NO_FATAL_FAILURE(Download(*offline));
  popup_->Show(offline, GameMode::FreePlay);
  EXPECT_FALSE(DownloadShown());
  EXPECT_TRUE(Shown(popup_->redownloadButton)) << "downloaded: only the fetch anew";

  popup_->ReDownloadSong();
  // The toast marks the end of the fetch; the download button cannot, as it is already hidden when
  // the fetch starts.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !ToastTexts().empty(); }));
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Downloaded successfully"});
  EXPECT_FALSE(DownloadShown());
  EXPECT_FALSE(Shown(popup_->redownloadButton)) << "both hidden until the next showing";
  // One request from the first download and one from the fetch anew, so the second really went to
  // the server instead of reusing the stored data.
  EXPECT_EQ(server_.SeenAt("/maps/offline-normal").size(), 2u);
}

// A failed fetch anew keeps the data the player had: the song stays downloaded, the player hears of it,
// and the buttons show the song as it is.
TEST_F(SongOptionPopupTest, AFailedFetchAnewKeepsTheSongsDataAndSaysSo) {
  const SongPtr offline = Offline("/maps/offline-normal");
  ASSERT_NO_FATAL_FAILURE(Download(*offline));
  // Changed after the first download succeeded, so just the fetch anew meets the path without a
  // handler.
  offline->songUrlCollection().SongUrls()[1].assetUrl = server_.Url("/maps/gone");
  popup_->Show(offline, GameMode::FreePlay);
  // Hidden by hand, so that finding it shown afterwards proves the buttons were refreshed and not
  // merely left alone.
  popup_->redownloadButton->SetActive(false);
  popup_->ReDownloadSong();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !ToastTexts().empty(); }));
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Download failed"});
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(*offline));
  EXPECT_TRUE(Shown(popup_->redownloadButton)) << "refreshed";
  EXPECT_FALSE(DownloadShown());
}

// The download asks first; "Yes" shows a rewarded ad, whose reward downloads the song and whose skip only
// says so.
TEST_F(SongOptionPopupTest, TheDownloadAsksThenARewardedAdPaysForIt) {
  const SongPtr offline = Offline("/maps/offline-normal");
  popup_->Show(offline, GameMode::FreePlay);
  ASSERT_TRUE(DownloadShown());
  // An ASSERT inside the lambda leaves just the lambda, hence the ASSERT_NO_FATAL_FAILURE around
  // each call.
  const auto ask = [&] {
    popup_->DownloadSong();
    CommonPopup* dialog = CommonPopup::ins();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->Text(), "DOWNLOAD SONG");
    EXPECT_EQ(dialog->button1Text->Text(), "Yes");
    EXPECT_EQ(dialog->button2Text->Text(), "No");
    dialog->OnClickButton1();
    EXPECT_FALSE(dialog->container->ActiveSelf()) << "Yes closes the question";
  };
  // Each round readies its own ad before the question, because "Yes" goes straight on to showing
  // it.
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_NO_FATAL_FAILURE(ask());
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(false));
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"This ad is skipped"});
  // The skipped ad must not have caused a request, not even one whose result was thrown away.
  EXPECT_TRUE(server_.SeenAt("/maps/offline-normal").empty());

  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_NO_FATAL_FAILURE(ask());
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !DownloadShown(); }));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(*offline));
  // Looks at the last toast, since the one about the skipped ad may still be listed before it.
  EXPECT_EQ(ToastTexts().back(), "Downloaded successfully");
}

// A download an ad paid for, which a kill cut off: the next start settles the ad's claim, and the download
// then starts without the question or another ad.
TEST_F(SongOptionPopupTest, ADownloadPaidForByAnAdStartsAgainWithoutAnother) {
  const SongPtr offline = Offline("/maps/offline-normal");
  // Grants the claim directly, which gives the state after a restart without having to play an ad
  // and cut the download off.
  ASSERT_TRUE(AdClaims::Grant(AdClaims::SongDownload(offline->id)));
  popup_->Show(offline, GameMode::FreePlay);
  ASSERT_TRUE(DownloadShown());
  // The count is compared before and after instead of with zero, so ads shown earlier do not
  // matter.
  const size_t adsBefore = ads_->Shown().size();
  popup_->DownloadSong();
  // Passes both when no dialog was ever created and when one exists but is closed.
  EXPECT_FALSE(CommonPopup::ins() && CommonPopup::ins()->container->ActiveSelf()) << "no question";
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !DownloadShown(); }));
  EXPECT_EQ(ads_->Shown().size(), adsBefore) << "no other ad";
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(*offline));
}

TEST_F(SongOptionPopupTest, StoryModeOpensTheModeSelectOnTheSongsWeek) {
  // A copy, so changing the week does not alter the catalogue's song.
  auto song = std::make_shared<Song>(*inBuild_);
  song->week = 2;
  popup_->Show(song, GameMode::FreePlay);
  popup_->OpenStoryMode();
  EXPECT_TRUE(OverlayShowing());
  EXPECT_EQ(LevelController::ins->currentWeek, 2);
  // The sub-scene is handed over in the prefs under the scene's name followed by "subScene", while
  // the week travels in the level controller; both are in place before the scene changes.
  EXPECT_EQ(engine::PlayerPrefs::GetString(SceneController::SCENE_MODE_SELECT() + "subScene"), "StoryMode");
  EXPECT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 120), 0);
}

}  // namespace
}  // namespace tapline

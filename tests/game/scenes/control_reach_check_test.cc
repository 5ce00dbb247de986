// Every screen and popup of the game as a new player gets it: opened by taps from a fresh data folder with
// the shipped settings, the desktop's test ad network filling its bottom strip, on the game's window and
// four other shapes (a small and a large 16:9 among them). Every control a player may use (active, shown,
// interactable) must lie whole on the screen, uncut by any mask but a scrolling view's, take a tap at the
// centre of what shows of it and near its top and bottom through every canvas and overlay, and keep its
// labels whole inside it; a popup or sub-screen must cover and block every control behind it. A screen added
// to the game is added to kScreens. The boards and the served web game are opened against the reference
// server on its own seed (a child process on a free port), their lists filled as other players' games would
// fill them. Captures go to "<test temp folder>/control_reach/".
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/services/ad_panel.h"
#include "engine/services/desktop_web_view.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "engine/services/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/downloads/image_loader.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/home/character_select_cell.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/shooting/weapon_select.h"
#include "game/modes/loop/loop_banner_list_screen.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "game/net/application_client.h"
#include "game/ranking/player_pp_system.h"
#include "game/scenes/battle_scene_content.h"
#include "game/scenes/character_builder_scene_content.h"
#include "game/scenes/loop_scene_content.h"
#include "game/scenes/maker_scene_content.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/reference_server.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class ControlReachCheck;

// How a player opens a screen, from a fresh start; returns the object the screen or popup lives under,
// or null for the whole scene (a scene of its own, nothing over it).
using Opener = std::function<engine::GameObject*(ControlReachCheck&)>;

struct ScreenRow {
  const char* name;
  Opener open;
  // Opened against the reference server, the game started on its settings.
  bool server = false;
};

struct Shape {
  const char* name;
  int width, height;
};

// How far in from the top and bottom of a control's visible part the edge taps go, as a share of its
// height; how many pixels a mask may take off a control before it counts as cut.
constexpr float kEdgeInset = 0.15f;
constexpr float kCutSlack = 2;

constexpr Shape kShapes[] = {{"window_540x960", 540, 960},
                             {"r9x16", 720, 1280},
                             {"r9x19_5", 720, 1560},
                             {"r16x9", 1280, 720},
                             {"r16x9_960x540", 960, 540}};

// What the check found wrong with one screen.
struct Findings {
  int controls = 0;
  std::vector<std::string> covered, offScreen, labels, exposed;
};

class ControlReachCheck : public MenuTapTest,
                          public ::testing::WithParamInterface<std::tuple<ScreenRow, Shape>> {
 protected:
  ControlReachCheck() {
    UseRatio({std::get<1>(GetParam()).name, std::get<1>(GetParam()).width, std::get<1>(GetParam()).height});
    // The desktop's test network as the game ships it: every load fills, the banner is its strip.
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>());
  }

 public:
  // Home as a new player's second start finds it (the first start's intro seen), the strip up.
  void OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
    WaitForTheStrip();
  }
  void WaitForTheStrip() {
    const auto up = [] {
      AdPanelView* overlay = AdPanelView::Instance();
      return overlay && overlay->bannerStrip && overlay->bannerStrip->ActiveInHierarchy();
    };
    if (!StepUntilReady(up, 60, std::chrono::seconds(10))) ADD_FAILURE() << "the banner strip never shows";
    Step(2);
  }
  // Home's coin offer, its panel counting down to its ad.
  engine::GameObject* FreeCoinsPanel() {
    OpenHome();
    AdsManager* ads = AdsManager::Instance();
    EXPECT_TRUE(StepUntil([ads] { return ads->IsRewardedInterstitialAdReady(); }, 2));
    EXPECT_TRUE(Tap("BtnFreeCoins"));
    Step(2);
    return engine::GameObject::Find("FreeCoinsPanel");
  }
  engine::GameObject* ModeSelect() {
    TapIntoModeSelect();
    WaitForTheStrip();
    return nullptr;
  }
  // The mode select, then its button `name`; the screen it opens lives under `root` (found by name).
  engine::GameObject* FromModeSelect(const char* button, const char* root) {
    ModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    EXPECT_TRUE(Tap(button));
    Step(3);
    StepUntilOverlayGone();
    Step(10);
    return root ? engine::GameObject::Find(root) : nullptr;
  }
  // The mode select's button into a scene of its own.
  engine::GameObject* SceneFromModeSelect(const char* button, const std::string& scene) {
    ModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    EXPECT_TRUE(Tap(button));
    EXPECT_GT(StepUntilScene(scene, 240), 0) << scene;
    Step(3);
    StepUntilOverlayGone();
    WaitForTheStrip();
    return nullptr;
  }
  FreePlayController* FreePlay() {
    ModeSelect();
    if (::testing::Test::HasFatalFailure() || !Tap("BtnFreePlay")) return nullptr;
    Step(3);
    StepUntilOverlayGone();
    Step(10);
    return engine::FindObjectOfType<FreePlayController>();
  }
  engine::GameObject* SongOptionPopupOfFirstRow() {
    FreePlayController* freePlay = FreePlay();
    if (!freePlay) return nullptr;
    for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells()) {
      auto* row = static_cast<SongUI*>(cell);
      if (row->song && row->songOption && row->songOption->ActiveSelf()) {
        EXPECT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "BtnSongOption"));
        Step(5);
        SongOptionPopup* popup = SongOptionPopup::ins.Get();
        return popup ? popup->container.Get() : nullptr;
      }
    }
    ADD_FAILURE() << "no row with a song option button";
    return nullptr;
  }
  engine::GameObject* ItemStore() {
    FreePlayController* freePlay = FreePlay();
    if (!freePlay) return nullptr;
    EXPECT_TRUE(
        engine::testing::Tap(*world_, *freePlay->GetGameObject(), "ItemPanel/BoostItems/BtnBoostGhostTap"));
    Step(5);
    engine::Transform* store = freePlay->GetTransform()->Find("BuyItemStorePopup");
    return store ? store->GetGameObject() : nullptr;
  }
  // The story screen, with the mode select's difficulty row that stays over it.
  engine::GameObject* Story() {
    engine::GameObject* story = FromModeSelect("BtnStoryMode", "StoryMode");
    alsoChecked_ = engine::GameObject::Find("SelectMode");
    return story;
  }
  // The event's scene from its tile, which shows while the local banners are off.
  engine::GameObject* Event() {
    localBannersOff_.emplace(GameConfig::LOCAL_ADS_BANNER_ENABLE, 0);
    return SceneFromModeSelect("BtnRegularEvent", SceneController::SCENE_EVENT_REGULAR);
  }
  engine::GameObject* Builder() {
    SceneFromModeSelect("BtnMaker", kCharacterMakerScene);
    if (::testing::Test::HasFailure()) return nullptr;
    EXPECT_TRUE(Tap("BtnBuilder"));
    EXPECT_GT(StepUntilScene(kCharacterBuilderScene, 240), 0);
    Step(3);
    StepUntilOverlayGone();
    WaitForTheStrip();
    return nullptr;
  }
  // The result of a won free-play song, with its leaderboard, the reward's popup closed by its OK.
  engine::GameObject* Result(int song = 0) {
    OpenWonResult(song);
    StepUntilOverlayGone();
    WaitForTheStrip();
    for (const char* name : {"RewardReceivedPopup", "RewardReceivedLandscapePopup"}) {
      engine::GameObject* reward = engine::GameObject::Find(name);
      if (!reward) continue;
      for (engine::Button* button : reward->GetComponentsInChildren<engine::Button>()) {
        if (button->GetGameObject()->Name() == "BtnClose") {
          EXPECT_TRUE(Tap(button->GetGameObject()));
        }
      }
      Step(30);
    }
    return nullptr;
  }
  // A song's play scene from its free-play row, the list jumped to it; the scene as its first seconds show.
  engine::GameObject* PlayFromFreePlay(std::string_view songId) {
    FreePlayController* freePlay = FreePlay();
    if (!freePlay) return nullptr;
    ListSongController& list = *freePlay->listSongController;
    for (int index = 0; index < list.scroller->NumberOfCells(); ++index) {
      list.scroller->JumpToDataIndex(index);
      Step(2);
      if (auto* row = static_cast<SongUI*>(list.scroller->CellAtDataIndex(index));
          row && row->songID == songId)
        return PlayRowOf(*row, SceneController::SCENE_GAME_CONTAINER);
    }
    ADD_FAILURE() << songId << " is not listed";
    return nullptr;
  }
  // The row's play tapped, into the scene it leads to.
  engine::GameObject* PlayRowOf(SongUI& row, const std::string& scene) {
    EXPECT_TRUE(engine::testing::Tap(*world_, *row.GetGameObject(), "UnlockGroup/BtnPlay"));
    return InScene(scene);
  }
  // The play scene `scene` once it shows; a stage dialogue up is checked as a popup over it, which takes
  // every tap but the skip button's.
  engine::GameObject* InScene(const std::string& scene) {
    EXPECT_GT(StepUntilScene(scene, 240), 0) << scene;
    StepUntilOverlayGone();
    Step(60);
    for (Dialog* dialog : engine::FindObjectsOfType<Dialog>())
      if (dialog->GetGameObject()->ActiveInHierarchy()) {
        alsoChecked_ = engine::GameObject::Find("SkipCanvas");
        return dialog->GetGameObject();
      }
    return nullptr;
  }
  // The mode select of a player who has cleared the first week, which opens the locked modes.
  void ModeSelectPastTheFirstWeek() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController::ins->UnlockWeek(LevelController::ins->weeksInfo[1].week, GameMode::StoryMode);
    LeaveHomeForModeSelect();
    StepUntilOverlayGone();
    WaitForTheStrip();
  }
  // The song list of a mode the first week opens, by its mode select button.
  FreePlayController* ModeList(const char* button) {
    ModeSelectPastTheFirstWeek();
    if (::testing::Test::HasFatalFailure() || !Tap(button)) return nullptr;
    Step(3);
    StepUntilOverlayGone();
    Step(10);
    return engine::FindObjectOfType<FreePlayController>();
  }
  // The first row in view whose play button shows, of the mode list of `button`, played into `scene`.
  engine::GameObject* PlayFromModeList(const char* button, const std::string& scene) {
    FreePlayController* list = ModeList(button);
    if (!list) return nullptr;
    for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells()) {
      auto* row = dynamic_cast<SongUI*>(cell);
      engine::Transform* play = row ? row->GetTransform()->Find("UnlockGroup/BtnPlay") : nullptr;
      if (play && play->GetGameObject()->ActiveInHierarchy()) return PlayRowOf(*row, scene);
    }
    ADD_FAILURE() << "no row to play";
    return nullptr;
  }
  // The shooter list's gun chooser and, from it, the weapon panel.
  engine::GameObject* Weapons() {
    if (!ModeList("BtnShooterMode") || !Tap("BtnGuns")) return nullptr;
    Step(10);
    if (!Tap("BtnWeapons")) return nullptr;
    Step(10);
    auto* panel = engine::FindObjectOfType<WeaponSelect>();
    return panel ? panel->GetGameObject() : nullptr;
  }
  // The maker's making panel from its main panel's Make, a part of every tab chosen: the figure, the part
  // tabs, the parts' list and the Make that the last choice shows.
  engine::GameObject* Making() {
    SceneFromModeSelect("BtnMaker", kCharacterMakerScene);
    if (::testing::Test::HasFailure() || !Tap("BtnMake")) return nullptr;
    for (const char* tab : {"TabHead", "TabEyes", "TabMouth", "TabBody", "TabExtra", "TabMusic"}) {
      EXPECT_TRUE(Tap(tab));
      Step();
      const std::vector<CharacterPartItemUI*> cells = engine::FindObjectsOfType<CharacterPartItemUI>();
      const auto shown = std::find_if(cells.begin(), cells.end(), [](CharacterPartItemUI* cell) {
        return cell->GetGameObject()->ActiveInHierarchy();
      });
      EXPECT_TRUE(shown != cells.end() && Tap((*shown)->GetGameObject())) << tab;
    }
    Step(10);
    return nullptr;
  }
  // The maker's result panel, its character made.
  engine::GameObject* Made() {
    Making();
    if (::testing::Test::HasFailure() || !Tap("BtnMakeCharacter")) return nullptr;
    Step(10);
    return nullptr;
  }
  // The loop stage's menu, its Mini Games: the banner list of the games that come with the app.
  engine::GameObject* MiniGames() {
    PlayFromFreePlay(kLoopSongId);
    const auto* bar = engine::FindObjectOfType<LoopGameTopBarMenuUI>();
    if (::testing::Test::HasFailure() || !bar) return nullptr;
    EXPECT_TRUE(Tap(bar->GetTransform()->Find("TopBar/BtnMenu")->GetGameObject()));
    EXPECT_TRUE(Tap(bar->GetTransform()->Find("TopBarMenu/BtnMiniGames")->GetGameObject()));
    EXPECT_GT(StepUntilScene(LoopBannerListScreen::kSceneName, 240), 0);
    StepUntilOverlayGone();
    Step(30);
    return nullptr;
  }
  // The two-player list's first open row, its panel's play with the preset characters.
  engine::GameObject* TwoPlayerPlay() {
    FreePlayController* list = ModeList("BtnTwoPlayerMode");
    if (!list) return nullptr;
    for (engine::ListCell* cell : list->listSongController->scroller->ActiveCells())
      if (auto* row = dynamic_cast<TwoMarlixSongUI*>(cell); row && row->isUnlocked) {
        EXPECT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
        Step(10);
        TwoMarlixSongUIDetail* panel = TwoMarlixSongUIDetail::ins.Get();
        EXPECT_TRUE(panel && engine::testing::Tap(*world_, *panel->GetGameObject(), "Shade/Box/BtnPlay"));
        return InScene(SceneController::SCENE_GAME_TWO_MARLIX);
      }
    ADD_FAILURE() << "no open two-player row";
    return nullptr;
  }
  engine::GameObject* Food() {
    ModeSelectPastTheFirstWeek();
    EXPECT_TRUE(Tap("BtnFoodMode"));
    return InScene(SceneController::SCENE_GAME + std::string("Food"));
  }
  // The customisation with a locked character picked, so that its ad and price buttons show.
  engine::GameObject* Customise() {
    engine::GameObject* root = FromModeSelect("BtnCustomise", "character");
    CharacterSelectCell* locked = nullptr;
    if (root) {
      for (CharacterSelectCell* cell : root->GetComponentsInChildren<CharacterSelectCell>())
        if (!locked && cell->isLock && Reachable(cell->GetGameObject())) locked = cell;
    }
    EXPECT_NE(locked, nullptr) << "a locked character in view";
    if (locked) {
      EXPECT_TRUE(Tap(locked->GetGameObject()));
    }
    Step(10);
    return root;
  }
  engine::GameObject* Settings() {
    OpenHome();
    EXPECT_TRUE(Tap("BtnSettings"));
    Step(5);
    return engine::GameObject::Find("SettingsCanvas");
  }

  // The game started on the reference server's settings as a start does, the player named; the other
  // players of the boards post from their own devices.
  void UseServer() {
    server_.emplace(data_.Path() / "server");
    ASSERT_TRUE(server_->Started()) << server_->Error();
    engine::Services::SetDevice(device_);
    ASSERT_TRUE(StartWithDeployment(server_->SettingsFile(), deployment_));
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
    // The seed turns the prize wheel on; this player has met it, so it does not open over the screens.
    PlayerDataStore::SetGachaShown("prize-wheel", 1);
    houseBanners_.emplace(GameConfig::IS_SHOW_MY_ADS_POPUP, 0);
  }
  // Home until the served values are in, then its start: the boards' switches come from the server.
  void ModeSelectWithServedValues() {
    Open(SceneController::SCENE_HOME);
    if (!StepUntilReady(
            [] {
              return SongLeaderboardController::IsSongLeaderboardEnable() &&
                     PlayerPPSystem::IsRankingEnabled();
            },
            60, std::chrono::seconds(20)))
      ADD_FAILURE() << "the served values never came";
    ModeSelect();
  }
  // Runs one post of the leaderboard client to its answer: `send(client, done, failed)`.
  template <class Send>
  void Posted(Send send) {
    bool done = false;
    send(
        ApplicationClient::Instance()->LeaderboardClient(), [&](const auto&) { done = true; },
        [&] {
          ADD_FAILURE() << "a seeded post was not taken";
          done = true;
        });
    if (!StepUntilReady([&] { return done; }, 60, std::chrono::seconds(20))) ADD_FAILURE() << "no answer";
  }
  // Other players' scores on a song's board and on free play's, posted from their devices.
  void SeedBoards(const std::string& songId) {
    const std::string own = device_->uniqueId;
    std::ifstream file(ReferenceServer::ProjectSeed() / "song_limits.json");
    const nlohmann::json limits = nlohmann::json::parse(file);
    int maxPP = 0;
    for (const nlohmann::json& song : limits["songs"])
      if (song["id"] == songId) maxPP = song["difficulties"][1]["maxPP"];
    ASSERT_GT(maxPP, 10 * kRivals) << songId << " in the song limits";
    for (int i = 0; i < kRivals; ++i) {
      const std::string device = "device-rival-" + std::to_string(i);
      const std::string name = kRivalNames[i];
      const int score = 30000 - 3000 * i;
      PostGameModeScoreRequest mode(GameMode::FreePlay, score);
      mode.player.playerId = device;
      mode.player.name = name;
      mode.player.avatarId = "";
      Posted([&](LeaderboardClient& client, auto done, auto failed) {
        client.PostGameModeScore(mode, done, failed);
      });
      device_->uniqueId = device;
      StorageRegistry::Instance().PlayerSelections().SetPlayerName(name);
      Posted([&](LeaderboardClient& client, auto done, auto failed) {
        client.PostSongScore(PostSongScoreRequest(songId, GameMode::FreePlay, static_cast<float>(score)),
                             done, failed);
      });
      // A total is taken up to the player's weighted PP: one song's PP first.
      const int pp = maxPP - 10 * (i + 1);
      Posted([&](LeaderboardClient& client, auto done, auto failed) {
        client.PostPlayerPP(PostPlayerPPRequest(songId, pp, maxPP, 1, 1), done, failed);
      });
      Posted([&](LeaderboardClient& client, auto done, auto failed) {
        client.PostTotalPP(PostTotalPPRequest(pp), done, failed);
      });
    }
    device_->uniqueId = own;
    StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");
  }
  // The mode select on the server, the boards seeded for its first song of a week (a free-play row offers
  // its board once its song has a high score); that song's id.
  std::string SeededModeSelect() {
    ModeSelectWithServedValues();
    if (::testing::Test::HasFailure()) return {};
    std::string songId;
    for (const SongPtr& song : LevelController::ins->listSong)
      if (songId.empty() && song->id != Song::TutorialId && song->week > 0) songId = song->id;
    SeedBoards(songId);
    // The player's own best of the song and of free play, posted by the boards as they open.
    PlayerDataStore::TrySetHighScore(GameMode::FreePlay, songId, 21000);
    PlayerDataStore::TrySetHighScore(GameMode::FreePlay, LeaderboardController::kModeScoreKey, 21000);
    return songId;
  }
  // Free play from there, the seeded song's row in view.
  SongUI* FreePlayOnTheServer() {
    const std::string songId = SeededModeSelect();
    if (::testing::Test::HasFailure() || !Tap("BtnFreePlay")) return nullptr;
    Step(3);
    StepUntilOverlayGone();
    FreePlayController* freePlay = engine::FindObjectOfType<FreePlayController>();
    SongUI* row = freePlay ? FirstWeekSongRow(*freePlay) : nullptr;
    if (!row) return nullptr;
    EXPECT_EQ(row->songID, songId);
    EXPECT_TRUE(engine::testing::ScrollIntoView(*world_, *row->GetGameObject(),
                                                *freePlay->listSongController->scroller->GetGameObject()));
    return row;
  }
  // Free play's trophy: the mode's board on its own scene, the other players and the player's row.
  engine::GameObject* FreePlayBoard() {
    if (!FreePlayOnTheServer() || !Tap("BtnModeLeaderboard")) return nullptr;
    EXPECT_GT(StepUntilScene(SceneController::SCENE_LEADERBOARD, 240), 0);
    auto* screen = engine::FindObjectOfType<LeaderboardController>();
    EXPECT_TRUE(screen && StepUntilReady([&] { return screen->players.size() == kRivals + 1u; }, 120,
                                         std::chrono::seconds(20)))
        << "the board with the player's row";
    StepUntilOverlayGone();
    WaitForTheStrip();
    return nullptr;
  }
  // A song board panel, once its rows and the player's came.
  engine::GameObject* FilledPanel() {
    SongLeaderboardController* panel = engine::FindObjectOfType<SongLeaderboardController>();
    EXPECT_TRUE(panel && StepUntilReady([&] { return panel->players.size() == kRivals + 1u; }, 120,
                                        std::chrono::seconds(20)))
        << "the song's board with the player's row";
    StepUntilOverlayGone();
    Step(5);
    return panel ? panel->GetGameObject() : nullptr;
  }
  engine::GameObject* SongBoard() {
    SongUI* row = FreePlayOnTheServer();
    if (!row) return nullptr;
    EXPECT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnSongLeaderboard"));
    return FilledPanel();
  }
  // The result of a won free-play song of a week, its Top opening the song's board.
  engine::GameObject* ResultBoard() {
    const SongUI* row = FreePlayOnTheServer();
    if (!row) return nullptr;
    const std::string songId = row->songID;
    const std::vector<SongPtr>& songs = LevelController::ins->listSong;
    int index = 0;
    while (index < static_cast<int>(songs.size()) && songs[static_cast<size_t>(index)]->id != songId) ++index;
    EXPECT_LT(index, static_cast<int>(songs.size()));
    Result(index);
    if (!Tap("ButtonLeaderboard")) return nullptr;
    return FilledPanel();
  }
  engine::GameObject* PPRanking() {
    SeededModeSelect();
    if (::testing::Test::HasFailure() || !Tap("BtnPPRanking")) return nullptr;
    auto* screen = engine::FindObjectOfType<PlayerPPRankingController>();
    EXPECT_TRUE(screen && StepUntilReady([&] { return screen->listEntries.size() == size_t{kRivals - 3}; },
                                         120, std::chrono::seconds(20)))
        << "the ranking's rows under its podium of three";
    StepUntilOverlayGone();
    Step(5);
    return screen ? screen->GetGameObject() : nullptr;
  }

  // The web games' list on the server: the package game and the served one with its banner.
  FreePlayController* WebGamesOnTheServer() {
    engine::Services::SetUrls(
        std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
          opened_.push_back(argv.back());
          return engine::OkStatus();
        }));
    engine::Services::SetWebViews(std::make_shared<engine::DesktopWebViewService>());
    ModeSelectWithServedValues();
    if (!StepUntilReady(
            [] { return LevelController::ins && LevelController::ins->listSongsHtml5.size() == 2; }, 60,
            std::chrono::seconds(20)) ||
        !Tap("BtnWebGames"))
      return nullptr;
    Step(3);
    StepUntilOverlayGone();
    auto* list = engine::FindObjectOfType<FreePlayController>();
    // The served banner comes from the server.
    const auto pictured = [&] {
      const SongUI* row = ServedRow(*list);
      const ImageLoader* loader = row ? row->backgroundImageLoader.Get() : nullptr;
      return loader && !loader->isLoading && loader->image && loader->image->GetSprite() &&
             loader->image->GetSprite() != loader->defaultSprite.Get();
    };
    EXPECT_TRUE(list && StepUntilReady(pictured, 60, std::chrono::seconds(20)))
        << "the served game is not listed with its banner";
    return list;
  }
  static SongUI* ServedRow(const FreePlayController& list) {
    for (engine::ListCell* cell : list.listSongController->scroller->ActiveCells())
      if (auto* row = dynamic_cast<SongUI*>(cell); row && row->songID == "tide-tapper") return row;
    return nullptr;
  }
  // Its served game played: on the desktop the host opens the page in the browser (asked through a
  // stand-in that records the address) and stays with its Back.
  engine::GameObject* ServedWebGameHost() {
    FreePlayController* list = WebGamesOnTheServer();
    SongUI* served = list ? ServedRow(*list) : nullptr;
    if (!served) return nullptr;
    EXPECT_TRUE(engine::testing::Tap(*world_, *served->GetGameObject(), "UnlockGroup/BtnPlay"));
    EXPECT_GT(StepUntilScene(SceneController::SCENE_GAME_HTML5, 240), 0);
    EXPECT_TRUE(StepUntilReady([this] { return !opened_.empty(); }, 60, std::chrono::seconds(20)))
        << "the browser was not asked";
    StepUntilOverlayGone();
    Step(10);
    EXPECT_EQ(opened_, std::vector<std::string>{server_->Url("/files/tide_tapper.html")});
    return nullptr;
  }

  // Checks the screen under `root` (the whole scene when null) and returns what it found.
  Findings Check(engine::GameObject* root) {
    engine::GameObject* also = alsoChecked_.Get();
    engine::Canvas::ForceUpdateCanvases();
    Step();
    Findings found;
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    engine::GameObject* strip = nullptr;
    if (AdPanelView* overlay = AdPanelView::Instance()) strip = overlay->GetGameObject();
    for (engine::Selectable* control : engine::FindObjectsOfType<engine::Selectable>()) {
      engine::GameObject* object = control->GetGameObject();
      if (!object->ActiveInHierarchy() || !control->IsInteractable() || Faded(*object)) continue;
      const std::optional<engine::Rect> masked = MaskedRect(*object);
      // A row scrolled out of its list's view, or a drawer or popup slid off the screen: nothing shows.
      if (!masked || masked->Intersect(screen).Empty()) continue;
      const std::string path = engine::testing::PathOf(object);
      const bool inside = !root || Within(*object, *root) || (also && Within(*object, *also));
      if (strip && object->GetTransform()->IsChildOf(strip->GetTransform())) {
        if (engine::AdPanel::State().visible) continue;  // under the ad panel, which takes every touch
      } else if (!inside) {
        // Behind the popup or sub-screen: a tap there must land on it.
        if (!engine::testing::VisibleScreenRect(*object)) continue;
        const std::vector<engine::RaycastResult> hits =
            engine::EventSystem::Current().RaycastAll(engine::testing::VisibleScreenRect(*object)->Center());
        engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
        if (hit && (Within(*hit, *root) || (also && Within(*hit, *also)))) continue;
        if (hit && strip && hit->GetTransform()->IsChildOf(strip->GetTransform())) continue;
        found.exposed.push_back(path + " shows through, a tap hits " + engine::testing::PathOf(hit));
        continue;
      }
      ++found.controls;
      if (masked->x < -0.5f || masked->y < -0.5f || masked->XMax() > screen.width + 0.5f ||
          masked->YMax() > screen.height + 0.5f)
        found.offScreen.push_back(path + " at " + Describe(*masked));
      if (::testing::AssertionResult reach = engine::testing::Reachable(object); !reach)
        found.covered.push_back(reach.message());
      else if (std::string edge = object == root ? "" : CoveredEdge(*object); !edge.empty())
        found.covered.push_back(path + edge);
      if (std::string cut = CutBy(*object); !cut.empty()) found.offScreen.push_back(path + cut);
      for (const auto& [label, ink] : engine::testing::LabelInk(*object))
        if (!ink.Empty() && !Contains(masked->Intersect(screen), ink, 2))
          found.labels.push_back(path + ": " + label + " runs outside its control " + Describe(ink));
      for (const std::string& problem : engine::testing::LabelProblems(*object))
        found.labels.push_back(path + ": " + problem);
    }
    return found;
  }

 private:
  static std::string Describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
    return text;
  }
  static bool Within(const engine::GameObject& object, const engine::GameObject& root) {
    return &object == &root || object.GetTransform()->IsChildOf(root.GetTransform());
  }
  static bool Contains(const engine::Rect& outer, const engine::Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMax() <= outer.YMax() + slack;
  }
  // A tap near the top or the bottom of what shows of the control must reach it too: a panel over half of
  // it leaves the centre free. Controls inside it take their own taps. (Not asked of a popup that is a
  // control itself: it takes the taps the strip and the controls over it leave.)
  static std::string CoveredEdge(engine::GameObject& object) {
    const std::optional<engine::Rect> shown = engine::testing::VisibleScreenRect(object);
    if (!shown) return "";
    const float inset = shown->height * kEdgeInset;
    for (const auto& [edge, y] :
         {std::pair{"top", shown->YMax() - inset}, std::pair{"bottom", shown->y + inset}}) {
      const std::vector<engine::RaycastResult> hits =
          engine::EventSystem::Current().RaycastAll({shown->Center().x, y});
      engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
      engine::GameObject* handler =
          hit ? engine::EventSystem::FindHandler<engine::IPointerClickHandler>(hit) : nullptr;
      if (!handler && hit) handler = engine::EventSystem::FindHandler<engine::IPointerDownHandler>(hit);
      if (handler && Within(*handler, object)) continue;
      return std::string(": its ") + edge + " is covered, a tap there hits " + engine::testing::PathOf(hit);
    }
    return "";
  }
  // A mask other than a scrolling view's that cuts off the control's top or bottom.
  static std::string CutBy(engine::GameObject& object) {
    const engine::Rect whole = engine::testing::WholeScreenRect(object);
    for (engine::GameObject* above = object.ParentObject(); above; above = above->ParentObject()) {
      if (!Clips(*above) || above->GetComponent<engine::ScrollRect>() ||
          above->GetComponent<engine::RecyclingListView>())
        continue;
      const engine::Rect mask = engine::testing::WholeScreenRect(*above);
      if (mask.y > whole.y + kCutSlack || mask.YMax() < whole.YMax() - kCutSlack)
        return " is cut by the mask of " + engine::testing::PathOf(above) + " at " + Describe(mask);
    }
    return "";
  }
  static bool Clips(const engine::GameObject& object) {
    for (const engine::Mask* mask : object.GetComponents<engine::Mask>())
      if (mask->MaskEnabled()) return true;
    for (const engine::RectMask2D* mask : object.GetComponents<engine::RectMask2D>())
      if (mask->Enabled()) return true;
    return false;
  }
  // Under a canvas group faded out.
  static bool Faded(const engine::GameObject& object) {
    for (const engine::GameObject* go = &object; go; go = go->ParentObject())
      for (const engine::CanvasGroup* group : go->GetComponents<engine::CanvasGroup>())
        if (group->Enabled() && group->Alpha() <= 0.01f) return true;
    return false;
  }
  // The control's rect cut by the masks above it, not by the screen; none when a mask hides it all.
  static std::optional<engine::Rect> MaskedRect(engine::GameObject& object) {
    engine::Rect area = engine::testing::WholeScreenRect(object);
    if (area.Empty()) return std::nullopt;
    for (engine::GameObject* above = object.ParentObject(); above; above = above->ParentObject()) {
      if (!Clips(*above)) continue;
      area = area.Intersect(engine::testing::WholeScreenRect(*above));
      if (area.Empty()) return std::nullopt;
    }
    return area;
  }

  static constexpr int kRivals = 6;
  static constexpr const char* kRivalNames[kRivals] = {"Orla", "Bram", "Cato", "Dessa", "Emrik", "Fenna"};
  std::optional<ReferenceServer> server_;
  std::optional<ScopedDeployment> deployment_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  std::optional<ConfigOverride<int>> houseBanners_;
  // The addresses the desktop's browser was asked to open.
  std::vector<std::string> opened_;
  std::optional<ConfigOverride<int>> localBannersOff_;
  // A part of the screen under the opened one that stays in use over it.
  engine::Ref<engine::GameObject> alsoChecked_;
  // No interstitial comes between the screens: the check looks at the screens, not at the ads.
  ConfigOverride<int> noInterstitials_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 100000};
};

// A control whose shape no screen shape may squash: its width over its height stays in this range on
// every shape (a square cell, a button's bar, a banner's 3:1 picture).
struct KeptShape {
  const char* screen;   // the row of kScreens that opens it
  const char* control;  // the first active object of this name (or at this path) once the screen is open
  float minAspect, maxAspect;
};
const KeptShape kKeptShapes[] = {{"weapons", "CellSpark-Blaster", 0.7f, 1.6f},
                                 {"maker", "BtnMake", 2.5f, 8},
                                 {"making", "BtnHome", 1.5f, 3.5f},
                                 {"making", "TabHead", 0.9f, 2.5f},
                                 {"making", "BtnMakeCharacter", 3, 6},
                                 {"made", "BtnOneMore", 3, 6},
                                 {"mini_games", "LoopGameBanner", 2.5f, 3.6f},
                                 {"shooting", "ButtonSkip", 1.5f, 5},
                                 {"home", "BtnLanguage", 0.8f, 2},
                                 {"home", "BtnSettings", 0.8f, 2},
                                 {"home", "BtnStart", 3, 6},
                                 {"home", "BtnFreeCoins", 2.5f, 5},
                                 {"free_play", "Canvas/SafeArea/FreePlay/BtnBack", 0.8f, 2},
                                 {"free_play", "BtnListMaps", 1.2f, 3.5f},
                                 {"free_play", "BtnListSongs", 1.2f, 3.5f},
                                 {"free_play", "BtnSearch", 0.8f, 2},
                                 {"free_play", "BtnRandomSong", 0.8f, 2},
                                 {"free_play_board", "BtnBack", 0.8f, 2}};

const ScreenRow kScreens[] = {
    {"home",
     [](ControlReachCheck& t) {
       t.OpenHome();
       return static_cast<engine::GameObject*>(nullptr);
     }},
    {"free_coins_panel", [](ControlReachCheck& t) { return t.FreeCoinsPanel(); }},
    {"settings", [](ControlReachCheck& t) { return t.Settings(); }},
    {"mode_select", [](ControlReachCheck& t) { return t.ModeSelect(); }},
    {"free_play",
     [](ControlReachCheck& t) {
       FreePlayController* freePlay = t.FreePlay();
       return freePlay ? freePlay->GetGameObject() : nullptr;
     }},
    {"song_option_popup", [](ControlReachCheck& t) { return t.SongOptionPopupOfFirstRow(); }},
    {"item_store", [](ControlReachCheck& t) { return t.ItemStore(); }},
    {"story", [](ControlReachCheck& t) { return t.Story(); }},
    {"customise", [](ControlReachCheck& t) { return t.Customise(); }},
    {"challenge_map",
     [](ControlReachCheck& t) {
       // The challenges open once story mode has unlocked the week after the first.
       PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, "week1", 1);
       return t.FromModeSelect("BtnChallenge", "Challenge");
     }},
    {"achievement_centre",
     [](ControlReachCheck& t) { return t.FromModeSelect("BtnAchievements", "AchievementCenter"); }},
    {"web_games", [](ControlReachCheck& t) { return t.FromModeSelect("BtnWebGames", "FreePlay"); }},
    {"event_regular", [](ControlReachCheck& t) { return t.Event(); }},
    {"maker", [](ControlReachCheck& t) { return t.SceneFromModeSelect("BtnMaker", kCharacterMakerScene); }},
    {"making", [](ControlReachCheck& t) { return t.Making(); }},
    {"made", [](ControlReachCheck& t) { return t.Made(); }},
    {"builder", [](ControlReachCheck& t) { return t.Builder(); }},
    {"result", [](ControlReachCheck& t) { return t.Result(); }},
    {"battle", [](ControlReachCheck& t) { return t.PlayFromFreePlay(kBattleSongId); }},
    {"loop", [](ControlReachCheck& t) { return t.PlayFromFreePlay(kLoopSongId); }},
    {"mini_games", [](ControlReachCheck& t) { return t.MiniGames(); }},
    {"shooting_list",
     [](ControlReachCheck& t) {
       FreePlayController* list = t.ModeList("BtnShooterMode");
       return list ? list->GetGameObject() : nullptr;
     }},
    {"shooting",
     [](ControlReachCheck& t) {
       return t.PlayFromModeList("BtnShooterMode", SceneController::SCENE_GAME_SHOTTING_GAME);
     }},
    {"weapons", [](ControlReachCheck& t) { return t.Weapons(); }},
    {"two_player_list",
     [](ControlReachCheck& t) {
       FreePlayController* list = t.ModeList("BtnTwoPlayerMode");
       return list ? list->GetGameObject() : nullptr;
     }},
    {"two_player", [](ControlReachCheck& t) { return t.TwoPlayerPlay(); }},
    {"food", [](ControlReachCheck& t) { return t.Food(); }},
    {"free_play_served",
     [](ControlReachCheck& t) {
       // With the boards on, free play's title row holds its trophy too.
       if (!t.FreePlayOnTheServer()) return static_cast<engine::GameObject*>(nullptr);
       FreePlayController* freePlay = engine::FindObjectOfType<FreePlayController>();
       return freePlay ? freePlay->GetGameObject() : nullptr;
     },
     true},
    {"free_play_board", [](ControlReachCheck& t) { return t.FreePlayBoard(); }, true},
    {"song_board", [](ControlReachCheck& t) { return t.SongBoard(); }, true},
    {"result_board", [](ControlReachCheck& t) { return t.ResultBoard(); }, true},
    {"pp_ranking", [](ControlReachCheck& t) { return t.PPRanking(); }, true},
    {"web_games_served",
     [](ControlReachCheck& t) {
       FreePlayController* list = t.WebGamesOnTheServer();
       return list ? list->GetGameObject() : nullptr;
     },
     true},
    {"web_game_host", [](ControlReachCheck& t) { return t.ServedWebGameHost(); }, true},
};

TEST_P(ControlReachCheck, EveryControlShowsWholeAndTakesATapAtItsCentre) {
  const ScreenRow& row = std::get<0>(GetParam());
  if (row.server) {
    ASSERT_NO_FATAL_FAILURE(UseServer());
  }
  engine::GameObject* root = row.open(*this);
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the screen did not open";
  const Findings found = Check(root);
  engine::testing::CaptureFrame(*world_, "control_reach",
                                std::string(row.name) + "_" + std::get<1>(GetParam()).name);
  std::cout << "[control reach] " << row.name << " " << std::get<1>(GetParam()).name << ": " << found.controls
            << " controls, " << found.covered.size() << " not reached, " << found.offScreen.size()
            << " off screen, " << found.labels.size() << " label faults, " << found.exposed.size()
            << " behind it exposed\n";
  EXPECT_GT(found.controls, 0) << "the screen shows no control";
  for (const auto* list : {&found.covered, &found.offScreen, &found.labels, &found.exposed})
    for (const std::string& fault : *list) ADD_FAILURE() << fault;
  for (const KeptShape& kept : kKeptShapes) {
    if (std::string_view(kept.screen) != row.name) continue;
    engine::GameObject* control = engine::GameObject::Find(kept.control);
    ASSERT_NE(control, nullptr) << kept.control;
    const engine::Rect rect = engine::testing::WholeScreenRect(*control);
    ASSERT_GT(rect.height, 0) << kept.control;
    const float aspect = rect.width / rect.height;
    EXPECT_GE(aspect, kept.minAspect) << kept.control << " " << rect.width << " x " << rect.height;
    EXPECT_LE(aspect, kept.maxAspect) << kept.control << " " << rect.width << " x " << rect.height;
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<ScreenRow, Shape>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlReachCheck,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         CaseName);

}  // namespace
}  // namespace tapline::testing

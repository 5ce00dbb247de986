#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/render/renderer.h"
#include "engine/services/ad_panel.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/character_select_cell.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/support/scripted_input.h"
#include "tests/support/tap.h"

namespace tapline::testing {

// A screen shape of the headless screenshots.
struct Ratio {
  const char* name;
  int width, height;
};

// The game on a fresh data folder of its own (preferences in its file), driven by taps on a phone screen
// of 540 × 960 unless a test picks another, with the bottom banner's strip up as the game ships it (the
// network fills every banner; full-screen ads fill only when a test asks).
class MenuTapTest : public SceneSwitchTest {
 protected:
  MenuTapTest() {
    ads_->SetBannerFill(true);
    engine::Input::Reset();
    engine::DataFolder::SetRoot(data_.Path());
    OpenPreferences();
    FreePlayController::listSelections().clear();
    engine::Screen::SetResolution(540, 960);
  }
  ~MenuTapTest() override {
    world_.reset();
    engine::PlayerPrefs::Use(nullptr);
    engine::DataFolder::SetRoot({});
    engine::Input::Reset();
  }

  void OpenPreferences() {
    auto store = engine::SqlitePreferenceStore::Open(data_.Path());
    ASSERT_TRUE(store) << store.ErrorMessage();
    engine::PlayerPrefs::Use(std::move(store).Value());
  }

  ::testing::AssertionResult Tap(const std::string& nameOrPath) {
    return engine::testing::Tap(*world_, nameOrPath);
  }
  ::testing::AssertionResult Tap(engine::GameObject* widget) { return engine::testing::Tap(*world_, widget); }
  static ::testing::AssertionResult Reachable(engine::GameObject* widget) {
    return engine::testing::Reachable(widget);
  }
  static ::testing::AssertionResult Reachable(const std::string& name) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    if (!widget) return ::testing::AssertionFailure() << "no active " << name;
    return engine::testing::Reachable(widget);
  }

  // Opens the settings on Home and taps the show button of the row `row`, scrolled into view.
  void OpenSettingsRow(const std::string& row) { TapInSettings(row + "/BtnShow"); }
  // Opens the settings on Home and taps the control at `path` below the settings' scrolled content, scrolled
  // into view.
  void TapInSettings(const std::string& path) {
    Open(SceneController::SCENE_HOME);
    Step(3);
    ASSERT_TRUE(Tap("BtnSettings"));
    Step();
    auto* settings = engine::FindObjectOfType<SettingController>();
    ASSERT_NE(settings, nullptr);
    engine::Transform* open = settings->GetTransform()->Find("Scroll/Content/" + path);
    ASSERT_NE(open, nullptr) << path;
    ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *open->GetGameObject(),
                                                *settings->GetTransform()->Find("Scroll")->GetGameObject()));
    ASSERT_TRUE(Tap(open->GetGameObject()));
    Step();
  }
  // Home, then its start button once Home lets it go, as a player taps it (or, given `script`, clicks it).
  void TapIntoModeSelect(engine::testing::ScriptedInput* script = nullptr) {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    // Home loads the mode select once its song data is answered; a tap before that is taken while it waits.
    StepUntilReady([home] { return !home || home->IsNextSceneLoading(); }, 60, std::chrono::seconds(10));
    ASSERT_TRUE(script ? script->Click("BtnStart") : Tap("BtnStart"));
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
    StepUntilOverlayGone();
  }
  // A fresh world that draws, on a screen of `ratio`.
  void UseRatio(const Ratio& ratio) {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->Service<engine::Renderer>();
    RegisterGameContent();
    engine::Screen::SetResolution(ratio.width, ratio.height);
  }
  // Free play tapped open from the mode select, its overlay gone.
  FreePlayController* TapIntoFreePlay() {
    TapIntoModeSelect();
    if (::testing::Test::HasFatalFailure() || !Tap("BtnFreePlay")) return nullptr;
    Step(2);
    StepUntilOverlayGone();
    return engine::FindObjectOfType<FreePlayController>();
  }
  // Home in the current world as the first Home of a start, the game started `starts` times before and
  // the shared generator seeded with `seed` (which decides whether Home asks for a review).
  void OpenHomeOfStart(int starts, uint32_t seed) {
    PlayerDataStore::isFirstHomeStart = true;
    PlayerDataStore::SetGamesPlayed(starts);
    engine::Random::InitState(seed);
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
  }
  // The result scene of a won free-play play of the catalogue's song `index`, its reveal done; the next
  // song costs `nextPrice` coins. OpenResult: the same for a play of that outcome and score.
  void OpenWonResult(int index, int nextPrice = 0) {
    OpenResult(index, GameResultType::WIN, 45210, nextPrice);
  }
  void OpenResult(int index, GameResultType result, int score, int nextPrice = 0) {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    level->SetGameMode(GameMode::FreePlay);
    level->listSong[static_cast<size_t>(index) + 1]->NumCoinUnlockRuntime(nextPrice);
    level->currentSongId = index;
    level->currentScore = score;
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = result;
    record->perfectCount = 120;
    record->goodCount = 8;
    record->coolCount = 3;
    record->gameAccuracy = 95;
    record->ratingLevel = RatingLevel::Excellent;
    record->matchRecorder = std::make_shared<MatchRecorder>();
    record->matchRecorder->accuracy = 95;
    Open(SceneController::SCENE_GAME_RESULT());
    Step(3);
    Step(80, 0.1);
  }
  // The first row in view of a free-play screen whose song is of a week (not the tutorial).
  using TapBy = std::function<::testing::AssertionResult(engine::GameObject*)>;
  // Picks the cell and uses its character for the player as a player does: opened by its ad first when
  // it is locked (as every ad-unlockable character; no banner covers the button), then Use.
  void UseForThePlayer(CharacterResourceCollectionController& list, CharacterSelectCell& cell,
                       const TapBy& tap) {
    const std::string id = cell.characterModel;
    const auto inUse = [&] { return engine::PlayerPrefs::GetString("InUseCharacter", "") == id; };
    ASSERT_TRUE(tap(cell.GetGameObject()));
    Step(10);
    if (!list.gButtonUse->ActiveInHierarchy()) {
      SettleFirstBanner();
      ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
      ASSERT_TRUE(tap(list.gButtonUnlockAds.Get()));
      Step(2);
      ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
      StepUntil(inUse, 5);
      ads_->SetFill(false);
    }
    if (!inUse()) {
      ASSERT_TRUE(list.gButtonUse->ActiveInHierarchy());
      ASSERT_TRUE(tap(list.gButtonUse.Get()));
      Step(10);
    }
  }
  static SongUI* FirstWeekSongRow(const FreePlayController& freePlay) {
    for (engine::ListCell* cell : freePlay.listSongController->scroller->ActiveCells())
      if (auto* row = dynamic_cast<SongUI*>(cell);
          row && row->song && row->song->id != Song::TutorialId && row->song->week > 0)
        return row;
    ADD_FAILURE() << "no song of a week in view";
    return nullptr;
  }
  // Starts a free-play row by its play button and waits for its notes to move.
  GameController* PlayRow(const FreePlayController& freePlay, int row = 0) {
    const auto* cell =
        static_cast<const SongUI*>(freePlay.listSongController->scroller->CellAtDataIndex(row));
    if (!cell || !engine::testing::Tap(*world_, *cell->GetGameObject(), "UnlockGroup/BtnPlay"))
      return nullptr;
    if (StepUntilScene(SceneController::SCENE_GAME, 240) <= 0) return nullptr;
    GameController* game = GameController::THIS.Get();
    return game && StepUntil([&] { return game->isPlaying(); }, 20) ? game : nullptr;
  }
  // Plays the running song from the keyboard, meeting every note, and steps into its result scene. The
  // song is played undrawn: nothing here looks at its pixels (the game scene's own tests do), and drawing
  // its stage in software is most of such a test's time. `byScript`: the keys come through an input script.
  void PlayByKeysToTheResult(GameController& game, bool byScript = false) {
    KeyboardPlayer player(
        game, [this] { Step(); }, 1.0 / 60.0);
    player.ByScript(byScript);
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    player.Play(60 * 240);
    renderer.SetEnabled(true);
    EXPECT_EQ(game.missCount, 0);
    ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME_RESULT(), 60 * 20), 0);
  }
  // Steps until a mode select other than `old` has started and the loading overlay has left, as a player
  // waits for it. It loads on a worker: after `maxFrames` frames the wait goes on in real time, as a
  // loaded machine may take longer than any count of fast frames. The handle compares by identity: the
  // new screen may be built where the old one stood.
  void StepUntilNewModeSelect(engine::Ref<ModeSelectController> old, int maxFrames = 240) {
    const auto opened = [old] {
      return ModeSelectController::ins.IsAlive() && !(ModeSelectController::ins == old);
    };
    Step();
    if (!StepUntilReady(opened, maxFrames, std::chrono::seconds(30))) {
      ADD_FAILURE() << "the mode select did not open again";
      return;
    }
    StepUntilOverlayGone();
  }

  // Presses replayed through an input script, a world step a frame.
  engine::testing::ScriptedInput Script() {
    return engine::testing::ScriptedInput([this] { Step(); }, kFrame);
  }
  ::testing::AssertionResult Replay(nlohmann::json entries) { return Script().Replay(std::move(entries)); }
  ::testing::AssertionResult ScriptClick(engine::GameObject* widget) { return Script().Click(widget); }
  ::testing::AssertionResult ScriptClick(const std::string& name) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    if (!widget) return ::testing::AssertionFailure() << "no active " << name;
    return ScriptClick(widget);
  }
  ::testing::AssertionResult ScriptDrag(engine::Vector2 from, engine::Vector2 to, int holdFrames = 0) {
    return Script().Drag(from, to, holdFrames);
  }
  // The row of song `songId`, its play button in reach: the list dragged by a finger towards later rows
  // until it shows.
  SongUI* ScrollToRow(ListSongController& list, std::string_view songId) {
    return ScrollToRowBy(list, songId, [this](engine::Vector2 from, engine::Vector2 to) {
      engine::testing::Drag(*world_, from, to);
      return ::testing::AssertionSuccess();
    });
  }
  // The same with every drag a step of an input script.
  SongUI* ScrollToRowByScript(ListSongController& list, std::string_view songId) {
    return ScrollToRowBy(list, songId,
                         [this](engine::Vector2 from, engine::Vector2 to) { return ScriptDrag(from, to); });
  }
  SongUI* ScrollToRowBy(ListSongController& list, std::string_view songId,
                        const engine::testing::DragBy& drag) {
    for (int attempt = 0; attempt < 40; ++attempt) {
      std::vector<engine::GameObject*> shown;
      for (int index = 0; index < list.scroller->NumberOfCells(); ++index) {
        auto* cell = static_cast<SongUI*>(list.scroller->CellAtDataIndex(index));
        if (!cell) continue;
        shown.push_back(cell->GetGameObject());
        if (cell->songID == songId &&
            Reachable(cell->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()))
          return cell;
      }
      if (shown.size() < 2) break;
      // Later rows come up when the finger moves from a later row towards an earlier one.
      const engine::Rect area = engine::testing::WholeScreenRect(*list.scroller->GetGameObject());
      const float toEarlier = engine::testing::WholeScreenRect(*shown.front()).Center().y -
                              engine::testing::WholeScreenRect(*shown.back()).Center().y;
      const engine::Vector2 step{0, (toEarlier > 0 ? 0.4f : -0.4f) * area.height};
      if (!drag(area.Center() - step / 2, area.Center() + step / 2)) break;
      Step(30);
    }
    ADD_FAILURE() << "the row of " << songId << " never scrolled into view";
    return nullptr;
  }
  // Home, then its start button clicked by script once Home lets it go.
  ::testing::AssertionResult ClickIntoModeSelect() {
    engine::testing::ScriptedInput script = Script();
    TapIntoModeSelect(&script);
    return ::testing::Test::HasFatalFailure()
               ? ::testing::AssertionFailure() << "the mode select did not open"
               : ::testing::AssertionSuccess();
  }
  // The mode select clicked into by script, then its free play button.
  FreePlayController* ClickIntoFreePlay() {
    if (!ClickIntoModeSelect() || !ScriptClick("BtnFreePlay")) return nullptr;
    Step(2);
    StepUntilOverlayGone();
    return engine::FindObjectOfType<FreePlayController>();
  }

  // The desktop's test network in place of the fake one, its rewarded ad held: an ad shown now is the ad
  // panel on screen, which only its Close button closes.
  void ReadyRewardedAdOnPanel() {
    engine::SimulatedAdsOptions network;
    network.loadSeconds = 0.1;
    network.watchSeconds = kPanelWatchSeconds;
    network.closeSeconds = 0;
    engine::Services::SetAds(std::make_shared<engine::SimulatedAds>(network));
    AdsManager* ads = AdsManager::Instance();
    StepUntil([ads] { return ads->isInitAdmob && ads->IsRewardedInterstitialAdReady(); }, 2);
    ASSERT_TRUE(ads->IsRewardedInterstitialAdReady());
  }
  // The ad panel's countdown waited out and its Close clicked by script, as a player earns the reward; the
  // fake network (no fill) takes the later loads again.
  void WatchAdOnPanel() {
    ASSERT_TRUE(StepUntil([] { return engine::AdPanel::State().visible; }, 2)) << "the ad panel opens";
    AdPanelView* view = AdPanelView::Instance();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(
        StepUntil([] { return engine::AdPanel::RemainingWatchSeconds() <= 0; }, kPanelWatchSeconds + 1));
    Step();
    EXPECT_EQ(view->countdownText->Text(), "Reward earned");
    ASSERT_TRUE(ScriptClick(view->closeButton->GetGameObject()));
    EXPECT_FALSE(engine::AdPanel::State().visible);
    engine::Services::SetAds(ads_);
    Step(3);
  }
  static constexpr double kPanelWatchSeconds = 1;

  engine::testing::TempFolder data_;
};

}  // namespace tapline::testing

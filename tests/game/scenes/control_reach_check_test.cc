// Every screen and popup of the game as a new player gets it: opened by taps from a fresh data folder with
// the shipped settings, the desktop's test ad network filling its bottom strip, on the game's window and
// three other shapes. Every control a player may use (active, shown, interactable) must lie whole on the
// screen, uncut by any mask but a scrolling view's, take a tap at the centre of what shows of it and near
// its top and bottom through every canvas and overlay, and keep its labels whole inside it; a popup or
// sub-screen must cover and block every control behind it. A screen added to the game is added to kScreens.
// Captures go to "<test temp folder>/control_reach/".
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/services/ad_panel.h"
#include "engine/services/services.h"
#include "engine/services/simulated_ads.h"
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
#include "game/core/game_config.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/menus/home/character_select_cell.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/shooting/weapon_select.h"
#include "game/scenes/battle_scene_content.h"
#include "game/scenes/character_builder_scene_content.h"
#include "game/scenes/loop_scene_content.h"
#include "game/scenes/maker_scene_content.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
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
};

struct Shape {
  const char* name;
  int width, height;
};

// How far in from the top and bottom of a control's visible part the edge taps go, as a share of its
// height; how many pixels a mask may take off a control before it counts as cut.
constexpr float kEdgeInset = 0.15f;
constexpr float kCutSlack = 2;

constexpr Shape kShapes[] = {
    {"window_540x960", 540, 960}, {"r9x16", 720, 1280}, {"r9x19_5", 720, 1560}, {"r16x9", 1280, 720}};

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
  engine::GameObject* Result() {
    OpenWonResult(0);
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

  std::optional<ConfigOverride<int>> localBannersOff_;
  // A part of the screen under the opened one that stays in use over it.
  engine::Ref<engine::GameObject> alsoChecked_;
  // No interstitial comes between the screens: the check looks at the screens, not at the ads.
  ConfigOverride<int> noInterstitials_{GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS, 100000};
};

const ScreenRow kScreens[] = {
    {"home",
     [](ControlReachCheck& t) {
       t.OpenHome();
       return static_cast<engine::GameObject*>(nullptr);
     }},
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
    {"builder", [](ControlReachCheck& t) { return t.Builder(); }},
    {"result", [](ControlReachCheck& t) { return t.Result(); }},
    {"battle", [](ControlReachCheck& t) { return t.PlayFromFreePlay(kBattleSongId); }},
    {"loop", [](ControlReachCheck& t) { return t.PlayFromFreePlay(kLoopSongId); }},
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
};

TEST_P(ControlReachCheck, EveryControlShowsWholeAndTakesATapAtItsCentre) {
  const ScreenRow& row = std::get<0>(GetParam());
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
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<ScreenRow, Shape>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlReachCheck,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         CaseName);

}  // namespace
}  // namespace tapline::testing

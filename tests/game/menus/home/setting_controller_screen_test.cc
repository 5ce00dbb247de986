// The settings screen: its steppers and switches, the first show, clearing, the hidden debug switch, the
// report of a changed delay, and the steps it takes on a running game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/settings_content.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using testing::ConfigOverride;

// Records the tap-area and delay steps the screen takes on a running game.
class FakeGame : public GameController {
 public:
  // What IsHasNoteDownToUp reports. A test turns it on to put the running game in a note-up
  // layout.
  bool notesUp = false;
  // The height handed to the screen as the tap line's position. A test changes it between two
  // steps to make the line move.
  float lineY = -2.9f;
  // One counter per override. The overrides do nothing but count, so the numbers tell how often
  // the screen asked for a step without the real game's work being done.
  int layoutLoads = 0, slides = 0, transparencies = 0, delayLoads = 0;
  float slideSeconds = 0;

  bool IsHasNoteDownToUp() override { return notesUp; }
  void LoadTapAreaPositionConfig() override { ++layoutLoads; }
  void UpdateTapAreaPosition(float duration) override {
    ++slides;
    slideSeconds = duration;
  }
  float CalculateTapAreaPositionY() override { return lineY; }
  void SetTapAreaTransparent() override { ++transparencies; }
  void LoadNoteTimeDelayConfig() override { ++delayLoads; }
};

class SettingScreenTest : public testing::SceneSwitchTest {
 protected:
  // Preferences and the debug flag outlive a test, so they are reset both here and in the
  // destructor. The analytics made here replace the base's, log into the temporary folder and are
  // empty when each test starts.
  SettingScreenTest() {
    PlayerPrefs::DeleteAll();
    PlayerDataStore::IsDebugMode = false;
    analytics_ = std::make_shared<engine::LocalAnalytics>();
    analytics_->SetLogPath(folder_.Path() / "analytics.jsonl");
    engine::Services::SetAnalytics(analytics_);
  }
  ~SettingScreenTest() override {
    PlayerPrefs::DeleteAll();
    PlayerDataStore::IsDebugMode = false;
    // These two are static and would carry a changed volume or a selected output over to the next
    // test.
    SettingController::CurrentVolume = 1;
    SettingController::CurrentAudioOutputDeviceSelected.clear();
  }

  // The panel as the scenes compose it, shown and started.
  SettingController* Show() {
    world_->BeginComposition();
    SettingController* settings = ComposeSettingsPanel().settings;
    world_->EndComposition();
    settings->GetGameObject()->SetActive(true);
    Step();
    return settings;
  }
  static void Hide(SettingController* settings) { settings->GetGameObject()->SetActive(false); }

  // A game in the scene, reached the way the screen reaches it.
  FakeGame* RunGame() {
    auto* game = engine::GameObject::Create("GameController")->AddComponent<FakeGame>();
    game->songID = "Lumi";
    game->boxsContainer = engine::GameObject::Create("Notes");
    game->gameUI = engine::CreateUiObject("HUD")->AddComponent<GameUI>();
    game->gameUI->textInfo =
        engine::CreateUiObject("Info", game->gameUI->GetTransform())->AddComponent<engine::UiText>();
    engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;
    return game;
  }

  // Keeps the design events in the order sent, as pairs of name and value. Other types are left
  // out, and missing fields read as an empty name or 0.
  std::vector<std::pair<std::string, double>> DesignEvents() const {
    std::vector<std::pair<std::string, double>> events;
    for (const auto& event : analytics_->Events())
      if (event.value("type", "") == "design")
        events.emplace_back(event.value("name", ""), event.value("value", 0.0));
    return events;
  }

  engine::testing::TempFolder folder_;
};

TEST_F(SettingScreenTest, EveryBoxFlipsItsStoredSettingAndItsPicture) {
  SettingController* settings = Show();
  struct Box {
    const char* handler;
    const char* key;
  };
  // The keys are written out because they are the names under which players' settings are stored.
  // Renaming one in the settings code would lose the stored choice, and fails here.
  const Box boxes[] = {{"OnSfxClick", "isSfxOn"},
                       {"OnBgMusicClick", "isBgMusicOn"},
                       {"OnVibrationClick", "isVibration"},
                       {"OnDisPlayOpNoteClick", "isDisplayOpNote"},
                       {"OnShowRatingClick", "is_show_rating"},
                       {"OnShowComboClick", "is_show_combo"},
                       {"OnShowNoteSplashClick", "is_show_note_splash"},
                       {"OnShowFlashLightClick", "IsFlashLightEnable"},
                       {"OnShowCameraEffectClick", "IsCameraEffectEnable"},
                       {"OnShowFPSClick", "is_show_fps"},
                       {"OnShowSongLengthClick", "is_show_song_length"},
                       {"OnShowHUDClick", "is_show_hud"},
                       {"OnGunSFXClick", "isGunSFXOn"},
                       {"OnCombineNoteClick", "is_combine_note"},
                       {"OnTapAreaTransparentClick", "tap_area_transparent"},
                       {"OnMultiNoteHitEffectClick", "multi_note_hit_effect"},
                       {"OnTouchEffectRepeatingClick", "is_touch_effect_repeating"}};
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.handler);
    engine::Transform* face =
        settings->GetTransform()->Find(std::string("Scroll/Content/Row") + box.handler + "/CheckBox");
    // The rows are named after their handlers, so the path finds the box and the click below tests
    // the wiring as well as the handler.
    ASSERT_NE(face, nullptr);
    auto* check = face->GetGameObject()->GetComponent<CheckBoxAnimation>();
    EXPECT_TRUE(check->isEnable) << "on by default";
    // The boxes start on, so the first click stores 0 and the second 1. The fallback of -7 tells a
    // key that was never written from a stored 0.
    for (int expected : {0, 1}) {
      face->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
      EXPECT_EQ(PlayerPrefs::GetInt(box.key, -7), expected);
      EXPECT_EQ(check->isEnable, expected == 1);
    }
  }
  // The loop left vibration on, so this one call turns it off.
  settings->OnVibrationClick();
  EXPECT_FALSE(engine::Services::Haptics().Enabled()) << "haptics follow at once";
}

TEST_F(SettingScreenTest, VolumeAndSensitivityStepWithinTheirBounds) {
  SettingController* settings = Show();
  struct VolumeCase {
    int stored, step, level;
  };
  // The step is applied first and the result kept within 0 to 10, so a stored 15 comes back to 10
  // even on a step up. Level 3 gives a volume of 0.3 and lights the icons 0, 1 and 2.
  for (const VolumeCase& c :
       {VolumeCase{10, 1, 10}, VolumeCase{0, -1, 0}, VolumeCase{4, -1, 3}, VolumeCase{15, 1, 10}}) {
    SCOPED_TRACE(c.stored);
    SettingController::SetVolumeLevel(c.stored);
    c.step > 0 ? settings->OnIncreaseVolume() : settings->OnDecreaseVolume();
    EXPECT_EQ(SettingController::VolumeLevel(), c.level);
    EXPECT_FLOAT_EQ(SettingController::CurrentVolume, static_cast<float>(c.level) / 10);
    for (size_t i = 0; i < settings->volumeIcons.size(); ++i)
      EXPECT_EQ(settings->volumeIcons[i]->ActiveSelf(), static_cast<int>(i) < c.level) << i;
  }

  struct SensitivityCase {
    float stored;
    std::vector<int> steps;
    float result;
    const char* shown;
  };
  // A step is 0.1 and the range 0.5 to 10. From 9.95 a step gives 10.05, cut to 10; from 0.55 a
  // step down gives 0.45, raised to 0.5. A whole number is shown without a decimal.
  const SensitivityCase cases[] = {{9.95f, {1}, 10, "10"},
                                   {0.5f, {-1}, 0.5f, "0.5"},
                                   {1, {1, 1}, 1.2f, "1.2"},
                                   {0.55f, {-1}, 0.5f, "0.5"}};
  for (const SensitivityCase& c : cases) {
    SCOPED_TRACE(c.stored);
    SettingController::SetPlayerSensitivity(c.stored);
    for (int step : c.steps)
      step > 0 ? settings->OnAddRiduzIvuePlayerSensitivity() : settings->OnMinusRiduzIvuPlayerSensitivity();
    EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), c.result);
    EXPECT_EQ(settings->txtRiduzIvuPlayerSensitivity->Text(), c.shown);
  }
}

TEST_F(SettingScreenTest, AFastDisplayAddsItsRateAndAnUnlistedRateStepsToAnEnd) {
  // Set before the panel is shown, because its list of rates is built from the display's modes: 30
  // and 60, with 144 added.
  engine::Screen::SetResolutions({{1080, 1920, 60}, {1080, 1920, 144}});
  SettingController* settings = Show();
  EXPECT_EQ(settings->fpsOptions, (std::vector<int>{30, 60, 144}));
  EXPECT_EQ(settings->txtFPSSetting->Text(), "120") << "the default, between the options";
  // -1 marks a rate that is not in the list. A step up then lands on the first entry and a step
  // down on the last, so a step always leads back into the list.
  EXPECT_EQ(settings->fpsIndex, -1);
  settings->OnIncreaseFPS();
  EXPECT_EQ(SettingController::FPS(), 30);
  EXPECT_EQ(engine::Screen::TargetFrameRate(), 30);
  settings->OnDecreaseFPS();
  EXPECT_EQ(SettingController::FPS(), 144) << "back from the first to the last";
  settings->OnIncreaseFPS();
  EXPECT_EQ(settings->txtFPSSetting->Text(), "30");

  // The second panel starts from an unlisted 45 to check the other direction: down from -1 goes to
  // the last entry, not to an index below the list.
  SettingController::SetFPSSetting(45);
  SettingController* again = Show();
  EXPECT_EQ(again->fpsIndex, -1);
  again->OnDecreaseFPS();
  EXPECT_EQ(SettingController::FPS(), 144);
}

TEST_F(SettingScreenTest, CyclicStepsWrapAndStoredValuesOutsideTheirListsReadAsTheDefault) {
  // Written straight to the preferences to plant values that lie outside the lists of choices.
  PlayerPrefs::SetInt("setting_quality", 99);
  PlayerPrefs::SetInt("tap_area_position", 7);
  SettingController* settings = Show();
  EXPECT_EQ(settings->txtQualitySetting->Text(), "High") << "the default level";
  EXPECT_EQ(settings->txtTapAreaPositionSetting->Text(), "MEDIUM") << "the default choice";
  EXPECT_EQ(PlayerPrefs::GetInt("setting_quality"), 99) << "left as stored until a step";
  // The step counts from the default shown, not from the stored 99: High is the last of the levels
  // 0 to 2, so one step up wraps to 0.
  settings->OnAddQuality();
  EXPECT_EQ(SettingController::Quality(), 0);
  EXPECT_EQ(engine::Screen::QualityLevel(), 0);
  settings->OnMinusQuality();
  EXPECT_EQ(SettingController::Quality(), 2) << "back from 0 to the last";

  // From here to the end of the test, Step names this struct and hides the fixture's function that
  // runs a frame.
  struct Step {
    int from, step, to;
  };
  // With three choices, one step down from 0 gives 2 and one step up from 2 gives 0.
  for (const Step& s : {Step{0, -1, 2}, Step{2, 1, 0}, Step{1, 1, 2}}) {
    SettingController::SetTapAreaPositionSetting(s.from);
    s.step > 0 ? settings->OnAddTapAreaPosition() : settings->OnMinusTapAreaPosition();
    EXPECT_EQ(SettingController::TapAreaPositionSetting(), s.to) << s.from;
  }
  // The languages run from 0 to 10. Each end is stepped over once, and must arrive at the other.
  for (int language : {0, 10}) {
    SettingController::SetCurrentLanguage(language);
    language == 0 ? settings->OnPreviousLanguageIndex() : settings->OnNextLanguageIndex();
    EXPECT_EQ(SettingController::CurrentLanguage(), language == 0 ? 10 : 0);
  }

  SettingController::SetCurrentNoteDirection(2);
  settings->OnNoteDirectionClick();
  EXPECT_EQ(SettingController::CurrentNoteDirection(), 1);
  settings->OnNoteDirectionClick();
  EXPECT_EQ(SettingController::CurrentNoteDirection(), 0);
  settings->OnNextServer();
  EXPECT_EQ(settings->txtServerSetting->Text(), "S2");
  settings->OnPreviousServer();
  EXPECT_EQ(settings->txtServerSetting->Text(), "S1");
}

TEST_F(SettingScreenTest, TheCustomTapLineIsTheFourthChoiceAndReplacesItself) {
  // Index 3 is the custom choice, which exists only once a height is stored. With the preferences
  // emptied there is none, so the list has three entries and 3 points past its end.
  SettingController::SetTapAreaPositionSetting(3);
  SettingController* settings = Show();
  EXPECT_EQ(SettingController::TapAreaPositionSetting(), GameConfig::TAP_AREA_POS_SETTING)
      << "custom without a height is reset at the first show";
  EXPECT_EQ(settings->tapAreaPositionOptions.size(), 3u);

  settings->OnUpdateCustomTapAreaPosition(412);
  // The second height takes the place of the first: the list stays at four entries, ending in 500
  // and not in 412 followed by 500.
  settings->OnUpdateCustomTapAreaPosition(500);
  EXPECT_EQ(settings->tapAreaPositionOptions, (std::vector<std::string>{"LOW", "MEDIUM", "HIGH", "500"}));
  EXPECT_EQ(SettingController::TapAreaPositionSetting(), 3);
  EXPECT_FLOAT_EQ(SettingController::CustomTapAreaPosition(), 500);
  EXPECT_EQ(settings->txtTapAreaPositionSetting->Text(), "500");
  // From index 3 a step up wraps to 0 because the custom entry now counts as a choice.
  settings->OnAddTapAreaPosition();
  EXPECT_EQ(SettingController::TapAreaPositionSetting(), 0) << "four choices now";

  SettingController* later = Show();
  EXPECT_EQ(later->tapAreaPositionOptions.size(), 4u) << "a stored height is a choice from the start";
}

TEST_F(SettingScreenTest, TheHiddenSwitchTakesFiveTapsAndReloadsHome) {
  Open(SceneController::SCENE_MODE_SELECT());
  Step();
  auto* settings = SettingController::Panel();
  ASSERT_NE(settings, nullptr);
  {
    // The override ends with this block, so the taps after it are counted again. While it holds,
    // even six taps leave the counter at 0.
    ConfigOverride off(GameConfig::DEBUG_MODE_ENABLE, 0);
    for (int i = 0; i < 6; ++i) settings->OnClickEnableDebugMode();
    EXPECT_EQ(settings->debugTapCount, 0);
  }
  for (int i = 0; i < 4; ++i) settings->OnClickEnableDebugMode();
  // A frame is run so that a scene change asked for too early would show in the check of the
  // active scene.
  Step();
  EXPECT_FALSE(PlayerDataStore::IsDebugMode);
  EXPECT_EQ(Active(), SceneController::SCENE_MODE_SELECT());
  settings->OnClickEnableDebugMode();
  // The flag is set within the fifth tap, while the change to Home takes effect only with the next
  // frame.
  EXPECT_TRUE(PlayerDataStore::IsDebugMode);
  Step();
  EXPECT_EQ(Active(), SceneController::SCENE_HOME);

  SettingController* shown = Show();
  EXPECT_TRUE(shown->debugPanel->ActiveSelf()) << "the debug panel shows in debug mode";
}

TEST_F(SettingScreenTest, HidingReportsOneChangedDelayRoundedHalfToEven) {
  auto device = std::make_shared<engine::FakeDevice>();
  // The model becomes part of the event name, so it is fixed here to give a known text.
  device->model = "Tablet-7";
  engine::Services::SetDevice(device);
  SettingController* settings = Show();
  Hide(settings);
  EXPECT_TRUE(DesignEvents().empty()) << "nothing changed";

  settings->GetGameObject()->SetActive(true);
  settings->OnAddDelayTime();
  // The step made the delay 10, and this overwrites it with 12.5, which is reported as 12, the
  // even neighbour.
  SettingController::SetTimeNoteDelay(12.5f, "");
  // Bluetooth's delay changes as well during this show, but the first hide reports only the output
  // that is selected, so one event comes out.
  SettingController::SetTimeNoteDelay(-80, "bluetooth");
  Hide(settings);
  settings->GetGameObject()->SetActive(true);
  settings->OnSelectBluetoothDeviceSpeakerSetting();
  // One step down from -80 gives -90, reported under the Bluetooth name because that output is now
  // selected.
  settings->OnMinusDelayTime();
  Hide(settings);
  const std::vector<std::pair<std::string, double>> expected{{"AdjustLatency:Tablet-7:device", 12},
                                                             {"AdjustLatency:Tablet-7:bluetooth", -90}};
  EXPECT_EQ(DesignEvents(), expected);
}

TEST_F(SettingScreenTest, TheDelayStaysWithinTheLimitForTheSelectedOutput) {
  SettingController* settings = Show();
  EXPECT_EQ(settings->txtDelayTime->Text(), "0ms");
  // A step of 10 from 995 would give 1005 and stops at the limit of 1000.
  SettingController::SetTimeNoteDelay(995, "");
  settings->OnAddDelayTime();
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 1000);
  settings->OnSelectBluetoothDeviceSpeakerSetting();
  // Nothing is stored for Bluetooth yet, so its default of 400 ms shows, where the first output
  // starts at 0.
  EXPECT_EQ(settings->txtDelayTime->Text(), "400ms");
  // Green marks the selected output and white the other.
  EXPECT_EQ(settings->buttonHeadphones->GetColor(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(settings->buttonInternalSpeaker->GetColor(), engine::Color(1, 1, 1, 1));
  SettingController::SetTimeNoteDelay(-1000, "bluetooth");
  settings->OnMinusDelayTime();
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), -1000);
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 1000) << "the other output is left alone";
}

TEST_F(SettingScreenTest, TheRestOfTheSceneFollowsANewLanguageOnlyWhenTheScreenHides) {
  world_->BeginComposition();
  auto* outside = engine::CreateUiObject("Outside")->AddComponent<engine::UiText>();
  outside->SetText("Settings");
  // The translator writes to the text its textUI names, so without this link the label would not
  // follow the language.
  outside->GetGameObject()->AddComponent<TextTranslatorUI>()->textUI = outside;
  world_->EndComposition();
  SettingController* settings = Show();
  engine::UiText* title =
      settings->GetTransform()->Find("Title")->GetGameObject()->GetComponent<engine::UiText>();
  SettingController::SetCurrentLanguage(2);
  // From 2 the step leads to 3, French. The panel's own title changes within the call, while the
  // label outside keeps its old text until Hide.
  settings->OnNextLanguageIndex();
  EXPECT_EQ(settings->txtLanguageSetting->Text(), "Français");
  EXPECT_EQ(title->Text(), "Paramètres");
  EXPECT_EQ(outside->Text(), "Settings");
  Hide(settings);
  EXPECT_EQ(outside->Text(), "Paramètres");
}

TEST_F(SettingScreenTest, ClearingDataEmptiesThePreferencesAndStartsAgainFromHome) {
  Open(SceneController::SCENE_MODE_SELECT());
  Step();
  auto* settings = SettingController::Panel();
  ASSERT_NE(settings, nullptr);
  auto* loader = engine::GameObject::Create("Loader")->AddComponent<SongDataLoaderController>();
  // Clearing loads Home again. Without this the loader would go with the old scene and its flags
  // could not be read.
  engine::DontDestroyOnLoad(loader->GetGameObject());
  SongDataLoaderController::ins = loader;
  // All four flags are raised, so that the check below proves each one was reset; otherwise the
  // catalogues would still count as downloaded after the clearing.
  loader->isStartDownloadSongData = loader->isDownloadedSongData = true;
  loader->isStartDownloadSongDataAds = loader->isDownloadedSongDataAds = true;
  SettingController::SetVolumeLevel(3);
  // A key that is no setting of this screen, which shows that the whole store is emptied.
  PlayerPrefs::SetInt("IsUnlockChar2Lumi", 1);
  settings->OnClearData();
  EXPECT_FALSE(PlayerPrefs::HasKey("volume_level"));
  EXPECT_FALSE(PlayerPrefs::HasKey("IsUnlockChar2Lumi"));
  EXPECT_FALSE(loader->isStartDownloadSongData || loader->isDownloadedSongData ||
               loader->isStartDownloadSongDataAds || loader->isDownloadedSongDataAds);
  Step();
  EXPECT_EQ(Active(), SceneController::SCENE_HOME) << "nothing read before the clearing stays in memory";
}

TEST_F(SettingScreenTest, ClearingDownloadsDeletesTheBannersAndExpiresTheCatalogues) {
  // The data folder is moved into the temporary folder first, so the deletion touches nothing but
  // test files.
  engine::DataFolder::SetRoot(folder_.Path() / "data");
  const std::filesystem::path banners = engine::DataFolder::Path() / "CloudBannerImage";
  // The inner folder makes the banner folder non-empty, so it has to be deleted with its contents.
  std::filesystem::create_directories(banners / "inner");
  SettingController* settings = Show();
  settings->OClearCachedDataButtonClicked();
  EXPECT_FALSE(std::filesystem::exists(banners));
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  EXPECT_TRUE(selections.IsSongDataExpired());
  EXPECT_TRUE(selections.IsSongDataAdsExpired());
  // The root is global and has to be put back. The checks above are EXPECTs, so a failed one still
  // lets the test reach this line.
  engine::DataFolder::SetRoot({});
}

TEST_F(SettingScreenTest, TheHudSwitchesStoreTheirSettingAndReachTheRunningGame) {
  FakeGame* game = RunGame();
  SettingController* settings = Show();
  // Clicks go through the button's own event, so a box that is not connected to its handler fails
  // as well.
  const auto click = [](const engine::Ref<CheckBoxAnimation>& box) {
    box->GetComponent<engine::Button>()->onClick.Invoke();
  };
  click(settings->settingShowHUD);
  EXPECT_FALSE(SettingController::IsShowHUD());
  EXPECT_FALSE(settings->settingShowHUD->isEnable);
  EXPECT_FALSE(game->gameUI->textInfo->GetGameObject()->ActiveSelf()) << "the HUD follows at once";
  click(settings->settingShowFPS);
  click(settings->settingGunSFX);
  EXPECT_FALSE(SettingController::IsShowFPS());
  EXPECT_FALSE(SettingController::IsGunSFXOn());
  click(settings->settingShowHUD);
  EXPECT_TRUE(game->gameUI->textInfo->GetGameObject()->ActiveSelf());

  // A second panel has only the stored values to go by: the two switches turned off stay off, and
  // the HUD, clicked twice, is on.
  SettingController* another = Show();
  EXPECT_FALSE(another->settingShowFPS->isEnable) << "the box shows what is stored";
  EXPECT_FALSE(another->settingGunSFX->isEnable);
  EXPECT_TRUE(another->settingShowHUD->isEnable);
}

TEST_F(SettingScreenTest, InAGameTheTapLineSlidesTheNotesFollowAndHidingAppliesThePlay) {
  FakeGame* game = RunGame();
  auto* stage = engine::GameObject::Create("Stage")->AddComponent<MapData>();
  game->mapData = stage;
  game->baseMapScale = 2;
  game->lineY = -2.9f;
  SettingController* settings = Show();
  // The first show makes the game load its layout and slide the tap line once, over half a second.
  EXPECT_EQ(game->layoutLoads, 1);
  EXPECT_EQ(game->slides, 1);
  EXPECT_FLOAT_EQ(game->slideSeconds, 0.5f);
  // The notes move by the difference between the last line and the new one. At the first show
  // there is no last line, so the height is only remembered.
  EXPECT_FLOAT_EQ(game->boxsContainer->GetTransform()->LocalPosition().y, 0) << "no shift before a line";
  EXPECT_TRUE(settings->txtCurrentMapZoomSetting->GetTransform()->Parent()->GetGameObject()->ActiveSelf());

  // The line rises from -2.9 to -2.0, so the notes have to follow by 0.9 to keep their distance
  // from it.
  game->lineY = -2.0f;
  settings->OnAddTapAreaPosition();
  EXPECT_NEAR(game->boxsContainer->GetTransform()->LocalPosition().y, 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(settings->lastTapAreaY, -2.0f);

  game->notesUp = true;
  settings->OnAddTapAreaPosition();
  // One slide came from the show and one from the first step. The step in the note-up layout adds
  // none and remembers LINE_POS_Y_LOW as the line, whatever the choice.
  EXPECT_EQ(game->slides, 2) << "a note-up layout keeps its line";
  EXPECT_FLOAT_EQ(settings->lastTapAreaY, GameConfig::LINE_POS_Y_LOW);

  settings->OnTapAreaTransparentClick();
  EXPECT_EQ(game->transparencies, 1);
  settings->OnNextCurrentMapZoom();
  EXPECT_EQ(settings->txtCurrentMapZoomSetting->Text(), "1.1");
  // The zoom is stored under the running game's songID, apart from the common zoom.
  EXPECT_FLOAT_EQ(SettingController::GetMapZoomSetting("Lumi"), 1.1f);
  Hide(settings);
  // The delay is read by the game only when the panel hides, so changes made while it is open
  // reach the notes together.
  EXPECT_EQ(game->delayLoads, 1);
  // The stage's scale is the base scale times the song's zoom: 2 * 1.1 = 2.2.
  EXPECT_FLOAT_EQ(stage->GetTransform()->LocalScale().x, 2.2f);
}

TEST_F(SettingScreenTest, OutsideAGameTheSongZoomRowIsHiddenAndItsStepsDoNothing) {
  SettingController* settings = Show();
  EXPECT_FALSE(settings->txtCurrentMapZoomSetting->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
  settings->OnNextCurrentMapZoom();
  // The row belongs to the running song. Without a game there is no song to store a zoom for, so
  // the step must not leave a key that ends after the prefix.
  EXPECT_FALSE(PlayerPrefs::HasKey("map_zoom_"));
  settings->OnNextCommonMapZoom();
  EXPECT_EQ(settings->txtCommonMapZoomSetting->Text(), "1.1");
  // One step down from 0.05 would give -0.05, so the value stops at 0.
  SettingController::SetCommonMapZoom(0.05f);
  settings->OnPreviousCommonMapZoom();
  EXPECT_EQ(settings->txtCommonMapZoomSetting->Text(), "0.0") << "not below 0";
}

TEST_F(SettingScreenTest, TheChordEffectSwitchMarksTheRunningChartAgain) {
  FakeGame* game = RunGame();
  engine::GameObject::Create("Level")->AddComponent<LevelController>();
  auto* music = engine::GameObject::Create("Music")->AddComponent<MusicController>();
  auto* chart = music->GetGameObject()->AddComponent<LevelData>();
  music->levelData = chart;
  game->musicController = music;
  chart->boxes.resize(2);
  // The notes start as already sorted and not main, the opposite of what is expected below, so the
  // checks can pass only if the switch went through the whole chart.
  for (BoxBaseData& note : chart->boxes) {
    note.isSetupMainSub = true;
    note.isMainNote = false;
  }
  SettingController* settings = Show();
  // The effect is on by default, so this one call turns it off.
  settings->OnMultiNoteHitEffectClick();
  EXPECT_FALSE(SettingController::MultiNoteHitEffectEnable());
  for (const BoxBaseData& note : chart->boxes) {
    EXPECT_TRUE(note.isMainNote) << "every note is a main note with the effect off";
    // The mark that a note has been sorted is taken back too, so the sorting into main and other
    // notes can be done again later.
    EXPECT_FALSE(note.isSetupMainSub);
  }
}

}  // namespace
}  // namespace tapline

// The settings store: the preference behind each setting, its default, and the start-up step that applies
// them.
#include "game/menus/home/setting_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/fake_ads.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/core/game_config.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using testing::ConfigOverride;

class SettingStoreTest : public engine::testing::WorldTest {
 protected:
  // Preferences are shared by the whole process, so they are emptied before each test as well as
  // after it. The tests that read a default need its key to be absent.
  SettingStoreTest() { PlayerPrefs::DeleteAll(); }
  // The world goes before the services and the screen are reset, so objects torn down with it
  // still find the services the test installed.
  ~SettingStoreTest() override {
    PlayerPrefs::DeleteAll();
    // This is a static field and not a preference, so DeleteAll leaves it alone. The ApplySetting
    // test below moves it to 0.3, which would otherwise carry over into later tests.
    SettingController::CurrentVolume = 1;
    world_.reset();
    engine::Services::Reset();
    engine::Screen::Reset();
  }
};

TEST_F(SettingStoreTest, FlagsReadOnAboveZeroAndWriteOneOrZero) {
  struct Flag {
    const char* key;
    std::function<bool()> read;
    std::function<void(bool)> write;
  };
  using S = SettingController;
  // Each row ties a stored key, spelled out, to its reader and writer. Renaming a key in the store
  // would orphan the choices already saved under the old name, and this table would catch it.
  const Flag flags[] = {
      {"isSfxOn", S::isSfxOn, S::SetSfxOn},
      {"isBgMusicOn", S::isBgMusicOn, S::SetBgMusicOn},
      {"isVibration", S::isVibration, S::SetVibration},
      {"isDisplayOpNote", S::isDisplayOpNote, S::SetDisplayOpNote},
      {"is_show_rating", S::IsShowRating, S::SetShowRating},
      {"is_show_combo", S::IsShowCombo, S::SetShowCombo},
      {"is_show_note_splash", S::IsShowNoteSplash, S::SetShowNoteSplash},
      {"IsFlashLightEnable", S::isFlashLightEnable, S::SetFlashLightEnable},
      {"IsCameraEffectEnable", S::IsCameraEffectEnable, S::SetCameraEffectEnable},
      {"is_show_fps", S::IsShowFPS, S::SetShowFPS},
      {"is_show_song_length", S::IsShowSongLength, S::SetShowSongLength},
      {"is_show_hud", S::IsShowHUD, S::SetShowHUD},
      {"isGunSFXOn", S::IsGunSFXOn, S::SetGunSFXOn},
      {"is_combine_note", S::IsCombineNote, S::SetCombineNote},
      {"tap_area_transparent", S::TapAreaTransparentEnabled, S::SetTapAreaTransparentEnabled},
      {"multi_note_hit_effect", S::MultiNoteHitEffectEnable, S::SetMultiNoteHitEffectEnable},
      {"is_touch_effect_repeating", S::IsTouchEffectRepeatingEnable, S::SetTouchEffectRepeatingEnable},
      {"is_use_main_server", S::IsUseMainServer, S::SetUseMainServer},
  };
  for (const Flag& flag : flags) {
    SCOPED_TRACE(flag.key);
    // This has to run before the loop writes the key, as it checks that a flag without an entry
    // counts as on.
    EXPECT_TRUE(flag.read()) << "absent";
    // 5 and -1 pin the rule as "greater than zero". A test for exactly 1 would fail on the 5, and
    // a test for non-zero would fail on the -1.
    PlayerPrefs::SetInt(flag.key, 5);
    EXPECT_TRUE(flag.read());
    PlayerPrefs::SetInt(flag.key, -1);
    EXPECT_FALSE(flag.read());
    flag.write(true);
    // The fallback -7 is a value neither write produces, so a writer that stored nothing under
    // this key cannot pass for one that stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(flag.key, -7), 1);
    flag.write(false);
    EXPECT_EQ(PlayerPrefs::GetInt(flag.key, -7), 0);
    EXPECT_FALSE(flag.read());
  }
}

TEST_F(SettingStoreTest, TheStatusPartsCountOnlyWhileTheHudShows) {
  // A part's own flag keeps its value while the HUD is hidden, and only the Status form combines
  // the two. The parts therefore come back as they were once the HUD shows again.
  SettingController::SetShowHUD(false);
  EXPECT_TRUE(SettingController::IsShowCombo());
  EXPECT_FALSE(SettingController::IsShowComboStatus());
  EXPECT_FALSE(SettingController::IsShowRatingStatus());
  EXPECT_FALSE(SettingController::IsShowFPSStatus());
  EXPECT_FALSE(SettingController::IsShowSongLengthStatus());
  SettingController::SetShowHUD(true);
  SettingController::SetShowCombo(false);
  EXPECT_FALSE(SettingController::IsShowComboStatus());
  EXPECT_TRUE(SettingController::IsShowRatingStatus());
}

TEST_F(SettingStoreTest, ALanguageOutsideTheTableReadsAsEnglishAndStaysStored) {
  // Values on both sides of the table are tried. The setter stores what it is given and the getter
  // substitutes 1 at each read.
  for (int stored : {42, -1, 11}) {
    SettingController::SetCurrentLanguage(stored);
    EXPECT_EQ(SettingController::CurrentLanguage(), 1) << stored;
    EXPECT_EQ(SettingController::CurrentLanguageCode(), "en");
    // This is checked after the reads, so it also shows that falling back to English does not
    // write the fallback into the store.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLanguage"), stored) << "left as stored";
  }
  SettingController::SetCurrentLanguage(3);
  EXPECT_EQ(SettingController::CurrentLanguageName(), "Français");
}

// Restored or edited data out of range reads as the default and says so in every build, not only in
// debug mode.
TEST_F(SettingStoreTest, BadStoredChoicesAreLoggedAsWarningsAndReadAsTheirDefaults) {
  // Debug mode is forced off to show that the warnings do not depend on it.
  ConfigOverride release(PlayerDataStore::IsDebugMode, false);
  SettingController::SetCurrentLanguage(42);
  SettingController::SetTapAreaPositionSetting(7);
  SettingController::SetQuality(99);
  // The capture opens after the setters, so the warnings it holds come from the reads that follow.
  engine::LogCapture log;
  EXPECT_EQ(SettingController::CurrentLanguage(), 1);
  EXPECT_EQ(SettingController::TapAreaPositionSetting(), GameConfig::TAP_AREA_POS_SETTING);
  EXPECT_EQ(SettingController::Quality(), GameConfig::DEFAULT_QUALITY_LEVEL);
  EXPECT_TRUE(log.Contains("CurrentLanguage 42", engine::LogLevel::kWarning));
  EXPECT_TRUE(log.Contains("tap_area_position 7", engine::LogLevel::kWarning));
  EXPECT_TRUE(log.Contains("setting_quality 99", engine::LogLevel::kWarning));
}

TEST_F(SettingStoreTest, NumbersKeepTheirDefaultsAndWhatIsStored) {
  EXPECT_EQ(SettingController::VolumeLevel(), 10);
  EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), 1);
  EXPECT_EQ(SettingController::CurrentNoteDirection(), GameConfig::DEFAULT_NOTE_DIRECTION);
  const int highest = SettingController::maxFPS();
  // The default frame rate is the smaller of the configured one and the display's highest: a
  // default of 120 on a 60 Hz display would read as 60. The cap covers only the default, as the
  // stored 999 further down shows.
  EXPECT_EQ(SettingController::FPS(), GameConfig::DEFAULT_FPS < highest ? GameConfig::DEFAULT_FPS : highest);
  SettingController::SetVolumeLevel(3);
  SettingController::SetPlayerSensitivity(2.5f);
  SettingController::SetCurrentNoteDirection(1);
  SettingController::SetFPSSetting(999);
  EXPECT_EQ(SettingController::VolumeLevel(), 3);
  EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), 2.5f);
  EXPECT_EQ(SettingController::CurrentNoteDirection(), 1);
  EXPECT_EQ(SettingController::FPS(), 999) << "as stored, above the display too";

  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 0);
  // The delay is kept per audio output, each with its own default. Writing -35 for bluetooth must
  // leave the other output's entry at 0.
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 400);
  SettingController::SetTimeNoteDelay(-35, "bluetooth");
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), -35);
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), 0);

  // A stage without its own zoom reads the common one, here 1.2. Once 0.8 is stored for it, the
  // later change of the common zoom to 1.5 no longer reaches it.
  SettingController::SetCommonMapZoom(1.2f);
  EXPECT_FLOAT_EQ(SettingController::GetMapZoomSetting("Lumi"), 1.2f) << "follows the common zoom";
  SettingController::SetMapZoomSetting("Lumi", 0.8f);
  SettingController::SetCommonMapZoom(1.5f);
  EXPECT_FLOAT_EQ(SettingController::GetMapZoomSetting("Lumi"), 0.8f) << "its own entry from now on";
}

// A stored value beyond what the settings screens can set (a damaged or hand-edited file) reads as the
// nearest value they can set, and the clamp is logged once, not at every read.
TEST_F(SettingStoreTest, StoredNumbersOutsideTheirRangeReadClampedAndLogOnce) {
  const auto bound = static_cast<float>(GameConfig::MAX_LATENCY_AUDIO_TIME);
  // The values are written under their raw keys, past the setters, as a damaged file would supply
  // them. A delay's key is "timeNoteDelay" followed by the output's name.
  PlayerPrefs::SetFloat("timeNoteDelay", 3351465984.0f);
  PlayerPrefs::SetFloat("timeNoteDelaybluetooth", -100000);
  PlayerPrefs::SetInt("volume_level", 9000);
  PlayerPrefs::SetFloat("player_sensitivity", -4);
  PlayerPrefs::SetInt("currentNoteDirection", 7);
  PlayerPrefs::SetFloat("common_map_zoom", -3);
  engine::LogCapture log;
  // Three reads of each value make a log line per read show up as a count of 3 below.
  for (int read = 0; read < 3; ++read) {
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), bound);
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), -bound);
    EXPECT_EQ(SettingController::VolumeLevel(), 10);
    EXPECT_FLOAT_EQ(SettingController::PlayerSensitivity(), 0.5f);
    // A direction is a choice and not a point on a scale, so 7 reads as the default instead of the
    // nearest valid value.
    EXPECT_EQ(SettingController::CurrentNoteDirection(), GameConfig::DEFAULT_NOTE_DIRECTION);
    EXPECT_FLOAT_EQ(SettingController::CommonMapZoom(), 0);
  }
  // The trailing space ends the key. Without it "timeNoteDelay" would also match the line for
  // "timeNoteDelaybluetooth" and count 2.
  for (const char* key : {"timeNoteDelay ", "timeNoteDelaybluetooth ", "volume_level ", "player_sensitivity ",
                          "currentNoteDirection ", "common_map_zoom "}) {
    size_t lines = 0;
    for (const engine::LogCapture::Line& entry : log.Lines())
      lines += entry.message.find(std::string(key)) != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u) << key;
  }
  SettingController::SetTimeNoteDelay(-250, "");
  EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay(""), -250) << "a value in range reads as stored";
}

// A stored stage zoom that is no number reads as its default, one past what the settings set as the
// largest they set; each logged once.
TEST_F(SettingStoreTest, AStoredMapZoomThatIsNoNumberOrTooLargeReadsAsOneThatCanBeSet) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float max = SettingController::kMaxMapZoom;
  // The infinities are handled like NaN, not clamped. An own zoom that is no number falls back to
  // the common zoom as read: {2, inf} gives 2, and {1e30, nan} gives the clamped maximum. 3.4e38
  // is still finite in a float, so it is clamped too.
  const struct {
    float common;
    float own;
    float commonRead;
    float ownRead;
  } cases[] = {
      {nan, nan, 1, 1},       {inf, inf, 1, 1}, {-inf, 0.5f, 1, 0.5f},
      {1e30f, nan, max, max}, {2, inf, 2, 2},   {3.4e38f, -inf, max, max},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.common) + " / " + std::to_string(c.own));
    PlayerPrefs::SetFloat("common_map_zoom", c.common);
    PlayerPrefs::SetFloat("map_zoom_Lumi", c.own);
    EXPECT_FLOAT_EQ(SettingController::CommonMapZoom(), c.commonRead);
    EXPECT_FLOAT_EQ(SettingController::GetMapZoomSetting("Lumi"), c.ownRead);
  }
}

TEST_F(SettingStoreTest, ACustomTapLineNeedsItsSwitchAndAStoredHeight) {
  // Setting 3 selects the custom line. With no height stored yet, the position falls back to the
  // low line.
  SettingController::SetTapAreaPositionSetting(3);
  EXPECT_FALSE(SettingController::HasCustomTapAreaPosition());
  EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), GameConfig::LINE_POS_Y_LOW) << "custom without one";
  SettingController::SetCustomTapAreaPosition(640);
  EXPECT_TRUE(SettingController::HasCustomTapAreaPosition());
  {
    // With the switch off the stored 640 is hidden: the getter returns the marker -999 and the
    // position falls back as if no height had been stored.
    ConfigOverride off(GameConfig::CUSTOM_TAP_AREA_POSITION_ENABLE, 0);
    EXPECT_FLOAT_EQ(SettingController::CustomTapAreaPosition(), -999);
    EXPECT_FALSE(SettingController::HasCustomTapAreaPosition());
    EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), GameConfig::LINE_POS_Y_LOW);
  }
  // Setting 2 takes the high line even though the custom height is still stored.
  SettingController::SetTapAreaPositionSetting(2);
  EXPECT_FLOAT_EQ(SettingController::TapAreaPosition(), GameConfig::LINE_POS_Y_HIGH);
}

TEST_F(SettingStoreTest, ApplySettingSetsHapticsQualityFrameRateAndTheVolumes) {
  auto ads = std::make_shared<engine::FakeAds>();
  // The fake is installed before the first call to AdsManager::Instance(), so the manager starts
  // on it.
  engine::Services::SetAds(ads);
  AdsManager::Instance();
  Step(2);  // the ads' volume applies once the SDK has started
  SettingController::SetVibration(false);
  SettingController::SetVolumeLevel(3);
  SettingController::SetQuality(1);
  SettingController::SetFPSSetting(60);
  SettingController::ApplySetting();
  EXPECT_FALSE(engine::Services::Haptics().Enabled());
  EXPECT_EQ(engine::Screen::QualityLevel(), 1);
  EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
  // Level 3 of 10 becomes a factor of 0.3. The game's audio takes it directly, while the ads
  // multiply it by their own configured volume.
  EXPECT_FLOAT_EQ(SettingController::CurrentVolume, 0.3f);
  EXPECT_FLOAT_EQ(AudioManager2::Instance()->gameVolume, 0.3f);
  EXPECT_FLOAT_EQ(ads->AppVolume(), GameConfig::ADMOB_ADS_VOLUME * 0.3f);
  // The fixture emptied the store and no setter above touches the language, so the key can only
  // come from applying the settings.
  EXPECT_TRUE(PlayerPrefs::HasKey("CurrentLanguage")) << "the first language is chosen";
}

}  // namespace
}  // namespace tapline

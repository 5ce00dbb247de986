/*
 * Checks the game's configuration: static fields with defaults, and a registry that finds them by
 * name and reads or writes them as text or as integers. The registry points at the live fields, so
 * a write through either side is seen through the other. That also makes the fields shared state
 * between tests, and a test that changes one holds a FieldRestore so that the checks of defaults
 * stay valid in any order. The last part covers a component that combines several named fields
 * into one on or off answer.
 */
#include "game/core/game_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "game/core/game_config_fields.h"
#include "game/ui/visibility/object_enable_by_multi_game_config.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Restores one field by name, by value, after a test changed it.
class FieldRestore {
 public:
  // Takes its copy at construction, so create it before the first change to the field.
  explicit FieldRestore(std::string_view name) {
    // The result of Find is dereferenced at once, so the name must be a registered one.
    const GameConfigField& field = *GameConfigFields::Find(name);
    // This list must contain the field's C++ type. If none matched, restore_ would stay empty, and
    // calling an empty std::function in the destructor throws.
    Save<int, float, bool, std::string, std::vector<std::string>, std::vector<float>,
         std::vector<std::vector<int>>, engine::Color, engine::Vector3>(field);
  }
  ~FieldRestore() { restore_(); }

 private:
  // Tries the types from left to right. As gives null for a type the field does not have, and the
  // fold over || stops at the first that fits, for example int for MAX_HEALTH. The lambda keeps a
  // pointer to the field and a copy of its value; the trailing true ends the search.
  template <class... V>
  void Save(const GameConfigField& field) {
    (void)((field.As<V>() &&
            (
                restore_ = [p = field.As<V>(), saved = *field.As<V>()] { *p = saved; }, true)) ||
           ...);
  }
  std::function<void()> restore_;
};

struct DefaultCase {
  const char* field;
  ConfigFieldType type;
  const char* text;  // the default in the registry's text form
};

class CoreGameConfigDefaults : public ::testing::TestWithParam<DefaultCase> {};

// Reads the live fields rather than a separate table of defaults, so it depends on every other
// test putting back what it changed.
TEST_P(CoreGameConfigDefaults, FreshRecordHoldsTheTableDefault) {
  const GameConfigField* field = GameConfigFields::Find(GetParam().field);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Type(), GetParam().type);
  EXPECT_EQ(field->Text(), GetParam().text);
}

// A few rows of every table, the odd spellings the remote keys depend on, and every kind of field.
INSTANTIATE_TEST_SUITE_P(
    Tables, CoreGameConfigDefaults,
    ::testing::Values(
        DefaultCase{"GAME_VERSION_STR", ConfigFieldType::Text, "5.9.1"},
        DefaultCase{"MODE_SELECT_3", ConfigFieldType::Int, "5"},
        DefaultCase{"MAIN_GAME_SCENE", ConfigFieldType::Text, "ShottingGame"},
        DefaultCase{"ANIM_TIME", ConfigFieldType::Float, "0.1"},
        DefaultCase{"AUTO_PLAY", ConfigFieldType::Bool, "False"},
        DefaultCase{"request_time_out", ConfigFieldType::Int, "15000"},
        DefaultCase{"NUM_HOUR_EXPIRE_DOWNLOAD_DATA", ConfigFieldType::Int, "999999"},
        DefaultCase{"PLAYER_INFO_TABLE_KEY", ConfigFieldType::Text, "PlayerInfo1"},
        DefaultCase{"COUNTRY_NEED_CONTACT_ADMIN", ConfigFieldType::Text, "CN"},
        DefaultCase{"SONG_DATA_URL", ConfigFieldType::Text, ""},
        DefaultCase{"HTML5_GAME_URL", ConfigFieldType::Text, ""},
        DefaultCase{"PRIVACY_POLICY_URL", ConfigFieldType::Text, ""},
        DefaultCase{"DEFAULT_BOX_SPEED", ConfigFieldType::Float, "6.25"},
        DefaultCase{"DELAY_TIME_CUSTOM_DEFAULT", ConfigFieldType::Float, "0.175"},
        DefaultCase{"LINE_POS_Y", ConfigFieldType::Float, "-2.9"},
        DefaultCase{"OFFSET_MIDI_NOTE_ID_WRONG", ConfigFieldType::Int, "6"},
        DefaultCase{"MAX_HEALTH", ConfigFieldType::Int, "30"},
        DefaultCase{"HEALTH_DESCREASE_AMOUNT", ConfigFieldType::Int, "1"},
        DefaultCase{"TIME_UNDYING_AFTER_REVIVAL", ConfigFieldType::Float, "3"},
        DefaultCase{"TWO_MARLIX_MAX_HEALTH", ConfigFieldType::Int, "200"},
        DefaultCase{"SHOTTING_GAME_LINE_POS_Y", ConfigFieldType::Float, "-2.2"},
        DefaultCase{"DEFAULT_GUN_ID", ConfigFieldType::Text, "gun-1"},
        DefaultCase{"MAX_TIME_RECORD", ConfigFieldType::Int, "300"},
        DefaultCase{"SCORE_STAR_3", ConfigFieldType::Int, "1000"},
        DefaultCase{"SONG_DATA_WEEK_SORT", ConfigFieldType::Int, "123456789"},
        DefaultCase{"NEW_VERSION_GAME_DIALOG_MESSAGE", ConfigFieldType::Text,
                    "We have new version of {song_name} of {week_name}, do you want to try?"},
        DefaultCase{"NUM_WEEK_CLEARED_WILL_SHOW_FORCE_UPDATE", ConfigFieldType::Int, "-1"},
        DefaultCase{"NODE_UP_MODE_UNLOCK_WEEk", ConfigFieldType::Int, "0"},
        DefaultCase{"CHARACTER_TEST_MODE_UNLOCK_WEEK", ConfigFieldType::Int, "-1"},
        DefaultCase{"DEFAULT_PLAYER_COIN", ConfigFieldType::Int, "100"},
        DefaultCase{"NUM_COIN_BONUS_EACH_SONG_CHALLENGE_HELL", ConfigFieldType::Int, "20"},
        DefaultCase{"COIN_BOOST_RATE_BY_ADS", ConfigFieldType::Float, "3"},
        DefaultCase{"BOOST_SPEED_DOWN_RATE", ConfigFieldType::Float, "0.8"},
        DefaultCase{"GACHA_SYSTEM_ENABLE", ConfigFieldType::Int, "0"},
        DefaultCase{"TIME_BETWEEN_TWO_ADS_VIDEO_2", ConfigFieldType::Int, "30"},
        DefaultCase{"NUMBER_TIME_PLAY_GAME_TO_SHOW_BANNER_REWARD", ConfigFieldType::Int, "99999"},
        DefaultCase{"ADMOB_ADS_VOLUME", ConfigFieldType::Float, "0.5"},
        DefaultCase{"IS_GDPR_ENABLE", ConfigFieldType::Float, "0"},
        DefaultCase{"IS_SHOW_CHARCTER_SELECTION", ConfigFieldType::Int, "1"},
        DefaultCase{"CUSTOM_SONG_ENABLE", ConfigFieldType::Int, "3"},
        DefaultCase{"TIME_WAIT_YOUTUBE_LOAD", ConfigFieldType::Float, "5"},
        DefaultCase{"DEFAULT_FPS", ConfigFieldType::Int, "120"},
        DefaultCase{"DEFAULT_LATENCY_BLUETOOTH_TIME", ConfigFieldType::Float, "400"},
        DefaultCase{"PP_RANKING_TABLE_KEY", ConfigFieldType::Text, "pp10"},
        DefaultCase{"MAX_PP_RATIO_HELL", ConfigFieldType::Float, "3"},
        DefaultCase{"buttonColor", ConfigFieldType::Color, "#000000FF"},
        DefaultCase{"mainColor", ConfigFieldType::Color, "#A0DDFFFF"},
        DefaultCase{"brighterOffset", ConfigFieldType::Vector, "0.5490196,0.2745098,0.4313726"},
        DefaultCase{"LANGUAGES_CODE", ConfigFieldType::TextList, "de,en,es,fr,it,ja,ko,pt,ru,vi,zh-CN"},
        DefaultCase{"LIST_COIN_BOOST_RATE_BY_ADS", ConfigFieldType::FloatList, "2,2,2,3,3,4,5,4,3,3,2,2,2"},
        DefaultCase{"NUMBER_ADS_TO_UNLOCK_SONG_BY_SEGMENT", ConfigFieldType::IntGrid, "1,1;1,2;99999,3"},
        DefaultCase{"NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT", ConfigFieldType::IntGrid, "1,1;99999,3"}));

TEST(CoreGameConfig, ColoursHoldTheirChannelsAndTheDerivedOnesComeFromTheDefaults) {
  const engine::Color main = GameConfig::mainColor;
  EXPECT_FLOAT_EQ(main.r, 160 / 255.0f);
  EXPECT_FLOAT_EQ(main.g, 221 / 255.0f);
  EXPECT_FLOAT_EQ(main.b, 1.0f);
  EXPECT_FLOAT_EQ(GameConfig::uiButtonColor.r, 8 / 255.0f);
  EXPECT_FLOAT_EQ(GameConfig::disableColor.g, 107 / 255.0f);

  // The brighter colour is mainColor plus brighterOffset per channel. The offset is 140, 70 and
  // 110 in 255ths, so 160 + 140 = 300, 221 + 70 = 291 and 255 + 110 = 365. Alpha is not raised.
  const engine::Color brighter = GameConfig::brighterColor;
  EXPECT_FLOAT_EQ(brighter.r, 300 / 255.0f);
  EXPECT_FLOAT_EQ(brighter.g, 291 / 255.0f);
  EXPECT_FLOAT_EQ(brighter.b, 365 / 255.0f);
  EXPECT_EQ(brighter.a, 1.0f);
  EXPECT_GT(brighter.r, 1.0f) << "the brighter colour is not clamped";

  // The same offset is subtracted here: 160 - 140 = 20, 221 - 70 = 151 and 255 - 110 = 145, again
  // with alpha left at 1.
  const engine::Color darker = GameConfig::darkerColor;
  EXPECT_FLOAT_EQ(darker.r, 20 / 255.0f);
  EXPECT_FLOAT_EQ(darker.g, 151 / 255.0f);
  EXPECT_FLOAT_EQ(darker.b, 145 / 255.0f);
  EXPECT_EQ(darker.a, 1.0f);
}

TEST(CoreGameConfig, ListsHoldEveryEntryInOrder) {
  // Both sizes are asserted first because the lines below index into the lists. Codes and names
  // pair up by position: index 5 is "ja" in one and its name in the other, so an entry added to
  // one list needs its partner in the other.
  ASSERT_EQ(GameConfig::LANGUAGES_CODE.size(), 11u);
  ASSERT_EQ(GameConfig::LANGUAGES_NAME.size(), 11u);
  EXPECT_EQ(GameConfig::LANGUAGES_CODE.back(), "zh-CN");
  EXPECT_EQ(GameConfig::LANGUAGES_NAME[2], "Español");
  EXPECT_EQ(GameConfig::LANGUAGES_NAME[5], "日本語");
  EXPECT_EQ(GameConfig::LANGUAGES_NAME[8], "русский язык");
  EXPECT_EQ(GameConfig::LANGUAGES_NAME[10], "繁體中文");
  EXPECT_EQ(GameConfig::LIST_COIN_BOOST_RATE_BY_ADS.size(), 13u);
  EXPECT_EQ(GameConfig::LIST_COIN_BOOST_RATE_BY_ADS[6], 5.0f);
  EXPECT_EQ(GameConfig::NUMBER_ADS_TO_UNLOCK_SONG_BY_SEGMENT,
            (std::vector<std::vector<int>>{{1, 1}, {1, 2}, {99999, 3}}));
}

TEST(CoreGameConfig, AddressesAreSetWhereTheTableGivesOne) {
  // Searching backwards from position 0 can only match at the start, so a result of 0 means that
  // the text begins with the prefix.
  for (const char* name : {"DISCORD_URL", "FACEBOOK_URL", "YOUTUBE_URL", "CREDIT_URL", "PP_RANKING_HELP_URL",
                           "GUIDE_USE_VPN_URL", "DEFAULT_SONG_ADS_TARGET_URL"})
    EXPECT_EQ(GameConfigFields::GetText(name)->rfind("https://", 0), 0u) << name;
  // The address ends with the running application's own identifier, so the expected text is built
  // from it here.
  EXPECT_TRUE(
      GameConfig::GAME_URL().ends_with("/store/apps/details?id=" + engine::Application::Identifier()));
}

struct VersionCase {
  const char* text;
  int number;
};

class CoreGameConfigVersion : public ::testing::TestWithParam<VersionCase> {};

// The parts weigh 100, 10 and 1: "5.9.1" gives 500 + 90 + 1 = 591. A part above 9 carries into the
// next weight, so "5.10.1" gives 500 + 100 + 1 = 601, the same number as "6.0.1". A part that is
// no number counts as 0, as in "7.x", and empty text gives 0.
TEST_P(CoreGameConfigVersion, WeighsTheThreeNumbers) {
  FieldRestore restore("GAME_VERSION_STR");
  GameConfig::GAME_VERSION_STR = GetParam().text;
  EXPECT_EQ(GameConfig::GAME_VERSION_INT(), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Versions, CoreGameConfigVersion,
                         ::testing::Values(VersionCase{"5.9.1", 591}, VersionCase{"5.10.1", 601},
                                           VersionCase{"6.0.1", 601}, VersionCase{"7.x", 700},
                                           VersionCase{"", 0}));

TEST(CoreGameConfigFields, LookupIsByExactNameAndReachesTheStaticField) {
  // Differs from the registered name only in case, and is not found.
  EXPECT_EQ(GameConfigFields::Find("max_health"), nullptr);
  EXPECT_EQ(GameConfigFields::Find("NO_SUCH_FIELD"), nullptr);
  const GameConfigField* field = GameConfigFields::Find("MAX_HEALTH");
  ASSERT_NE(field, nullptr);
  // Comparing addresses shows that the registry holds the field itself and not a copy of its
  // value.
  EXPECT_EQ(field->As<int>(), &GameConfig::MAX_HEALTH);
  // Asking for the wrong type gives null and converts nothing, so callers must test the pointer.
  EXPECT_EQ(field->As<float>(), nullptr);

  FieldRestore restore("MAX_HEALTH");
  ASSERT_TRUE(GameConfigFields::SetInt("MAX_HEALTH", 150));
  EXPECT_EQ(GameConfig::MAX_HEALTH, 150);
  // Written directly, past the registry, to show that GetInt keeps no value of its own.
  GameConfig::MAX_HEALTH = 42;
  EXPECT_EQ(GameConfigFields::GetInt("MAX_HEALTH"), 42) << "reads the field at the moment of the call";
}

TEST(CoreGameConfigFields, EveryFieldOfTheTablesIsRegisteredButTheDeploymentLists) {
  // The exact count makes a field that is added or removed without its registry entry stand out;
  // change it together with the tables.
  EXPECT_EQ(GameConfigFields::All().size(), 306u);
  // These two lists are kept out of the registry, so no lookup by name reaches them.
  EXPECT_EQ(GameConfigFields::Find("LIST_KEYS"), nullptr);
  EXPECT_EQ(GameConfigFields::Find("LIST_SECRETS"), nullptr);
  // Find returns one entry for a name. If two entries shared it, one of them would have a
  // different address from the result and fail here.
  for (const auto& field : GameConfigFields::All())
    EXPECT_EQ(GameConfigFields::Find(field.Name()), &field) << field.Name() << " is registered twice";
}

TEST(CoreGameConfigFields, IntAccessWorksOnIntAndBoolFieldsOnly) {
  FieldRestore autoPlay("AUTO_PLAY");
  // A bool field reads as 0 or 1 through the integer access.
  EXPECT_EQ(GameConfigFields::GetInt("AUTO_PLAY"), 0);
  EXPECT_TRUE(GameConfigFields::SetInt("AUTO_PLAY", 1));
  EXPECT_TRUE(GameConfig::AUTO_PLAY);

  // A float field yields no integer at all instead of a rounded one.
  EXPECT_EQ(GameConfigFields::GetInt("ANIM_TIME"), std::nullopt);
  // The refused write must also leave the field alone, which the next line checks.
  EXPECT_FALSE(GameConfigFields::SetInt("ANIM_TIME", 3));
  EXPECT_FLOAT_EQ(GameConfig::ANIM_TIME, 0.1f);
  EXPECT_FALSE(GameConfigFields::SetInt("NO_SUCH_FIELD", 3));
}

// One attempt to set a field from text. For a refused text the expected form afterwards is the
// field's default, since nothing may have changed.
struct SetTextCase {
  const char* field;
  const char* text;
  bool ok;
  const char* after;  // the field's text form afterwards
};

class CoreGameConfigSetText : public ::testing::TestWithParam<SetTextCase> {};

TEST_P(CoreGameConfigSetText, ParsesByTheFieldTypeAndKeepsTheValueOnBadText) {
  // Puts the field back after each case, so several rows can use one field and all start from its
  // default.
  FieldRestore restore(GetParam().field);
  EXPECT_EQ(GameConfigFields::SetText(GetParam().field, GetParam().text).Ok(), GetParam().ok);
  EXPECT_EQ(*GameConfigFields::GetText(GetParam().field), GetParam().after);
}

// Spaces around a number are accepted, but a fraction or a value beyond the int range is refused
// for an int field. Bools take words, not digits. A short colour doubles each digit, so "#F008"
// becomes "#FF000088". Composite values are taken whole or not at all: two numbers for a vector,
// an empty entry in a list or a grid row with a single number leave the old value in place.
INSTANTIATE_TEST_SUITE_P(
    Types, CoreGameConfigSetText,
    ::testing::Values(
        SetTextCase{"MAX_HEALTH", " 150 ", true, "150"}, SetTextCase{"MAX_HEALTH", "1.5", false, "30"},
        SetTextCase{"MAX_HEALTH", "99999999999", false, "30"},
        SetTextCase{"DEFAULT_BOX_SPEED", "2.5e1", true, "25"},
        SetTextCase{"DEFAULT_BOX_SPEED", "fast", false, "6.25"},
        SetTextCase{"AUTO_PLAY", "true", true, "True"}, SetTextCase{"AUTO_PLAY", "1", false, "False"},
        SetTextCase{"TUTORIAL_SONG_ID", "song-1", true, "song-1"},
        SetTextCase{"mainColor", "#F008", true, "#FF000088"},
        SetTextCase{"mainColor", "#GG0000", false, "#A0DDFFFF"},
        SetTextCase{"brighterOffset", "1,2,3", true, "1,2,3"},
        SetTextCase{"brighterOffset", "1,2", false, "0.5490196,0.2745098,0.4313726"},
        SetTextCase{"LANGUAGES_CODE", "en,vi", true, "en,vi"},
        SetTextCase{"LIST_COIN_BOOST_RATE_BY_ADS", "1.5,2,3", true, "1.5,2,3"},
        SetTextCase{"LIST_COIN_BOOST_RATE_BY_ADS", "1.5,,3", false, "2,2,2,3,3,4,5,4,3,3,2,2,2"},
        SetTextCase{"NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT", "2,2;5,6", true, "2,2;5,6"},
        SetTextCase{"NUMBER_STAR_TO_UNLOCK_SONG_BY_SEGMENT", "2,2;5", false, "1,1;99999,3"}));

TEST(CoreGameConfigFields, SetTextOfAnUnknownNameIsAnError) {
  // The lists kept out of the registry behave like any unknown name: writing reports an error and
  // reading gives no value.
  EXPECT_FALSE(GameConfigFields::SetText("LIST_SECRETS", "x").Ok());
  EXPECT_EQ(GameConfigFields::GetText("LIST_SECRETS"), std::nullopt);
}

class CoreObjectEnableByMultiGameConfig : public engine::testing::WorldTest {
 protected:
  // Makes a new component for every call, so no mode or name list carries over between checks.
  // Both are set before IsEnabled is asked.
  bool Evaluate(ObjectEnableByMultiGameConfig::ConditionMode mode, std::vector<std::string> names) {
    auto* condition = engine::GameObject::Create("condition")->AddComponent<ObjectEnableByMultiGameConfig>();
    condition->conditionMode = mode;
    condition->gameConfigVariableName = std::move(names);
    return condition->IsEnabled();
  }
  static constexpr auto AND = ObjectEnableByMultiGameConfig::ConditionMode::AND;
  static constexpr auto OR = ObjectEnableByMultiGameConfig::ConditionMode::OR;
};

TEST_F(CoreObjectEnableByMultiGameConfig, CombinesTheNamedSwitches) {
  const std::vector<std::string> coinAndGacha = {"IS_COIN_SYSTEM_ENABLED", "GACHA_SYSTEM_ENABLE"};
  EXPECT_FALSE(Evaluate(AND, coinAndGacha)) << "the gacha switch is 0 by default";
  // With the gacha switch at 0, this can only hold because the coin switch is on by default.
  EXPECT_TRUE(Evaluate(OR, coinAndGacha));
  // With no names, AND has nothing to refuse it and is true, while OR has nothing to satisfy it
  // and is false.
  EXPECT_TRUE(Evaluate(AND, {}));
  EXPECT_FALSE(Evaluate(OR, {}));
  // A value outside the enumeration gives true even though its only named switch is 0, so such a
  // mode does not hide the object.
  EXPECT_TRUE(
      Evaluate(static_cast<ObjectEnableByMultiGameConfig::ConditionMode>(7), {"GACHA_SYSTEM_ENABLE"}));
}

TEST_F(CoreObjectEnableByMultiGameConfig, SkipsNamesThatAreNoIntegerSwitch) {
  // An unknown name and a float field are both passed over, which leaves the same answers as an
  // empty list: true for AND, false for OR.
  EXPECT_TRUE(Evaluate(AND, {"NO_SUCH_FIELD", "ANIM_TIME"}));
  EXPECT_FALSE(Evaluate(OR, {"NO_SUCH_FIELD", "ANIM_TIME"}));
  // The unknown name does not decide the result; the remaining switch, at 0, makes it false.
  EXPECT_FALSE(Evaluate(AND, {"NO_SUCH_FIELD", "GACHA_SYSTEM_ENABLE"}));
}

TEST_F(CoreObjectEnableByMultiGameConfig, SeesValuesAppliedAfterItWasSetUp) {
  FieldRestore restore("GACHA_SYSTEM_ENABLE");
  auto* condition = engine::GameObject::Create("condition")->AddComponent<ObjectEnableByMultiGameConfig>();
  // The mode is left at its default, which acts as AND here: one switch is on, the other off, and
  // the answer is false.
  condition->gameConfigVariableName = {"IS_COIN_SYSTEM_ENABLED", "GACHA_SYSTEM_ENABLE"};
  EXPECT_FALSE(condition->IsEnabled());
  // Any change through the registry is seen at the next call because the component stores names,
  // not values. The value 2 also shows that a switch need not be exactly 1 to count as on.
  ASSERT_TRUE(GameConfigFields::SetText("GACHA_SYSTEM_ENABLE", "2").Ok());
  EXPECT_TRUE(condition->IsEnabled());
}

}  // namespace
}  // namespace tapline

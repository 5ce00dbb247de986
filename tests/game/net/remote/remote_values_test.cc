/*
 * Checks how remote settings become ints, floats, colours and strings, which source supplies a
 * value and what is written back to the preferences. The tests store raw text with
 * PlayerPrefs::SetString or hand the service values through Serve, then call the RemoteConfig
 * readers and look at the result, the stored entry and the log. Preferences, the current service
 * and GameConfig are shared state, so order matters: a value has to be stored or served before the
 * read, and a LogCapture has to exist before the read whose lines it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/net/remote/remote_config.h"
#include "tests/game/net/remote/remote_config_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

class RemoteValuesTest : public testing::RemoteConfigTest {};

// A text that a typed reader can't take gives the caller's default. The integer reader refuses
// "1,000" and "1.0" and gives 7, while the float reader drops the comma as a group separator
// wherever it stands, so "1,5" is 15. Brackets mean a negative number to the float reader.
// 99999999999 is too big for 32 bits but fits a float; 1e400 fits neither.
TEST_F(RemoteValuesTest, NumbersAndColoursReadTheirOwnFormats) {
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
  };
  // Defaults: 7 and 0.5.
  const std::vector<Case> cases = {
      {" 42 ", 42, 42},   {"-3", -3, -3},     {"1,000", 7, 1000},
      {"1.0", 7, 1},      {"12abc", 7, 0.5f}, {"1,5", 7, 15},
      {"2.5e1", 7, 25},   {"(2)", 7, -2},     {"99999999999", 7, 99999999999.0f},
      {"1e400", 7, 0.5f}, {"", 7, 0.5f},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString("VALUE", c.text);
    // The quotes in the message make the blanks of " 42 " and the empty text visible when a case
    // fails.
    EXPECT_EQ(RemoteConfig::GetRemoteInt("VALUE", 7), c.asInt) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("VALUE", 0.5f), c.asFloat) << '"' << c.text << '"';
  }

  // No component is 0 or 1, so a fallback can't be mistaken for one of the parsed colours below.
  const engine::Color fallback{0.1f, 0.2f, 0.3f, 1};
  // In the four-digit form each digit is doubled: the 8 of "#F008" becomes 0x88, which is 136, so
  // alpha is 136/255. Six digits leave alpha at 1. A text without the hash or with a digit beyond
  // F gives the whole fallback, not a partly parsed colour.
  for (const auto& [text, colour] :
       std::vector<std::pair<const char*, engine::Color>>{{"#F008", {1, 0, 0, 136 / 255.0f}},
                                                          {"#00ff00", {0, 1, 0, 1}},
                                                          {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
                                                          {"", fallback},
                                                          {"#GG0000", fallback},
                                                          {"red", fallback}}) {
    PlayerPrefs::SetString("COLOUR", text);
    const engine::Color read = RemoteConfig::GetRemoteColor("COLOUR", fallback);
    EXPECT_NEAR(read.r, colour.r, 1e-6) << text;
    EXPECT_NEAR(read.g, colour.g, 1e-6) << text;
    EXPECT_NEAR(read.b, colour.b, 1e-6) << text;
    EXPECT_NEAR(read.a, colour.a, 1e-6) << text;
  }
}

TEST_F(RemoteValuesTest, DecimalsAreInvariantWhateverTheDeviceCultureWhileIntegersFollowIt) {
  // Both separators are swapped, so a float reader that followed this culture would read "1,5" as
  // 1.5 and not as the expected 15.
  engine::NumberFormatInfo comma;
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  comma.negativeSign = "\xE2\x88\x92";  // U+2212
  engine::CultureInfo::SetCurrent(engine::CultureInfo("xx-COMMA", comma));
  PlayerPrefs::SetString("VALUE", "1,5");
  EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("VALUE", 0), 15);
  PlayerPrefs::SetString("VALUE", "2.25");
  EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("VALUE", 0), 2.25f);
  // The literal is in two pieces because a hex escape takes in all hex digits that follow it;
  // joined, the 4 would become part of the last escape.
  PlayerPrefs::SetString("VALUE",
                         "\xE2\x88\x92"
                         "4");
  EXPECT_EQ(RemoteConfig::GetRemoteInt("VALUE", 0), -4) << "the culture's own minus sign";
}

TEST_F(RemoteValuesTest, ReadsAreLoggedOnlyWhereTheySaySomething) {
  struct Case {
    std::string key;
    std::string text;
    const char* line;  // null: no warning or error at all
  };
  // The length limit is tested on both sides, with twelve and thirteen characters. An empty text
  // is silent, unlike "abc", although neither is an integer.
  const std::vector<Case> cases = {
      {"NCOINBESWCHA", "3", nullptr},  // twelve characters are allowed
      {"NCOINBESWCHAX", "3", "ERROR : KEY IS NOT ALLOW THAN 12"},
      {"MAXHEL", "", nullptr},
      {"MAXHEL", "abc", "Remote value of MAXHEL is not a 32-bit integer: 'abc'"},
      {"MAXHEL", "99999999999", "Remote value of MAXHEL is not a 32-bit integer"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString(c.key, c.text);
    // Created anew in each round, after the text is stored, so lines from earlier cases can't
    // satisfy this one.
    engine::LogCapture log;
    const int read = RemoteConfig::GetRemoteInt(c.key, -1);
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line, engine::LogLevel::kWarning)) << c.key << " " << c.text;
    } else {
      // The empty text is part of any message, so this refuses whatever line passes the level
      // filter.
      EXPECT_FALSE(log.Contains("", engine::LogLevel::kWarning)) << c.key << " " << c.text;
    }
    // The length check only logs: the result is the stored 3, not the default -1.
    if (c.key.size() > 12) {
      EXPECT_EQ(read, 3) << "a long key is still read";
    }
  }
  PlayerPrefs::SetString("DBSPEED", "1,5");
  engine::LogCapture log;
  RemoteConfig::GetRemoteFloat("DBSPEED", 0);
  // The line shows the parsed number, 15, and not the stored text "1,5".
  EXPECT_TRUE(log.Contains("DBSPEED = 15", engine::LogLevel::kInfo));
  PlayerPrefs::SetString("DBSPEED", "");
  // Drops the line of the read above, which would otherwise make the check for no lines fail.
  log.Clear();
  RemoteConfig::GetRemoteFloat("DBSPEED", 0);
  EXPECT_TRUE(log.Lines().empty()) << "the empty text gives the default without a line";
}

// The read order: length check, editor override, cached text, "MULTI_CONFIG", the service's value with
// the "LLRCFM" fallback, written back.
TEST_F(RemoteValuesTest, EachSourceOfAValueWinsOverTheOnesAfterIt) {
  struct Case {
    const char* what;
    bool editor;
    const char* cached;  // null: no entry
    const char* multi;   // cached "MULTI_CONFIG", null: none
    bool ready;
    const char* served;  // null: the service has no value for the key
    int keepCached;      // LLRCFM
    std::string expected;
    const char* cachedAfter;  // null: no entry
  };
  // Before the service is ready, a default is returned but not stored. Once it is ready, an
  // unserved key has its cached text replaced by the default, unless keepCached is 1. An override
  // changes only the result: with 7 in the override and "served" from the service, the caller gets
  // "7" and the cache gets "served". The editor's value leaves the cache as it was.
  const std::vector<Case> cases = {
      {"nothing anywhere", false, nullptr, nullptr, false, nullptr, 0, "dflt", nullptr},
      {"cache before ready", false, "cached", nullptr, false, nullptr, 0, "cached", "cached"},
      {"service once ready", false, "cached", nullptr, true, "served", 0, "served", "served"},
      {"unserved: default", false, "cached", nullptr, true, nullptr, 0, "dflt", "dflt"},
      {"unserved: cache kept", false, "cached", nullptr, true, nullptr, 1, "cached", "cached"},
      {"override before ready", false, "cached", R"({"OBOXT": "multi"})", false, nullptr, 0, "multi",
       "cached"},
      {"override beats the service", false, "cached", R"({"OBOXT": 7})", true, "served", 0, "7", "served"},
      {"override of another key", false, "cached", R"({"OTHER": "x"})", true, "served", 0, "served",
       "served"},
      {"no brace: no override", false, "cached", "OBOXT=multi", false, nullptr, 0, "cached", "cached"},
      {"editor beats everything", true, "cached", R"({"OBOXT": "multi"})", true, "served", 0, "2.5",
       "cached"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    UseModel(kModel, c.editor);
    // A new service per case, because one that has already served values would make the "before
    // ready" cases start out ready.
    service_ = std::make_shared<engine::LocalRemoteConfig>();
    service_->SetCachePath(folder_ / "cache.json");
    engine::Services::SetRemoteConfig(service_);
    GameConfig::LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY = c.keepCached;
    if (c.cached) PlayerPrefs::SetString("OBOXT", c.cached);
    if (c.multi) PlayerPrefs::SetString("MULTI_CONFIG", c.multi);
    nlohmann::json served = nlohmann::json::object();
    if (c.served) served["OBOXT"] = c.served;
    // The override goes into the service as well as the cache: once the service is ready, an
    // unserved "MULTI_CONFIG" would fall back to its default and the cached one would be lost
    // while keepCached is 0.
    if (c.multi) served["MULTI_CONFIG"] = c.multi;
    if (c.ready) Serve(served);

    // The read has to come before the checks of the cache, since it is the read that writes back.
    EXPECT_EQ(RemoteConfig::GetRemoteString("OBOXT", "dflt"), c.expected) << c.what;
    if (c.cachedAfter) {
      EXPECT_EQ(PlayerPrefs::GetString("OBOXT", "(none)"), c.cachedAfter) << c.what;
    } else {
      EXPECT_FALSE(PlayerPrefs::HasKey("OBOXT")) << c.what;
    }
  }
}

TEST_F(RemoteValuesTest, TheEditorFixesOnlyItsOwnKeyExactly) {
  UseModel(kModel, true);
  Serve({{"OBOXT", "9"}, {"oboxt", "9"}, {"MULTI_CONFIG", R"({"MAXHEL": 1})"}});
  EXPECT_TRUE(RemoteConfig::IsRemoteConfigsReady());
  EXPECT_EQ(RemoteConfig::GetRemoteString("OBOXT"), "2.5");
  EXPECT_EQ(RemoteConfig::GetRemoteString("oboxt"), "9") << "letter case counts";
  // The result is neither the served JSON nor the caller's "x". With the override gone, MAXHEL has
  // no value from any source and the next read gives its default, 30.
  EXPECT_EQ(RemoteConfig::GetRemoteConfigsValueAsString("MULTI_CONFIG", "x"), "")
      << "no combined override in the editor";
  EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 30), 30);
}

TEST_F(RemoteValuesTest, TheCombinedOverrideIsReadWithTheEmptyDefaultAndNeverCachesOne) {
  Serve({{"COUNTRYNCA", "VN"}});
  EXPECT_EQ(RemoteConfig::GetRemoteString("COUNTRYNCA", "CN"), "VN");
  EXPECT_FALSE(PlayerPrefs::HasKey("MULTI_CONFIG")) << "the caller's default is no override";
  // This default is itself a JSON object naming the key. If it were passed on to the lookup of
  // "MULTI_CONFIG", it would be parsed as an override and the result would be "trap".
  EXPECT_EQ(RemoteConfig::GetRemoteString("TUTOSID", "{\"TUTOSID\": \"trap\"}"), "{\"TUTOSID\": \"trap\"}");
  EXPECT_FALSE(PlayerPrefs::HasKey("MULTI_CONFIG"));
  EXPECT_EQ(RemoteConfig::GetRemoteString("TUTOSID", "other"), "other")
      << "an earlier caller's default never becomes an override";

  GameConfig::LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY = 1;
  PlayerPrefs::SetString("MULTI_CONFIG", R"({"MAXHEL": "150"})");
  EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 30), 150) << "the cached override kept while LLRCFM is on";
  EXPECT_EQ(PlayerPrefs::GetString("MULTI_CONFIG"), R"({"MAXHEL": "150"})");
}

TEST_F(RemoteValuesTest, OverrideMembersAreTextOrNumbersAndABadOverrideCountsAsAbsent) {
  struct Case {
    const char* multi;
    int expected;  // MAXHEL served as 40, default 30
    // null: the log is not checked
    const char* logged;
  };
  // A number is used as its text, so 2.5 wins over the served 40, then fails as an integer and
  // gives the default 30. A member of another kind, a key in other letter case or a broken object
  // gives way to the served 40.
  const std::vector<Case> cases = {
      {R"({"MAXHEL": 150})", 150, nullptr},
      {R"({"MAXHEL": "150"})", 150, nullptr},
      {R"({"MAXHEL": 2.5})", 30, "is not a 32-bit integer: '2.5'"},
      {R"({"maxhel": 150})", 40, nullptr},
      {R"({"MAXHEL": true})", 40, "MULTI_CONFIG member MAXHEL is neither text nor a number"},
      {R"({"MAXHEL": [150]})", 40, "MULTI_CONFIG member MAXHEL is neither text nor a number"},
      {R"({"MAXHEL": 150)", 40, "MULTI_CONFIG is no JSON object"},
      {R"([{"MAXHEL": 150}])", 40, "MULTI_CONFIG is no JSON object"},
      {"MAXHEL 150", 40, nullptr},
  };
  for (const Case& c : cases) {
    Serve({{"MAXHEL", "40"}, {"MULTI_CONFIG", c.multi}});
    engine::LogCapture log;
    EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 30), c.expected) << c.multi;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::kWarning)) << c.multi;
    }
    EXPECT_EQ(PlayerPrefs::GetString("MULTI_CONFIG"), c.multi) << "stored as served";
    // Even where the override won, the key's own entry holds the served value.
    EXPECT_EQ(PlayerPrefs::GetString("MAXHEL"), "40");
  }
}

TEST_F(RemoteValuesTest, ValuesOfOtherJsonKindsReadAsTheirTextAndFailTheTypedReaders) {
  // In these JSON initialisers a list of pairs that start with a string becomes an object, so
  // TUTOSID is {"a":1}, while {1, 2} becomes an array.
  Serve({{"MAXHEL", 55}, {"DBSPEED", 2.5}, {"TUTOSID", {{"a", 1}}}, {"MAXHLNC", {1, 2}}});
  EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 30), 55);
  EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("DBSPEED", 1), 2.5f);
  EXPECT_EQ(RemoteConfig::GetRemoteString("TUTOSID", ""), R"({"a":1})");
  engine::LogCapture log;
  EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHLNC", 3), 3);
  EXPECT_TRUE(log.Contains("Remote value of MAXHLNC is not a 32-bit integer", engine::LogLevel::kWarning));
}

}  // namespace
}  // namespace tapline

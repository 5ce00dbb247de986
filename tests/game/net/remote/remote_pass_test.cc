/*
 * Calls RemoteConfig::LoadNewConfig directly, with no component and no frames, and checks how one
 * pass turns text into GameConfig fields. Input comes from the service through Serve or from
 * entries written to PlayerPrefs; the results are read from the static fields, the preferences and
 * the log. Both stores outlast a pass, so tests that run several cases reset the fields or entries
 * they rely on before each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/html_color.h"
#include "game/core/game_config.h"
#include "game/core/game_config_fields.h"
#include "game/net/remote/remote_config.h"
#include "game/net/remote/remote_key_table.h"
#include "tapline_test_paths.h"
#include "tests/game/net/remote/remote_config_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// The remote key vocabulary, one row per read of the pass in its order: number, key, field, type.
struct KeyRow {
  // The number serves only for messages, and a key of "-" marks a row whose table entry has an
  // empty key.
  std::string number, key, field, type;
};

std::vector<KeyRow> KeyRows() {
  std::ifstream in(std::filesystem::path(TAPLINE_TEST_DATA_DIR) / "net/remote_keys.tsv");
  std::vector<KeyRow> rows;
  // Every line becomes a row, a blank one too, and missing columns stay empty. A file that can't
  // be opened gives no rows, which the caller rules out first.
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    KeyRow row;
    std::getline(fields, row.number, '\t');
    std::getline(fields, row.key, '\t');
    std::getline(fields, row.field, '\t');
    std::getline(fields, row.type, '\t');
    rows.push_back(row);
  }
  return rows;
}

// A value per row that no default holds: its position gives an int, a float, a text and a colour.
std::string ServedText(const KeyRow& row, size_t i) {
  // Index 3 gives 1003, 1003.25, #030709 or text-3, depending on the type. A quarter is exact in
  // binary, so the float survives the trip through text.
  if (row.type == "int") return std::to_string(1000 + i);
  if (row.type == "float") return std::to_string(1000 + i) + ".25";
  if (row.type == "colour") {
    char hex[16];
    // The modulo keeps the index to two hex digits: 300 becomes 44, written 2C. The text with its
    // terminator takes 8 of the 16 bytes.
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<unsigned>(i % 256), 7u, 9u);
    return hex;
  }
  return "text-" + std::to_string(i);
}

class RemotePassTest : public testing::RemoteConfigTest {};

TEST_F(RemotePassTest, ThePassReadsEveryKeyInTheTableOrderOntoItsField) {
  const std::vector<KeyRow> rows = KeyRows();
  ASSERT_FALSE(rows.empty());
  const auto table = RemoteKeyTable();
  ASSERT_EQ(table.size(), rows.size());
  nlohmann::json served = nlohmann::json::object();
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(table[i].key, rows[i].key == "-" ? "" : rows[i].key) << "row " << rows[i].number;
    // Rows of other types are left out of the served object, which is also how the second loop
    // knows to skip them.
    if (rows[i].type == "int" || rows[i].type == "float" || rows[i].type == "text" ||
        rows[i].type == "colour")
      served[rows[i].key] = ServedText(rows[i], i);
  }
  // Overwrites the number generated for this key, which selects the fallback of later reads. The
  // second loop leaves the key out because its text no longer matches ServedText.
  served["LLRCFM"] = "0";
  UseModel("Bramble X");  // no built-in latency, so the plain latency keys stand
  Serve(served);
  RemoteConfig::LoadNewConfig();

  for (size_t i = 0; i < rows.size(); ++i) {
    const KeyRow& row = rows[i];
    if (!served.contains(row.key) || row.key == "LLRCFM") continue;
    const GameConfigField* field = GameConfigFields::Find(row.field);
    ASSERT_NE(field, nullptr) << row.field;
    const std::string text = ServedText(row, i);
    if (row.type == "colour") {
      ASSERT_NE(field->As<engine::Color>(), nullptr) << row.field;
      EXPECT_EQ(*field->As<engine::Color>(), *engine::ParseHtmlColor(text)) << row.key;
    } else if (row.type == "float") {
      ASSERT_NE(field->As<float>(), nullptr) << row.field;
      EXPECT_FLOAT_EQ(*field->As<float>(), std::stof(text)) << row.key;
    } else if (row.type == "int") {
      ASSERT_NE(field->As<int>(), nullptr) << row.field;
      EXPECT_EQ(*field->As<int>(), std::stoi(text)) << row.key;
    } else {
      ASSERT_NE(field->As<std::string>(), nullptr) << row.field;
      EXPECT_EQ(*field->As<std::string>(), text) << row.key;
    }
    // The cache must hold the served text itself, 1003.25 for instance, not the value printed
    // again.
    EXPECT_EQ(PlayerPrefs::GetString(row.key), text) << row.key << " is cached for the next start";
  }
}

TEST_F(RemotePassTest, TheFirstRowChoosesTheFallbackOfEveryLaterRead) {
  for (const int keep : {0, 1}) {
    // Fields and entries still carry the results of the round before, so each round sets them
    // afresh. With 0 the cached green and VN are ignored and the fields keep black and CN; with 1
    // both cached values are taken.
    PlayerPrefs::DeleteAll();
    GameConfig::mainColor = engine::Color(0, 0, 0, 1);
    GameConfig::COUNTRY_NEED_CONTACT_ADMIN = "CN";
    PlayerPrefs::SetString("maColor", "#00FF00");  // row 2, no longer served
    PlayerPrefs::SetString("COUNTRYNCA", "VN");
    Serve({{"LLRCFM", std::to_string(keep)}});
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(GameConfig::LOAD_LAST_REMOTE_CONFIG_FROM_MEMORY, keep);
    EXPECT_EQ(GameConfig::mainColor, keep ? engine::Color(0, 1, 0, 1) : engine::Color(0, 0, 0, 1)) << keep;
    // The fallback text tells an absent entry from an empty one: with 0 the entry is there but
    // empty.
    EXPECT_EQ(PlayerPrefs::GetString("maColor", "(none)"), keep ? "#00FF00" : "") << keep;
    EXPECT_EQ(GameConfig::COUNTRY_NEED_CONTACT_ADMIN, keep ? "VN" : "CN") << keep;
    EXPECT_EQ(PlayerPrefs::GetString("COUNTRYNCA"), keep ? "VN" : "CN")
        << "a text key's present value stays in force across starts";
  }
}

TEST_F(RemotePassTest, DefaultLatenciesComeFromTheModelsOwnRemoteValueThenTheBuiltInTableThenThePlainKey) {
  struct Case {
    const char* what;
    const char* model;
    nlohmann::json served;
    float device, bluetooth;  // defaults 0 and 400
  };
  // The rows after the model's own remote value each spoil it in one way, and the built-in 120
  // must stand. 1e300 is a valid double but exceeds the largest float, about 3.4e38. A number in
  // quotes, such as "310", is accepted.
  const std::vector<Case> cases = {
      {"built-in only", kModel, nlohmann::json::object(), 120, 380},
      {"unlisted model", "Bramble X", nlohmann::json::object(), 0, 400},
      {"plain remote value", "Bramble X", {{"DLATENCYT", "50"}, {"DLATENCYBT", "250"}}, 50, 250},
      {"built-in beats the plain value", kModel, {{"DLATENCYT", "50"}}, 120, 380},
      {"model's remote value wins",
       kModel,
       {{"DLATENCYT", "50"},
        {"ADJLATIMED", R"({"Kestrel K7": 95.5})"},
        {"ADJLABTIMED", R"({"Kestrel K7": "310"})"}},
       95.5f,
       310},
      {"a blank before the brace", kModel, {{"ADJLATIMED", R"( {"Kestrel K7": 95.5})"}}, 120, 380},
      {"another model's entry", kModel, {{"ADJLATIMED", R"({"kestrel k7": 95.5})"}}, 120, 380},
      {"no object", kModel, {{"ADJLATIMED", R"({"Kestrel K7": 95.5)"}}, 120, 380},
      {"no number", kModel, {{"ADJLATIMED", R"({"Kestrel K7": "slow"})"}}, 120, 380},
      {"beyond a float", kModel, {{"ADJLATIMED", R"({"Kestrel K7": 1e300})"}}, 120, 380},
  };
  for (const Case& c : cases) {
    // The fields are static, so a value such as 95.5 could otherwise pass for the result of the
    // next case.
    GameConfig::DEFAULT_LATENCY_TIME = 0;
    GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME = 400;
    UseModel(c.model);
    Serve(c.served);
    RemoteConfig::LoadNewConfig();
    EXPECT_FLOAT_EQ(GameConfig::DEFAULT_LATENCY_TIME, c.device) << c.what;
    EXPECT_FLOAT_EQ(GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME, c.bluetooth) << c.what;
  }
}

// A list is taken whole or not at all: 2,x keeps 2, 2, 3 although its first item is good. The
// lower bound is inclusive, as 1,2 shows, and empty text changes nothing.
TEST_F(RemotePassTest, TheCoinBoostListIsReplacedOnlyByAListOfMultipliersOfOneOrMore) {
  const std::vector<float> before = {2, 2, 3};
  struct Case {
    const char* text;
    std::vector<float> expected;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"1.5,2,3", {1.5f, 2, 3}, nullptr},
      {"4", {4}, nullptr},
      {"", before, nullptr},
      {"1.5,,2", before, "holds '', which is no number"},
      {"1.5,x", before, "holds 'x', which is no number"},
      {"2,x", before, "holds 'x', which is no number"},
      {"2,0.5", before, "holds '0.5', which is no multiplier of 1 or more"},
      {"-3", before, "holds '-3', which is no multiplier of 1 or more"},
      {"2,NaN", before, "holds 'NaN'"},
      {"Infinity", before, "holds 'Infinity'"},
      {"1e39", before, "holds '1e39'"},
      {"1,2", {1, 2}, nullptr},
  };
  for (const Case& c : cases) {
    GameConfig::LIST_COIN_BOOST_RATE_BY_ADS = before;
    Serve({{"LCOINBRBA", c.text}});
    // Each case has a new capture, so a warning about an earlier text can't satisfy this one.
    engine::LogCapture log;
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(GameConfig::LIST_COIN_BOOST_RATE_BY_ADS, c.expected) << c.text;
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::kWarning)) << c.text;
    }
  }
}

TEST_F(RemotePassTest, AFirstStartOfflineKeepsEveryCodeDefaultButTheModelsLatencies) {
  std::vector<std::pair<const GameConfigField*, std::string>> before;
  for (const GameConfigField& field : GameConfigFields::All()) before.emplace_back(&field, field.Text());
  RemoteConfig::LoadNewConfig();
  for (const auto& [field, text] : before) {
    // The fixture's model is in the built-in table, so these two fields change even with no answer
    // from the service.
    if (field->Name() == "DEFAULT_LATENCY_TIME") {
      EXPECT_FLOAT_EQ(GameConfig::DEFAULT_LATENCY_TIME, 120);
    } else if (field->Name() == "DEFAULT_LATENCY_BLUETOOTH_TIME") {
      EXPECT_FLOAT_EQ(GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME, 380);
    } else {
      EXPECT_EQ(field->Text(), text) << field->Name();
    }
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("MAXHEL")) << "nothing is cached before the service answers";
}

TEST_F(RemotePassTest, BadValuesAreLoggedAndLeaveTheFieldsAndTheCacheAsTheyWere) {
  struct Case {
    const char* key;
    const char* cached;
    const char* logged;
  };
  // 99999999999 is above 2147483647, 1e60 is beyond a float, #12345 has five digits and the key
  // inside MULTI_CONFIG lacks its quotes.
  const std::vector<Case> cases = {
      {"MAXHEL", "99999999999", "Remote value of MAXHEL is not a 32-bit integer"},
      {"MAXHEL", "[30]", "Remote value of MAXHEL is not a 32-bit integer"},
      {"DBSPEED", "fast", "Remote value of DBSPEED is not a number"},
      {"DBSPEED", "1e60", "Remote value of DBSPEED is not a number"},
      {"maColor", "#12345", "Remote value of maColor is not an HTML colour"},
      {"MULTI_CONFIG", "{MAXHEL: 1}", "MULTI_CONFIG is no JSON object"},
      {"ADJLATIMED", "{\"Kestrel K7\": ", "ADJLATIMED is no JSON object"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // Written to the preferences rather than served, so the pass meets the text as a value cached
    // by an earlier start.
    PlayerPrefs::SetString(c.key, c.cached);
    engine::LogCapture log;
    RemoteConfig::LoadNewConfig();
    EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::kWarning)) << c.key << " " << c.cached;
    EXPECT_EQ(PlayerPrefs::GetString(c.key), c.cached);
  }
  // Checked once after the loop, since none of the cases may have changed these fields.
  EXPECT_EQ(GameConfig::MAX_HEALTH, 30);
  EXPECT_FLOAT_EQ(GameConfig::DEFAULT_BOX_SPEED, 6.25f);
  EXPECT_FLOAT_EQ(GameConfig::DEFAULT_LATENCY_TIME, 120) << "the built-in table still applies";

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("MAXHEL", 99);  // an entry of another kind reads as no entry
  RemoteConfig::LoadNewConfig();
  EXPECT_EQ(GameConfig::MAX_HEALTH, 30);
  EXPECT_EQ(PlayerPrefs::GetInt("MAXHEL"), 99);
}

}  // namespace
}  // namespace tapline

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;

using RemoteConfigRoutesTest = ReferenceServerTest;

nlohmann::json Json(const WebRequest& request) {
  return nlohmann::json::parse(request.Text(), nullptr, false);
}

TEST_F(RemoteConfigRoutesTest, EveryStoredKeyComesBackAsTheTextStored) {
  WebRequest seeded = Get("/remote-config");
  ASSERT_EQ(seeded.Outcome(), RequestOutcome::Success) << seeded.ErrorText();
  EXPECT_EQ(seeded.ResponseHeader("Content-Type").value_or(""), "application/json");
  const nlohmann::json values = Json(seeded);
  for (const char* key : {"MULTI_CONFIG", "WEEKIDHNV", "NEWVGURL", "NEWVGDM", "ISSFUWCW", "NWEEKCWSFU",
                          "NEWVGFUURL", "ISCLLAPI"}) {
    ASSERT_TRUE(values.contains(key)) << key;
    EXPECT_TRUE(values[key].is_string()) << key;
  }
  EXPECT_EQ(values["MULTI_CONFIG"].get<std::string>().front(), '{') << "a JSON object, served as its text";

  // Texts that look like numbers, lists or JSON stay texts, byte for byte.
  const std::pair<const char*, const char*> stored[] = {
      {"OBOXT", "1,5"}, {"NEGATIVE", "(2)"},      {"ADJLATIMED", R"({"Pixel 7": 95.5})"},
      {"EMPTYKEY", ""}, {"LCOINBRBA", "1.5,2,3"}, {"NAME", "Nokt\u00e4 \"quoted\""},
  };
  for (const auto& [key, value] : stored) server_->SetRemoteValue(key, value);
  const nlohmann::json after = Json(Get("/remote-config"));
  for (const auto& [key, value] : stored) EXPECT_EQ(after[key], value) << key;
  EXPECT_EQ(after.size(), values.size() + std::size(stored));

  // A stored text that is no UTF-8 does not take the listing down.
  server_->SetRemoteValue("BROKEN", "ok\xff");
  WebRequest broken = Get("/remote-config");
  ASSERT_EQ(broken.Outcome(), RequestOutcome::Success) << broken.ErrorText();
  EXPECT_EQ(Json(broken)["BROKEN"], "ok\xEF\xBF\xBD");
  EXPECT_EQ(Json(broken)["WEEKIDHNV"], values["WEEKIDHNV"]);
}

// A seed names the server's own files by path; the app gets an address it can fetch.
TEST_F(RemoteConfigRoutesTest, AFilePathOfTheServerComesBackAsItsAddress) {
  const nlohmann::json seeded = Json(Get("/remote-config"));
  ASSERT_EQ(seeded["HTML5GU"], server_->Url("/files/web_games.json"));
  WebRequest list = Get("/files/web_games.json");
  ASSERT_EQ(list.Outcome(), RequestOutcome::Success) << list.ErrorText();
  const nlohmann::json games = Json(list);
  ASSERT_TRUE(games.is_array());
  ASSERT_FALSE(games.empty());
  EXPECT_EQ(games[0]["bannerText"], "Firefly Catch");

  // Only a path under /files/ is the server's: lookalikes and other addresses stay as stored.
  for (const char* value : {"/filesx/a.json", "files/a.json", "https://cdn.tapline.example/files/a.json"}) {
    server_->SetRemoteValue("OTHERURL", value);
    EXPECT_EQ(Json(Get("/remote-config"))["OTHERURL"], value);
  }
}

TEST_F(RemoteConfigRoutesTest, PingAndCountryLookupAnswer) {
  WebRequest ping = Get("/ping");
  EXPECT_EQ(ping.Outcome(), RequestOutcome::Success);
  EXPECT_FALSE(ping.Text().empty());

  const struct {
    const char* code;
    nlohmann::json reply;
  } countries[] = {
      {"VN", {{"status", "success"}, {"countryCode", "VN"}}},
      {"cn", {{"status", "success"}, {"countryCode", "cn"}}},
      {"", {{"status", "fail"}, {"message", "reserved range"}}},
  };
  for (const auto& c : countries) {
    server_->SetCountry(c.code);
    WebRequest country = Get("/country");
    ASSERT_EQ(country.Outcome(), RequestOutcome::Success) << c.code;
    EXPECT_EQ(Json(country), c.reply) << c.code;
  }
}

}  // namespace
}  // namespace tapline::testing

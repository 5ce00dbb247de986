// Restore answers a real service should never give: each fails with a logged error and leaves the
// preferences file exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "game/backup/backup_client.h"
#include "game/storage/player_data_store.h"
#include "tests/game/backup/backed_up_families.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Entry(const std::string& data, const std::string& key, const std::string& typeCode) {
  return R"({"data":)" + data + R"(,"key":")" + key + R"(","typeCode":)" + typeCode + "}";
}

class RestoreBadAnswerTest : public testing::ServerClientTest {
 protected:
  testing::BackedUpFamilies families_;
  std::string answer_;
  bool cut_ = false;
};

TEST_F(RestoreBadAnswerTest, ABadAnswerIsLoggedAndLeavesThePreferencesFileAsItWas) {
  const std::filesystem::path folder = folder_.Path() / "device";
  auto device = engine::SqlitePreferenceStore::Open(folder);
  ASSERT_TRUE(device) << device.ErrorMessage();
  PlayerPrefs::Use(std::move(device).Value());

  tls_->Get("/clientData/restore", [this](const httplib::Request&, httplib::Response& response) {
    if (!cut_) return response.set_content(answer_, "application/json");
    // The full length is announced, then the connection closes halfway.
    auto body = std::make_shared<std::string>(answer_);
    response.set_content_provider(body->size(), "application/json",
                                  [body](size_t offset, size_t, httplib::DataSink& sink) {
                                    const size_t half = body->size() / 2;
                                    if (offset < half) sink.write(body->data() + offset, half - offset);
                                    return offset < half;
                                  });
  });
  DeploymentSettings settings;
  settings.services["clientData"] = {TlsUrl("/clientData"), "restore-token"};
  StartServers(settings);

  const std::string good = Entry(R"("ember-bar")", "healthbar-InUseCharacter", "18");
  const std::string coins = Entry(R"("500")", "PlayerCoin", "9");
  const struct {
    const char* what;
    std::string answer;
    bool cut = false;
  } cases[] = {
      {"not JSON", "<html>busy</html>"},
      {"a JSON text instead of an object", R"("backupDatas")"},
      {"entries as an object", R"({"backupDatas":{"key":"PlayerCoin"}})"},
      {"an object as data",
       R"({"backupDatas":[)" + good + "," + Entry(R"({"v":500})", "PlayerCoin", "9") + "]}"},
      {"a text as type code",
       R"({"backupDatas":[)" + good + "," + Entry(R"("500")", "PlayerCoin", R"("nine")") + "]}"},
      {"a type code past any integer", R"({"backupDatas":[)" + good + "," +
                                           Entry(R"("500")", "PlayerCoin", "99999999999999999999999") + "]}"},
      {"a type code of 1e300",
       R"({"backupDatas":[)" + good + "," + Entry(R"("500")", "PlayerCoin", "1e300") + "]}"},
      {"a 10 MB text",
       R"({"backupDatas":[)" + coins + "," +
           Entry('"' + std::string(10 * 1024 * 1024, 'x') + '"', "healthbar-InUseCharacter", "18") + "]}"},
      {"a cut answer", R"({"backupDatas":[)" + coins + "," + good + "," + coins + "]}", true},
  };
  BackupClient client(engine::Ref<engine::Component>(host_), settings);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answer_ = c.answer;
    cut_ = c.cut;
    PlayerDataStore::SetCoins(10);
    PlayerPrefs::SetString("healthbar-InUseCharacter", "current-bar");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::filesystem::remove(folder / "prefs.sqlite.before-restore-1");
    const std::string before = FileBytes(folder / "prefs.sqlite");
    engine::LogCapture log;
    int successes = 0;
    int failures = 0;
    client.Restore(
        "stored-id", [&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("BackupClient", engine::LogLevel::kWarning));
    EXPECT_EQ(PlayerDataStore::GetCoins(), 10);
    EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter"), "current-bar");
    EXPECT_TRUE(FileBytes(folder / "prefs.sqlite") == before) << "the file changed";
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.before-restore-1"));
  }
}

}  // namespace
}  // namespace tapline

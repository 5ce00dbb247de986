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
#include "game/backup/backup_data_collection.h"
#include "game/storage/player_data_store.h"
#include "tests/game/backup/backed_up_families.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

// Opened in binary mode so that the bytes come back untranslated. A file that cannot be opened
// gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the key gets its quotes here. Data and type code go in as raw JSON, so a text must bring
// its own quotes, and a case can put an object or an over-long number where it does not belong.
std::string Entry(const std::string& data, const std::string& key, const std::string& typeCode) {
  return R"({"data":)" + data + R"(,"key":")" + key + R"(","typeCode":)" + typeCode + "}";
}

// A test calls Serve() once and then ExpectRestoreFails() for each answer. The route reads answer_
// and cut_ anew at each request, so one server serves all the cases of a test.
class RestoreBadAnswerTest : public testing::ServerClientTest {
 protected:
  // The device's preferences in a file of their own, and the service answering `answer_` (cut halfway
  // with `cut_`).
  void Serve() {
    // The preferences move to a store with a real file, because the checks compare that file's
    // bytes. PlayerPrefs takes over the opened store.
    auto device = engine::SqlitePreferenceStore::Open(Device());
    ASSERT_TRUE(device) << device.ErrorMessage();
    PlayerPrefs::Use(std::move(device).Value());

    tls_->Get("/clientData/restore", [this](const httplib::Request&, httplib::Response& response) {
      if (!cut_) return response.set_content(answer_, "application/json");
      // The full length is announced, then the connection closes halfway.
      auto body = std::make_shared<std::string>(answer_);
      // For a body of 100 bytes the first call, at offset 0, writes 50 and returns true. The next
      // call comes at offset 50, writes nothing and returns false, which makes httplib drop the
      // connection with 50 bytes still owed. The body is shared because the provider runs after
      // the handler has returned.
      response.set_content_provider(body->size(), "application/json",
                                    [body](size_t offset, size_t, httplib::DataSink& sink) {
                                      const size_t half = body->size() / 2;
                                      if (offset < half) sink.write(body->data() + offset, half - offset);
                                      return offset < half;
                                    });
    });
    settings_.services["clientData"] = {TlsUrl("/clientData"), "restore-token"};
    StartServers(settings_);
  }
  std::filesystem::path Device() const { return folder_.Path() / "device"; }

  // Restores `answer`: it fails once with a logged warning that holds `reason`, and the preferences file
  // is byte for byte what it was, with no copy kept aside.
  void ExpectRestoreFails(const std::string& answer, bool cut = false, const std::string& reason = {}) {
    answer_ = answer;
    cut_ = cut;
    // Neither value occurs in the answers, which carry 500 and ember-bar for these keys, so even
    // one applied entry would show below.
    PlayerDataStore::SetCoins(10);
    PlayerPrefs::SetString("healthbar-InUseCharacter", "current-bar");
    // The values must be on disk before the bytes are read, or a later write of them would look
    // like a change made by the restore.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Clears a copy left by an earlier call, so the last check speaks of this restore alone.
    // Removing a file that is not there is no error.
    std::filesystem::remove(Device() / "prefs.sqlite.before-restore-1");
    const std::string before = FileBytes(Device() / "prefs.sqlite");
    engine::LogCapture log;
    int successes = 0;
    int failures = 0;
    // The callbacks hold the counters by reference. The client is declared after them and is
    // therefore destroyed first.
    BackupClient client(engine::Ref<engine::Component>(host_), settings_);
    client.Restore(
        "stored-id", [&] { ++successes; }, [&] { ++failures; });
    ASSERT_TRUE(WaitFor([&] { return successes + failures > 0; }));
    // A few more steps give a second callback the chance to arrive, so the counts below mean
    // exactly one failure and not merely a first one.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("BackupClient", engine::LogLevel::kWarning));
    // An empty reason asks only for a warning from BackupClient, whatever its text.
    if (!reason.empty()) {
      EXPECT_TRUE(log.Contains(reason, engine::LogLevel::kWarning)) << reason;
    }
    EXPECT_EQ(PlayerDataStore::GetCoins(), 10);
    EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter"), "current-bar");
    // Compared inside EXPECT_TRUE so that a failure does not print two whole database files.
    EXPECT_TRUE(FileBytes(Device() / "prefs.sqlite") == before) << "the file changed";
    EXPECT_FALSE(std::filesystem::exists(Device() / "prefs.sqlite.before-restore-1"));
  }

  testing::BackedUpFamilies families_;
  DeploymentSettings settings_;
  std::string answer_;
  bool cut_ = false;
};

TEST_F(RestoreBadAnswerTest, ABadAnswerIsLoggedAndLeavesThePreferencesFileAsItWas) {
  // An ASSERT inside Serve() only leaves Serve() itself. This wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(Serve());
  const std::string good = Entry(R"("ember-bar")", "healthbar-InUseCharacter", "18");
  const std::string coins = Entry(R"("500")", "PlayerCoin", "9");
  // Where one entry is bad, a good one stands before it, so a restore that applied entries as it
  // read them would be caught. The cut answer is valid when whole, so its failure can come only
  // from the missing half.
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRestoreFails(c.answer, c.cut);
  }
}

// A value that does not read as its key's kind fails the whole restore with its reason, whatever the good
// entries around it: a zero in its place would lose what the backup held.
TEST_F(RestoreBadAnswerTest, AValueThatDoesNotReadAsItsKindChangesNothingAndNamesTheKey) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  const auto keys = BackupDataCollection::BackedUpKeys();
  ASSERT_TRUE(keys) << keys.ErrorMessage();
  std::string weekFlag;
  std::string noteColour;
  // The week and colour keys are taken from the collection's own list instead of being spelled
  // out. The empty() tests keep the first match of each.
  for (const auto& [key, code] : keys.Value()) {
    if (weekFlag.empty() && key.starts_with("WeekUnlock-")) weekFlag = key;
    if (noteColour.empty() && code == 13) noteColour = key;
  }
  // An empty key would also weaken the cases below, since it is passed on as the reason and an
  // empty reason is not looked for in the log.
  ASSERT_FALSE(weekFlag.empty());
  ASSERT_FALSE(noteColour.empty());
  const std::string good = Entry(R"("ember-bar")", "healthbar-InUseCharacter", "18");
  // Several texts would pass a lenient reader: 43x1 starts with digits, and 1e3 and 0x10 are
  // numbers in other notations. 99999999999 does not fit 32 bits, and 1e39 lies beyond the largest
  // float, about 3.4e38.
  const struct {
    std::string key;
    const char* data;
  } cases[] = {
      {"PlayerCoin", R"("43x1")"},   {"PlayerCoin", R"("99999999999")"},
      {"PlayerCoin", R"("4321.5")"}, {"PlayerCoin", R"("abc")"},
      {"PlayerCoin", R"("1e3")"},    {"PlayerCoin", R"("0x10")"},
      {weekFlag, R"("yes")"},        {weekFlag, R"("true")"},
      {weekFlag, R"("1.0")"},        {noteColour, R"("bright")"},
      {noteColour, R"("1.2.3")"},    {noteColour, R"("1e39")"},
      {noteColour, R"("NaN")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.data);
    // Good entries stand on both sides of the bad one. In the PlayerCoin cases the last entry is a
    // valid 500 for the same key, and it must not make up for the bad value before it.
    ExpectRestoreFails(R"({"backupDatas":[)" + good + "," + Entry(c.data, c.key, "9") + "," +
                           Entry(R"("500")", "PlayerCoin", "9") + "]}",
                       false, c.key);
  }
}

// An answer whose entries name no backed-up key, or hold no value, restores nothing and says so.
TEST_F(RestoreBadAnswerTest, AnAnswerThatRestoresNothingFails) {
  ASSERT_NO_FATAL_FAILURE(Serve());
  // The first answer holds readable values under unknown keys, the second a known key with an
  // empty text. Neither is malformed, so the logged reason is checked too.
  for (const std::string& answer : {R"({"backupDatas":[)" + Entry(R"("500")", "NoSuchKey", "9") + "," +
                                        Entry(R"("x")", "AnotherUnknownKey", "18") + "]}",
                                    R"({"backupDatas":[)" + Entry(R"("")", "PlayerCoin", "9") + "]}"}) {
    SCOPED_TRACE(answer);
    ExpectRestoreFails(answer, false, "restores nothing");
  }
}

}  // namespace
}  // namespace tapline

/*
 * Drives the downloader against local test servers and checks the order of the items its routine
 * hands out, the last response and what is left on disk. The server's handlers read the fixture's
 * status_, backupStatus_ and body_ at request time, so a test sets these before it runs a routine.
 * Whether a copy is fresh follows from a stamp kept per address, so file and stamp are set up and
 * checked separately. The later tests cover the slow-server prompt, the clearing of an expired
 * copy and the counting of turns to the backup.
 */
#include "game/net/cached_file_downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "engine/text/date_time.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

constexpr const char* kList = R"({"songs": ["Glass Tide"]})";

// The routine's items in order: 'p' a run of progress records below 1, '1' a progress of 1, 'R' a response,
// 'E' an error; and the last record of each kind.
struct Items {
  std::string kinds;
  std::optional<HttpResponse> response;
  std::optional<RequestError> error;
};

class CachedFileDownloaderTest : public testing::ServerClientTest {
 protected:
  // Empties the downloads folder between cases. A download's part file is deleted on a worker, which can
  // take it from under the removal: the removal goes on until the folder is gone.
  void ClearDownloads() {
    const std::filesystem::path folder = std::filesystem::path(local_).parent_path();
    std::error_code error;
    // The removal takes an error_code, so a file that vanishes halfway does not throw but leads to
    // another try. After 100 tries the loop gives up, and the assertion below reports the last
    // error.
    for (int attempt = 0; attempt < 100 && std::filesystem::exists(folder); ++attempt)
      std::filesystem::remove_all(folder, error);
    ASSERT_FALSE(std::filesystem::exists(folder)) << error.message();
  }
  CachedFileDownloaderTest() {
    plain_.Get("/slow.json", [](const httplib::Request&, httplib::Response& response) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      response.set_content("slow", "application/json");
    });
    // The path is captured by value because the loop variable is gone when a request arrives. The
    // status and body are read through this, so one registered handler serves a different answer
    // in each case.
    for (const char* path : {"/list.json", "/backup.json"})
      plain_.Get(path, [this, path](const httplib::Request&, httplib::Response& response) {
        const bool backup = std::string(path) == "/backup.json";
        response.status = backup ? backupStatus_ : status_;
        response.set_content(backup ? "backup" : body_, "application/json");
      });
    StartServers();
  }

  // Runs one download to its end and returns what it handed out. The deadline is tested before
  // MoveNext, so a routine that never finishes gives an incomplete kinds string after 10 seconds
  // instead of hanging the test. The Step after each item lets the rest of the world advance
  // between two resumptions.
  Items Run(int hours, bool loadContent, bool withBackup, bool clearExpired = false) {
    Items items;
    engine::Routine routine = client_.Download(Main(), local_, hours, loadContent,
                                               withBackup ? plain_.Url("/backup.json") : "", clearExpired);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && routine.MoveNext()) {
      if (const auto* value = routine.Current().Get<engine::YieldValue>()) {
        if (const auto* progress = value->As<DownloadProgress>()) {
          const char kind = progress->progress >= 1 ? '1' : 'p';
          // How many progress records arrive depends on timing, so a run below 1 adds a single
          // letter: 0.2, 0.6 and 1 give "p1", as do 0.5 and 1. A progress of 1 is written each
          // time it comes.
          if (kind == '1' || !items.kinds.ends_with('p')) items.kinds += kind;
        } else if (const auto* response = value->As<HttpResponse>()) {
          items.kinds += 'R';
          items.response = *response;
        } else if (const auto* error = value->As<RequestError>()) {
          items.kinds += 'E';
          items.error = *error;
        }
      }
      Step();
    }
    return items;
  }

  std::string Main() { return plain_.Url("/list.json"); }
  // Puts a copy in place as an earlier download would have left it. The stamp goes under the main
  // address, not the file name, and a negative age writes none: 0 is fresh for a life of 1 hour, 5
  // is expired, -1 leaves the copy unstamped.
  void Keep(const std::string& content, double stampHoursAgo) {
    ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(local_).parent_path(),
                                                 engine::DataFolder::Path()));
    ASSERT_TRUE(engine::Files::WriteAllText(local_, content, engine::DataFolder::Path()));
    if (stampHoursAgo >= 0)
      StorageRegistry::Instance().DownloadTimes().SetDownloadTime(
          engine::DateTime::UtcNow().AddHours(-stampHoursAgo), Main());
  }
  std::string LocalText() const { return engine::Files::ReadAllText(local_).ValueOr("<none>"); }
  // Asks with a life of 1 hour, so a stamp older than that reads the same as no stamp.
  bool Stamped(const std::string& url) const {
    return !StorageRegistry::Instance().DownloadTimes().IsExpired(url, 1);
  }

  int status_ = 200;
  int backupStatus_ = 200;
  std::string body_ = kList;
  const std::string local_ = (engine::DataFolder::Path() / "downloads" / "list.json").string();
  CachedFileDownloader client_;
};

// Each row starts from an empty folder and empty prefs, so no copy or stamp of the row before can
// decide its outcome.
TEST_F(CachedFileDownloaderTest, EachCaseHandsOutItsItemsAndEndsOnItsOutcome) {
  struct Case {
    const char* what;
    std::string kept;      // the local copy before, if any
    double stampHoursAgo;  // its stamp's age, -1 for none
    int hours;
    bool loadContent;
    int status;
    std::string body;
    bool withBackup;
    int backupStatus;
    std::string items;  // with every record of the transfer handed out twice
    bool endsInResponse;
    std::string lastText;
    bool fromCache;
    std::string localAfter;
  };
  // The fresh-copy rows set the server to 500, so a request made by mistake would show as 'E'. In
  // the expired row the stamp is 5 hours old against a life of 1: the request fails, which gives
  // 'p', then the copy is handed out with a progress of 1 and a response, hence "p1R". With a life
  // of 0 even a copy stamped just now is passed over, and the file keeps "old" although the answer
  // is the new list.
  const std::vector<Case> cases = {
      {"a download, kept", "", -1, 1, true, 200, kList, false, 200, "pRR", true, kList, false, kList},
      {"a fresh copy with its content", "old", 0, 1, true, 500, "", false, 200, "1R", true, "old", true,
       "old"},
      {"a fresh copy, content not wanted", "old", 0, 1, false, 500, "", false, 200, "1R", true, "", true,
       "old"},
      {"life 0: downloaded, never kept", "old", 0, 0, true, 200, kList, false, 200, "pRR", true, kList, false,
       "old"},
      {"an error, the expired copy serves", "old", 5, 1, true, 500, "", false, 200, "p1R", true, "old", true,
       "old"},
      {"an error, no copy", "", -1, 1, true, 500, "", false, 200, "pEE", false, "", false, "<none>"},
      {"an empty body: the error, then the empty answer", "old", 5, 1, true, 200, "", false, 200, "pER", true,
       "", false, "old"},
      {"an error goes to the backup", "old", 5, 1, true, 500, "", true, 200, "pRR", true, "backup", false,
       "backup"},
      {"main and backup fail: the kept copy serves", "old", 5, 1, true, 500, "", true, 503, "p1R", true,
       "old", true, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDownloads();
    engine::PlayerPrefs::DeleteAll();
    if (!c.kept.empty()) Keep(c.kept, c.stampHoursAgo);
    status_ = c.status;
    body_ = c.body;
    backupStatus_ = c.backupStatus;
    const Items items = Run(c.hours, c.loadContent, c.withBackup);
    EXPECT_EQ(items.kinds, c.items);
    EXPECT_EQ(items.kinds.back() == 'R', c.endsInResponse);
    // The expectations above do not stop the test, so a missing response is checked for here
    // before it is dereferenced.
    if (c.endsInResponse && items.response) {
      EXPECT_EQ(items.response->text, c.lastText);
      EXPECT_EQ(items.response->fromCache, c.fromCache);
    }
    EXPECT_EQ(LocalText(), c.localAfter);
    EXPECT_FALSE(std::filesystem::exists(local_ + ".part")) << "nothing staged is left";
  }
}

TEST_F(CachedFileDownloaderTest, OnlyTheAddressThatDeliveredIsStampedAndOnlyOnceTheCopyIsInPlace) {
  status_ = 500;
  // Main answers 500 and the backup 200. Both would fill the same local file, but the stamp goes
  // to the backup's address alone, so the main address still counts as expired.
  const Items viaBackup = Run(1, true, true);
  ASSERT_TRUE(viaBackup.response);
  EXPECT_FALSE(Stamped(Main()));
  EXPECT_TRUE(Stamped(plain_.Url("/backup.json")));

  // A body that fails its check (HTML for a picture) is no copy: nothing replaced, nothing stamped, and the
  // unstamped copy serves as after any failure.
  engine::PlayerPrefs::DeleteAll();
  // Overwrites the "backup" text that the first half left in this file, so an "old" read further
  // down can come from this copy and nothing else.
  Keep("old", -1);
  status_ = 200;
  body_ = "<html>sign in</html>";
  DownloadVerification picture = DownloadVerification::Picture();
  engine::Routine routine = client_.Download(Main(), local_, 1, true, "", false, picture);
  std::optional<HttpResponse> last;
  while (routine.MoveNext()) {
    if (const auto* value = routine.Current().Get<engine::YieldValue>())
      if (const auto* response = value->As<HttpResponse>()) last = *response;
    Step();
  }
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->fromCache);
  EXPECT_EQ(last->text, "old");
  EXPECT_EQ(LocalText(), "old");
  EXPECT_FALSE(Stamped(Main()));
}

// The server answers after 1.5 s while the prompt's wait is 1 s.
TEST_F(CachedFileDownloaderTest, ASlowServerPromptsOnceAndYesMovesToTheBackupWhileNoWaits) {
  testing::ConfigOverride<int> wait(GameConfig::TIME_WAIT_DOWNLOAD_TO_CHANGE_SERVER, 1);
  struct PromptCase {
    const char* what;
    bool withBackup;
    bool answerYes;
    int prompts;
    const char* text;
  };
  const std::vector<PromptCase> cases = {
      {"No: the main server's answer", true, false, 1, "slow"},
      {"Yes: the backup's answer", true, true, 1, "backup"},
      {"no backup, no prompt", false, false, 0, "slow"},
  };
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(c.what);
    int prompts = 0;
    int hides = 0;
    // The first function is called to show the prompt and gets the action for Yes, the second to
    // take the prompt down. Calling onYes inside the first one answers at once, while the request
    // to the main server is still open.
    CachedFileDownloader::slowServerPrompt = {[&](std::function<void()> onYes) {
                                                ++prompts;
                                                if (c.answerYes) onYes();
                                              },
                                              [&] { ++hides; }};
    // The stamps are not wiped here, so a copy left by the case before would still be fresh and
    // would be served without a request, and the prompt would never come.
    ClearDownloads();
    engine::Routine routine = client_.Download(plain_.Url("/slow.json"), local_, 1, true,
                                               c.withBackup ? plain_.Url("/backup.json") : "", false);
    std::optional<HttpResponse> last;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && routine.MoveNext()) {
      if (const auto* value = routine.Current().Get<engine::YieldValue>())
        if (const auto* response = value->As<HttpResponse>()) last = *response;
      Step();
    }
    // The prompt is a static member whose functions hold references to prompts, hides and c. It is
    // emptied before these go out of scope, and before the assertion below, which can leave the
    // test early.
    CachedFileDownloader::slowServerPrompt = {};
    EXPECT_EQ(prompts, c.prompts);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text, c.text);
    // The answer that came after a prompt takes it down; after a Yes the main answer never comes.
    EXPECT_EQ(hides, c.prompts > 0 && !c.answerYes ? 1 : 0);
  }
}

// The copy is 5 hours old against a life of 1. Without clearing, the same failure gives "p1R" and
// the old text, as in the table above; with it the file is gone before the request fails, so both
// error records stand as the outcome.
TEST_F(CachedFileDownloaderTest, AnExpiredCopyIsClearedFirstWhenAskedSoAFailureHasNoneToServe) {
  Keep("old", 5);
  status_ = 500;
  const Items items = Run(1, true, false, true);
  EXPECT_EQ(items.kinds, "pEE");
  EXPECT_FALSE(std::filesystem::exists(local_));
}

// A turn to the backup is counted under the local file's name for a routine download and as the song-data
// bundle for a callback one, the song-data loader's.
TEST_F(CachedFileDownloaderTest, ATurnToTheBackupIsCountedUnderTheFileNameOrAsTheSongDataBundle) {
  const engine::testing::TempFolder folder;
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(folder.Path() / "analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  status_ = 500;
  EXPECT_EQ(Run(1, true, true).kinds.back(), 'R');
  bool ended = false;
  // Either callback ends the loop, since the test is about the counted event and not about how the
  // download ends. The deadline covers the case where neither is called.
  engine::Routine callbacks = client_.Download(
      Main(), local_, [&](bool) { ended = true; }, [&] { ended = true; }, nullptr, false,
      plain_.Url("/backup.json"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ended && std::chrono::steady_clock::now() < deadline && callbacks.MoveNext()) Step();
  EXPECT_TRUE(ended);
  // The analytics service is shared by the whole process, so it is taken out again before the
  // temporary folder with its log is removed.
  engine::Services::SetAnalytics(nullptr);

  std::vector<std::string> backups;
  // Cuts each event name from its marker up to the closing quote of the JSON string, so a line
  // holding "Download:SongData:FromBackup:list.json" gives just that name. Lines of other events
  // are skipped, and the order of the log is kept, so the comparison also checks that the
  // routine's event came first.
  for (const std::string& line : engine::Files::ReadAllLines(folder.Path() / "analytics.jsonl").ValueOr({}))
    if (const size_t at = line.find("Download:SongData:FromBackup:"); at != std::string::npos)
      backups.push_back(line.substr(at, line.find('"', at) - at));
  EXPECT_EQ(backups, (std::vector<std::string>{"Download:SongData:FromBackup:list.json",
                                               "Download:SongData:FromBackup:SongData"}));
}

}  // namespace
}  // namespace tapline

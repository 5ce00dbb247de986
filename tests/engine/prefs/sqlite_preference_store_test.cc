#include "engine/prefs/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/wal_check.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/failing_vfs.h"
#include "tests/support/killed_child.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::TempFolder;

// A second connection to the file, for looking under the store and for tampering with it.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDatabase() { sqlite3_close(db_); }
  void Exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  std::string Text(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    std::string answer;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return answer;
  }

 private:
  sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Use(nullptr); }  // closes the file before the folder goes

  std::unique_ptr<SqlitePreferenceStore> OpenStore() {
    auto store = SqlitePreferenceStore::Open(temp_.Path());
    EXPECT_TRUE(store.Ok()) << store.ErrorMessage();
    return store.Ok() ? std::move(store).Value() : nullptr;
  }
  // Installs a newly opened store in PlayerPrefs, the way the app does.
  void Reopen() { PlayerPrefs::Use(OpenStore()); }

  std::filesystem::path File() const { return temp_ / SqlitePreferenceStore::kFileName; }

  TempFolder temp_;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopeningBitForBit) {
  const float floats[] = {0.1f,
                          1e-38f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7FC01234u)};  // a NaN with a payload
  const std::string keyWithQuotes = "it's \"quoted\"; DROP TABLE prefs; --";
  const std::string unicodeKey = "\xE6\x97\xA5\xE6\x9C\xAC/\xF0\x9F\x8E\xB5";
  const std::string unicodeValue =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xF0\x9F\x98\x80 \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";

  Reopen();
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
  PlayerPrefs::SetString(keyWithQuotes, "'; DELETE FROM prefs; --");
  PlayerPrefs::SetString(unicodeKey, unicodeValue);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("nul", "a\0b"s);
  PlayerPrefs::EndFrame();

  Reopen();
  for (size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f)),
              std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetString(keyWithQuotes), "'; DELETE FROM prefs; --");
  EXPECT_EQ(PlayerPrefs::GetString(unicodeKey), unicodeValue);
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("nul"), "a\0b"s);
}

TEST_F(SqlitePreferenceStoreTest, FileIsInWalModeAndDeletesPersist) {
  Reopen();
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::EndFrame();
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::EndFrame();
  EXPECT_EQ(RawDatabase(File()).Text("PRAGMA journal_mode"), "wal");

  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("fresh", 4);
  PlayerPrefs::EndFrame();

  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 4);
}

TEST_F(SqlitePreferenceStoreTest, ManyKeysCommitInOneBatch) {
  auto store = OpenStore();
  PreferenceBatch batch;
  for (int i = 0; i < 5000; ++i) batch.changes.push_back({"k" + std::to_string(i), PreferenceValue(i)});
  ASSERT_TRUE(store->Commit(batch).Ok());
  EXPECT_EQ(RawDatabase(File()).Text("SELECT count(*) FROM prefs"), "5000");
  EXPECT_EQ(store->LoadAll().Value().size(), 5000u);
}

TEST_F(SqlitePreferenceStoreTest, CommitOnALockedFileFailsAndChangesNothing) {
  auto store = OpenStore();
  RawDatabase other(File());
  other.Exec("BEGIN IMMEDIATE");
  PreferenceBatch batch{true, {{"a", PreferenceValue(1)}}};
  Status committed = store->Commit(batch);
  EXPECT_FALSE(committed.Ok());
  EXPECT_NE(committed.ErrorMessage().find("locked"), std::string::npos) << committed.ErrorMessage();
  other.Exec("COMMIT");

  EXPECT_TRUE(store->LoadAll().Value().empty());
  ASSERT_TRUE(store->Commit(batch).Ok()) << "the store is usable once the lock is gone";
  EXPECT_EQ(store->LoadAll().Value(), (PreferenceEntries{{"a", 1}}));
}

TEST_F(SqlitePreferenceStoreTest, RowsThatDoNotFitTheirTypeAreSkippedAndKept) {
  OpenStore();
  {
    RawDatabase raw(File());
    raw.Exec(
        "INSERT INTO prefs VALUES ('good', 'int', 3), ('text-int', 'int', 'x'), ('wide', 'int', "
        "1099511627776),"
        "('float-real', 'float', 0.5), ('bits-out-of-range', 'float', -1), ('blob', 'string', x'6869'),"
        "('unknown', 'color', 1)");
  }
  LogCapture log;
  auto store = OpenStore();
  EXPECT_EQ(store->LoadAll().Value(), (PreferenceEntries{{"good", 3}, {"blob", "hi"s}}));
  EXPECT_TRUE(log.Contains("skipped 5"));
  ASSERT_TRUE(store->Commit({false, {{"new", PreferenceValue(1)}}}).Ok());
  EXPECT_EQ(RawDatabase(File()).Text("SELECT count(*) FROM prefs"), "8") << "skipped rows stay in the file";
}

// Writes a damaged database file in some way; the store must set it aside and start fresh.
struct Damage {
  const char* label;
  void (*apply)(const std::filesystem::path& file);
};

void WriteGarbage(const std::filesystem::path& file) {
  ASSERT_TRUE(Files::WriteAllText(file, std::string(8192, '#'), file.parent_path()).Ok());
}

void DamagePages(const std::filesystem::path& file) {
  {
    auto store = SqlitePreferenceStore::Open(file.parent_path());
    PreferenceBatch batch;
    for (int i = 0; i < 2000; ++i) batch.changes.push_back({"key" + std::to_string(i), "value"s});
    ASSERT_TRUE(store.Value()->Commit(batch).Ok());
  }  // the last connection checkpoints the log into the file
  auto bytes = Files::ReadAllBytes(file).Value();
  ASSERT_GT(bytes.size(), 3 * 4096u);
  std::fill(bytes.begin() + 4096, bytes.end() - 4096, 0xA5);
  ASSERT_TRUE(Files::WriteAllBytes(file, bytes, file.parent_path()).Ok());
}

void ForeignLayout(const std::filesystem::path& file) {
  RawDatabase raw(file);
  raw.Exec("CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('x', 1)");
}

void FolderInTheWay(const std::filesystem::path& file) {
  ASSERT_TRUE(Files::CreateDirectories(file / "inside", Files::FolderOf(file)).Ok());
}

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsSetAsideAndAFreshOneStarted) {
  const Damage damages[] = {{"garbage", WriteGarbage},
                            {"damaged pages", DamagePages},
                            {"foreign layout", ForeignLayout},
                            {"folder in the way", FolderInTheWay}};
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.label);
    Files::DeleteDirectory(temp_.Path());
    Files::CreateDirectories(temp_.Path(), temp_.Path().parent_path());
    damage.apply(File());
    const auto before = std::filesystem::is_regular_file(File()) ? Files::ReadAllBytes(File()).Value()
                                                                 : std::vector<uint8_t>{};

    LogCapture log;
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const std::filesystem::path aside = temp_ / "prefs.sqlite.corrupt-1";
    EXPECT_EQ(store->SetAsidePath(), aside);
    EXPECT_TRUE(log.Contains("kept it as", LogLevel::kError));
    if (!before.empty()) {
      EXPECT_EQ(Files::ReadAllBytes(aside).Value(), before) << "the old file is kept as it was";
    }

    EXPECT_TRUE(store->LoadAll().Value().empty());
    ASSERT_TRUE(store->Commit({false, {{"after", PreferenceValue(1)}}}).Ok());
    store.reset();
    auto reopened = OpenStore();
    EXPECT_TRUE(reopened->SetAsidePath().empty());
    EXPECT_EQ(reopened->LoadAll().Value(), (PreferenceEntries{{"after", 1}}));
  }
}

TEST_F(SqlitePreferenceStoreTest, SetAsideFilesAreNumberedAndTakeTheirLog) {
  WriteGarbage(File());
  ASSERT_TRUE(OpenStore());
  ASSERT_TRUE(Files::Delete(File(), File().parent_path()).Ok());
  FolderInTheWay(File());
  // SQLite cannot open the folder, so it leaves this log alone; replayed into a fresh file it would do harm.
  ASSERT_TRUE(Files::WriteAllText(temp_ / "prefs.sqlite-wal", "stale log", temp_).Ok());
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->SetAsidePath(), temp_ / "prefs.sqlite.corrupt-2");
  EXPECT_TRUE(Files::Exists(temp_ / "prefs.sqlite.corrupt-1"));
  EXPECT_EQ(Files::ReadAllText(temp_ / "prefs.sqlite.corrupt-2-wal").ValueOr(""), "stale log");
  EXPECT_NE(Files::ReadAllText(temp_ / "prefs.sqlite-wal").ValueOr(""), "stale log");
}

TEST_F(SqlitePreferenceStoreTest, OpenFailsCleanlyWhenNoFileCanBeMade) {
  ASSERT_TRUE(Files::WriteAllText(temp_ / "blocker", "a file where the folder should be", temp_).Ok());
  auto store = SqlitePreferenceStore::Open(temp_ / "blocker");
  EXPECT_FALSE(store.Ok());
  EXPECT_EQ(Files::ReadAllText(temp_ / "blocker").Value(), "a file where the folder should be");
}

TAPLINE_CHILD_ENTRY(SaveTwentyFramesThenDie) {
  for (int frame = 1; frame <= 20; ++frame) {
    PlayerPrefs::SetInt("frame", frame);
    PlayerPrefs::SetString("title", "frame " + std::to_string(frame));
    PlayerPrefs::EndFrame();
  }
  PlayerPrefs::SetInt("late", 1);  // after the last EndFrame: may be lost
  ::raise(SIGKILL);
  ::_exit(3);
}

TEST_F(SqlitePreferenceStoreTest, WhatEndedAFrameSurvivesAKill) {
  testing::KilledChild child("SaveTwentyFramesThenDie", {}, {.folder = temp_.Path()});
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.EndedByKill());

  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->SetAsidePath().empty()) << "the file opened without damage";
  PlayerPrefs::Use(std::move(store));
  EXPECT_EQ(PlayerPrefs::GetInt("frame"), 20);
  EXPECT_EQ(PlayerPrefs::GetString("title"), "frame 20");
}

// A kill from outside lands anywhere, mid-transaction too. A child saves frames of 50 keys in the folder
// until it has told of `frames` tries; then it is killed, and the file must open holding one whole frame,
// no older than the last one the child saw saved. Returns how many of the child's saves failed.
TAPLINE_CHILD_ENTRY(SaveFramesOfFiftyKeys) {
  for (int32_t frame = 1;; ++frame) {
    for (int k = 0; k < 50; ++k) PlayerPrefs::SetInt("k" + std::to_string(k), frame);
    const int32_t report[2] = {frame, PlayerPrefs::Save().Ok()};
    if (::write(context.reportTo, report, sizeof report) != sizeof report) ::_exit(4);
  }
}

int KillMidRunAndCheck(const std::filesystem::path& folder, int frames) {
  testing::KilledChild child("SaveFramesOfFiftyKeys", {}, {.folder = folder});
  EXPECT_TRUE(child.Started());
  int32_t lastSaved = 0;
  int failed = 0;
  for (int i = 0; i < frames; ++i) {
    int32_t report[2];
    if (!child.Read(report)) {
      ADD_FAILURE() << "the child stopped reporting";
      break;
    }
    if (report[1]) {
      lastSaved = report[0];
    } else {
      ++failed;
    }
  }
  EXPECT_TRUE(child.Kill());

  auto store = SqlitePreferenceStore::Open(folder);
  EXPECT_TRUE(store && store.Value()->IsOpen()) << (store ? "" : store.ErrorMessage());
  if (!store || !store.Value()->IsOpen()) return failed;
  EXPECT_TRUE(store.Value()->SetAsidePath().empty());
  const PreferenceEntries entries = store.Value()->LoadAll().Value();
  EXPECT_EQ(entries.size(), 50u);
  if (entries.empty()) return failed;
  const int32_t first = std::get<int32_t>(entries.begin()->second);
  EXPECT_GE(first, lastSaved);
  for (const auto& [key, value] : entries) EXPECT_EQ(std::get<int32_t>(value), first) << "a frame is whole";
  return failed;
}

TEST_F(SqlitePreferenceStoreTest, AKillAtAnyMomentLeavesAFileThatOpens) {
  EXPECT_EQ(KillMidRunAndCheck(temp_.Path(), 200), 0);
}

// A tmpfs of `bytes` mounted over a fresh folder, for runs on a full disk; mounting needs root.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(size_t bytes) {
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
      mounted_ = true;
    } else {
      failure_ = std::strerror(errno);
    }
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }

  bool Mounted() const { return mounted_; }
  const std::string& Failure() const { return failure_; }
  const std::filesystem::path& Path() const { return path_; }

  // Fills the file system but for about `room` bytes.
  void Fill(size_t room) {
    const std::filesystem::path filler = path_ / "filler";
    FILE* file = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::fclose(file);
    std::error_code error;
    const auto size = std::filesystem::file_size(filler, error);
    ASSERT_FALSE(error);
    std::filesystem::resize_file(filler, size > room ? size - room : 0, error);
    ASSERT_FALSE(error);
  }
  void Empty() { ASSERT_TRUE(Files::Delete(path_ / "filler", path_).Ok()); }

 private:
  TempFolder folder_;
  std::filesystem::path path_ = folder_.Path();
  bool mounted_ = false;
  std::string failure_;
};

TEST_F(SqlitePreferenceStoreTest, AKillOnANearlyFullDiskLeavesAFileThatOpens) {
  SmallFileSystem disk(1 << 20);
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.Failure();
  }
  {
    auto store = SqlitePreferenceStore::Open(disk.Path());
    PreferenceBatch frameZero;
    for (int k = 0; k < 50; ++k) frameZero.changes.push_back({"k" + std::to_string(k), PreferenceValue(0)});
    ASSERT_TRUE(store.Value()->Commit(frameZero).Ok());
  }
  // Room for the shared-memory index and a few frames' log, then the disk is full.
  disk.Fill(80 * 1024);
  EXPECT_GT(KillMidRunAndCheck(disk.Path(), 200), 0) << "the disk filled up during the run";
}

// Opening under a failure that says nothing about the file: the file is kept as it was, the run goes on
// from memory, and once the failure is gone the keys it added reach the file. Its changes to stored keys do
// not: the run made them without knowing the stored values (a count from 0 would replace the real one).
TEST_F(SqlitePreferenceStoreTest, ResourceFailuresKeepTheFileAndSavingResumes) {
  using Failure = testing::FailingVfs::Failure;
  for (Failure failure : {Failure::kOpen, Failure::kSharedMemory, Failure::kWrite}) {
    SCOPED_TRACE(static_cast<int>(failure));
    Files::DeleteDirectory(temp_.Path());
    Files::CreateDirectories(temp_.Path(), temp_.Path().parent_path());
    Reopen();
    PlayerPrefs::SetString("name", "Mira");
    PlayerPrefs::SetInt("volume", 7);
    PlayerPrefs::Use(nullptr);
    const auto before = Files::ReadAllBytes(File()).Value();

    testing::FailingVfs vfs;
    vfs.Fail(failure);
    LogCapture log;
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetAsidePath().empty());
    // A failure that lets the file open (writes only) lets the run read it: its changes are informed.
    const bool readAtStart = store->IsOpen();
    PlayerPrefs::Use(std::move(store));
    PlayerPrefs::SetInt("volume", 8);
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::SetInt("during", 1);
    EXPECT_FALSE(PlayerPrefs::Save().Ok());
    EXPECT_TRUE(Files::ReadAllBytes(File()).Value() == before) << "the file is kept as it was";
    EXPECT_FALSE(Files::Exists(temp_ / "prefs.sqlite.corrupt-1"));
    EXPECT_FALSE(log.Contains("started a fresh file"));

    vfs.Fail(Failure::kNone);
    bool saved = false;
    for (int frame = 0; frame < 8 && !saved; ++frame) saved = PlayerPrefs::Save().Ok();
    EXPECT_TRUE(saved) << "saving resumes within a few frames";
    PlayerPrefs::SetInt("during", 2);
    EXPECT_TRUE(PlayerPrefs::Save().Ok());
    PlayerPrefs::Use(nullptr);

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("name"), readAtStart ? "" : "Mira") << "a stored key stays unless read";
    EXPECT_EQ(PlayerPrefs::GetInt("volume"), readAtStart ? 8 : 7) << "a stored value stays unless read";
    EXPECT_EQ(PlayerPrefs::GetInt("during"), 2) << "a key the run added is its own to change";
    PlayerPrefs::Use(nullptr);
  }
}

TEST_F(SqlitePreferenceStoreTest, AFullDiskAtStartKeepsTheFile) {
  SmallFileSystem disk(256 * 1024);
  if (!disk.Mounted()) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << disk.Failure();
  }
  const std::filesystem::path file = disk.Path() / SqlitePreferenceStore::kFileName;
  {
    auto store = SqlitePreferenceStore::Open(disk.Path());
    ASSERT_TRUE(store.Value()->Commit({false, {{"name", "Orin"s}}}).Ok());
  }
  disk.Fill(0);

  auto store = SqlitePreferenceStore::Open(disk.Path());
  ASSERT_TRUE(store) << store.ErrorMessage();
  EXPECT_FALSE(store.Value()->IsOpen()) << "no room for the shared-memory index";
  EXPECT_FALSE(Files::Exists(disk.Path() / "prefs.sqlite.corrupt-1"));
  PlayerPrefs::Use(std::move(store).Value());
  PlayerPrefs::SetInt("during", 1);
  EXPECT_FALSE(PlayerPrefs::Save().Ok());

  disk.Empty();
  bool saved = false;
  for (int frame = 0; frame < 8 && !saved; ++frame) saved = PlayerPrefs::Save().Ok();
  EXPECT_TRUE(saved);
  PlayerPrefs::Use(nullptr);
  auto reopened = SqlitePreferenceStore::Open(disk.Path());
  EXPECT_EQ(reopened.Value()->LoadAll().Value(), (PreferenceEntries{{"name", "Orin"s}, {"during", 1}}));
}

// Folders that cannot be reached: the reason comes back at once, and nothing is moved.
TEST_F(SqlitePreferenceStoreTest, AnUnreachableFolderReportsWhy) {
  std::filesystem::create_directory_symlink("loop", temp_ / "loop");
  auto store = SqlitePreferenceStore::Open(temp_ / "loop");
  ASSERT_FALSE(store.Ok());
  const std::string loop = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
  EXPECT_NE(store.ErrorMessage().find(loop), std::string::npos) << store.ErrorMessage();
  EXPECT_EQ(store.ErrorMessage().find("too many set-aside files"), std::string::npos);
}

// A damaged file whose set-aside names cannot even be looked at (here they are too long for the system):
// the reason comes back, rather than every name reading as taken.
TEST_F(SqlitePreferenceStoreTest, ASetAsideNameThatCannotBeCheckedIsReported) {
  std::filesystem::path folder = temp_.Path();
  // The longest folder whose file and log names still fit; ".corrupt-1" is longer than "-wal".
  const size_t room = PATH_MAX - 1 - std::strlen("/prefs.sqlite-wal");
  while (folder.string().size() + 101 <= room) folder /= std::string(100, 'd');
  folder /= std::string(room - folder.string().size() - 1, 'e');
  ASSERT_TRUE(Files::CreateDirectories(folder / SqlitePreferenceStore::kFileName, temp_).Ok());

  auto store = SqlitePreferenceStore::Open(folder);
  ASSERT_TRUE(store) << store.ErrorMessage();
  EXPECT_FALSE(store.Value()->IsOpen());
  const std::string why = store.Value()->LoadAll().ErrorMessage();
  EXPECT_NE(why.find(std::make_error_code(std::errc::filename_too_long).message()), std::string::npos) << why;
  EXPECT_EQ(why.find("too many set-aside files"), std::string::npos);
  EXPECT_TRUE(Files::DirectoryExists(folder / SqlitePreferenceStore::kFileName));
}

// A store's committed but not yet checkpointed log, as a crash leaves it.
std::vector<uint8_t> LiveLog(const std::filesystem::path& folder, const PreferenceBatch& batch) {
  auto store = SqlitePreferenceStore::Open(folder);
  EXPECT_TRUE(store.Value()->Commit(batch).Ok());
  return Files::ReadAllBytes(folder / "prefs.sqlite-wal").Value();
}

// A log that was not written on the database beside it is kept aside, and the database opens as it is.
TEST_F(SqlitePreferenceStoreTest, ALogOfAnotherDatabaseIsSetAside) {
  struct Case {
    const char* label;
    // Leaves a database in `folder`, and returns a committed log that does not belong to it.
    std::vector<uint8_t> (*prepare)(const std::filesystem::path& folder);
    PreferenceEntries expected;
    const char* reason;
  };
  const Case cases[] = {
      {"another database",
       [](const std::filesystem::path& folder) {
         LiveLog(folder, {false, {{"who", "Lumi"s}}});
         TempFolder other;
         return LiveLog(other.Path(), {false, {{"who", "Vex"s}, {"extra", 1}}});
       },
       {{"who", "Lumi"s}},
       "was written on another database"},
      {"an older state of this database",
       [](const std::filesystem::path& folder) {
         auto old = LiveLog(folder, {false, {{"who", "Lumi"s}, {"gone", 1}}});
         auto store = SqlitePreferenceStore::Open(folder);
         EXPECT_TRUE(store.Value()->Commit({false, {{"gone", std::nullopt}, {"later", 2}}}).Ok());
         return old;
       },
       {{"who", "Lumi"s}, {"later", 2}},
       "does not continue the database's state"},
      {"no database",
       [](const std::filesystem::path&) {
         TempFolder other;
         return LiveLog(other.Path(), {false, {{"who", "Vex"s}}});
       },
       {},
       "the database is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Files::DeleteDirectory(temp_.Path());
    Files::CreateDirectories(temp_.Path(), temp_.Path().parent_path());
    const auto log = c.prepare(temp_.Path());
    ASSERT_TRUE(Files::WriteAllBytes(temp_ / "prefs.sqlite-wal", log, temp_).Ok());
    const auto before = Files::ReadAllBytes(File()).ValueOr({});

    LogCapture capture;
    auto store = OpenStore();
    ASSERT_TRUE(store && store->IsOpen());
    EXPECT_EQ(store->LoadAll().Value(), c.expected);
    EXPECT_TRUE(store->SetAsidePath().empty());
    EXPECT_TRUE(Files::ReadAllBytes(temp_ / "prefs.sqlite-wal.stale-1").ValueOr({}) == log)
        << "the log is kept";
    EXPECT_TRUE(capture.Contains(c.reason, LogLevel::kError));
    if (!before.empty()) {
      EXPECT_TRUE(Files::ReadAllBytes(File()).Value() == before) << "the database is untouched";
    }
  }
}

// Each copy holds what was stored when it was made, and only the newest three stay.
TEST_F(SqlitePreferenceStoreTest, KeptCopiesHoldTheDataOfTheirMomentAndTheNewestThreeStay) {
  Reopen();
  std::vector<std::filesystem::path> copies;
  for (int i = 1; i <= 5; ++i) {
    PlayerPrefs::SetInt("round", i);  // pending: the copy commits it first
    auto copy = PlayerPrefs::KeepStoreCopy("before-restore", 3);
    ASSERT_TRUE(copy.Ok()) << copy.ErrorMessage();
    EXPECT_EQ(copy.Value(), temp_ / ("prefs.sqlite.before-restore-" + std::to_string(i)));
    copies.push_back(copy.Value());
  }
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(std::filesystem::exists(copies[i - 1]), i > 2);
    if (i <= 2) continue;
    // A copy is a whole database of its own that the store opens as it is.
    TempFolder other;
    std::filesystem::copy_file(copies[i - 1], other / SqlitePreferenceStore::kFileName);
    auto reopened = SqlitePreferenceStore::Open(other.Path());
    ASSERT_TRUE(reopened.Ok());
    EXPECT_EQ(reopened.Value()->LoadAll().Value(), (PreferenceEntries{{"round", i}}));
  }
  EXPECT_FALSE(std::filesystem::exists(temp_ / "prefs.sqlite.before-restore-partial"));
}

// A copy killed midway leaves its file and SQLite's journal; the next copy starts clean of both.
TEST_F(SqlitePreferenceStoreTest, ACopyKilledMidwayLeavesNothingInTheNextCopy) {
  Reopen();
  PlayerPrefs::SetInt("round", 7);
  for (const char* leftover :
       {"prefs.sqlite.before-restore-partial", "prefs.sqlite.before-restore-partial-journal"})
    ASSERT_TRUE(Files::WriteAllText(temp_ / leftover, std::string(4096, 'x'), temp_));
  auto copy = PlayerPrefs::KeepStoreCopy("before-restore", 3);
  ASSERT_TRUE(copy.Ok()) << copy.ErrorMessage();
  TempFolder other;
  std::filesystem::copy_file(copy.Value(), other / SqlitePreferenceStore::kFileName);
  auto reopened = SqlitePreferenceStore::Open(other.Path());
  ASSERT_TRUE(reopened.Ok());
  EXPECT_EQ(reopened.Value()->LoadAll().Value(), (PreferenceEntries{{"round", 7}}));
  EXPECT_FALSE(std::filesystem::exists(temp_ / "prefs.sqlite.before-restore-partial-journal"));
}

// A run's first commit begins a new log, which SQLite syncs. Begun ahead, those syncs are the worker's:
// the first commit on the caller's thread syncs nothing, and what it wrote is kept like any commit.
TEST_F(SqlitePreferenceStoreTest, ALogBegunAheadTakesTheFirstCommitsSyncs) {
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "begun ahead" : "begun by the commit");
    Files::DeleteDirectory(temp_.Path());
    Files::CreateDirectories(temp_.Path(), temp_.Path().parent_path());
    ASSERT_TRUE(OpenStore()->Commit({false, {{"name", "Mira"s}}}).Ok());  // closed: no log is left

    testing::FailingVfs vfs;
    {
      auto store = OpenStore();
      ASSERT_TRUE(store && store->IsOpen());
      if (ahead) store->StartLogAhead();
      const int before = vfs.SyncsHere();
      ASSERT_TRUE(store->Commit({false, {{"volume", 7}}}).Ok());
      if (ahead) {
        EXPECT_EQ(vfs.SyncsHere(), before) << "the commit waited for the worker, then wrote unsynced";
        EXPECT_GT(vfs.SyncsElsewhere(), 0);
      } else {
        EXPECT_GT(vfs.SyncsHere(), before) << "without the worker, the commit syncs the new log";
        EXPECT_EQ(vfs.SyncsElsewhere(), 0);
      }
      // As a kill would leave it now: the next start keeps the log.
      auto check = WalCheck::Of(File());
      ASSERT_TRUE(check.Ok()) << check.ErrorMessage();
      EXPECT_TRUE(check->belongs) << check->reason;
    }
    EXPECT_EQ(OpenStore()->LoadAll().Value(), (PreferenceEntries{{"name", "Mira"s}, {"volume", 7}}));
  }
}

// A store told to keep its log closes without copying it back while the log is small: the close syncs
// nothing through SQLite (the log is synced on a descriptor of its own), the log stays for the next open,
// which finds every value and whose first commit adds to that log unsynced. A log over the bound, or a
// store not told, is copied back and deleted at the close as before.
TEST_F(SqlitePreferenceStoreTest, AKeptLogStaysForTheNextOpenUnlessItIsLarge) {
  struct Case {
    const char* label;
    bool keep;
    size_t valueBytes;
    bool logKept;
  };
  const Case cases[] = {
      {"kept", true, 10, true},
      {"kept but over the bound", true, SqlitePreferenceStore::kKeptLogBytes + 4096, false},
      {"not kept", false, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Files::DeleteDirectory(temp_.Path());
    Files::CreateDirectories(temp_.Path(), temp_.Path().parent_path());
    ASSERT_TRUE(OpenStore()->Commit({false, {{"name", "Mira"s}}}).Ok());
    const std::string note(c.valueBytes, 'n');

    testing::FailingVfs vfs;
    {
      auto store = OpenStore();
      ASSERT_TRUE(store && store->IsOpen());
      if (c.keep) store->KeepLogAtClose();
      ASSERT_TRUE(store->Commit({false, {{"volume", 7}, {"note", note}}}).Ok());
      const int before = vfs.SyncsHere();
      store.reset();
      if (c.logKept)
        EXPECT_EQ(vfs.SyncsHere(), before) << "the close copies nothing back";
      else
        EXPECT_GT(vfs.SyncsHere(), before) << "the close copies the log back and syncs the file";
    }
    EXPECT_EQ(Files::Exists(temp_ / "prefs.sqlite-wal"), c.logKept);
    auto check = WalCheck::Of(File());
    ASSERT_TRUE(check.Ok()) << check.ErrorMessage();
    EXPECT_TRUE(check->belongs) << check->reason;

    LogCapture capture;
    auto store = OpenStore();
    ASSERT_TRUE(store && store->IsOpen());
    EXPECT_EQ(store->LoadAll().Value(),
              (PreferenceEntries{{"name", "Mira"s}, {"volume", 7}, {"note", note}}));
    const int before = vfs.SyncsHere();
    ASSERT_TRUE(store->Commit({false, {{"volume", 8}}}).Ok());
    if (c.logKept) {
      EXPECT_EQ(vfs.SyncsHere(), before) << "the next commit adds to the kept log";
    }
    EXPECT_FALSE(capture.Contains("preferences", LogLevel::kWarning));
  }
}

// A store whose file did not open begins nothing, and saves once the file opens.
TEST_F(SqlitePreferenceStoreTest, AStoreNotOpenBeginsNoLogAhead) {
  testing::FailingVfs vfs;
  vfs.Fail(testing::FailingVfs::Failure::kOpen);
  auto store = OpenStore();
  ASSERT_TRUE(store && !store->IsOpen());
  store->StartLogAhead();
  vfs.Fail(testing::FailingVfs::Failure::kNone);
  EXPECT_TRUE(store->Commit({false, {{"volume", 7}}}).Ok());
  EXPECT_EQ(vfs.SyncsElsewhere(), 0);
  store.reset();
  EXPECT_EQ(OpenStore()->LoadAll().Value(), (PreferenceEntries{{"volume", 7}}));
}

}  // namespace
}  // namespace engine

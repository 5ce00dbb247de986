#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/prefs/preference_store.h"

namespace engine {

// Preferences in the SQLite file "prefs.sqlite" of a folder: one table key -> (type, value), written in
// WAL mode. A commit is one transaction, so the file holds either the whole batch or none of it.
// Floats are stored as their 32-bit pattern in an integer: SQLite's REAL would turn NaN into NULL and may
// store -0.0 as the integer 0.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens or creates the file. Only a file SQLite finds damaged (corrupt, no database, a failed integrity
  // check, a table of another layout, a folder in its place) is kept aside as "prefs.sqlite.corrupt-<n>"
  // (the lowest free n, its WAL file with it) and a fresh one started; that is logged and SetAsidePath()
  // tells where it went. A WAL file that does not belong to the database (see WalCheck) is kept aside as
  // "prefs.sqlite-wal.stale-<n>" and the database opened without it.
  // Any other failure (a full disk, no file descriptors left, a lock held by another process) keeps every
  // file as it is: the store is returned unopened, LoadAll() reports why, and commits try to open the file
  // again, less often the longer it fails. A run that could not read the file made its values without the
  // stored ones, so once the file opens its commits only add keys: what the file holds is never overwritten
  // or removed, except keys this run added itself. Open fails only when the folder cannot be had.
  static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::filesystem::path& folder);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // Rows of an unknown type or with a value that does not fit it are skipped (logged) and left in the file.
  Result<PreferenceEntries> LoadAll() override;
  Status Commit(const PreferenceBatch& batch) override;
  // An online copy through SQLite's backup API into a temporary file, synced, then renamed into place and
  // the folder synced; a copy that fails leaves no file behind.
  Result<std::filesystem::path> KeepCopy(std::string_view label, int kept) override;

  // Begins the log on a worker of its own connection, ahead of the first commit. A run's first commit
  // starts a new log, whose header and folder SQLite syncs; begun here, that wait falls beside the
  // caller's start-up work instead of on its first commit, which waits for the worker to end (so does
  // closing). What it writes is the file's identity, unchanged. Nothing happens while the file is not open.
  // Call it after LoadAll: a read beside the worker's write could meet its lock.
  void StartLogAhead();

  // From now on the close leaves a log of at most kKeptLogBytes to the next open, synced once, instead of
  // copying it back into the file (which syncs the log, the folder and the file, then deletes the log):
  // a commit is as safe either way, and the next run's first commit adds to the log instead of beginning
  // one. A longer log is copied back as before, so an open reads and checks at most that much of one.
  void KeepLogAtClose();
  static constexpr uint64_t kKeptLogBytes = 256 * 1024;

  // Whether the file is open; false while a failure at open is being waited out.
  bool IsOpen() const { return connection_ != nullptr; }
  // Where a damaged file was moved; empty when none was.
  const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }

 private:
  class Connection;

  explicit SqlitePreferenceStore(std::filesystem::path folder);
  Status Connect();
  Status Reconnect();
  void FinishLogAhead();

  std::filesystem::path folder_;
  std::unique_ptr<Connection> connection_;
  std::thread logAhead_;
  std::string openFailure_;  // why the file is not open
  int commitsBeforeRetry_ = 0;
  int retryInterval_ = 1;  // in commits; doubles with each failed try, up to a limit
  std::filesystem::path setAsidePath_;
  // Set when LoadAll could not read the file: commits then keep every stored key but this run's own.
  bool storedUnread_ = false;
  std::set<std::string, std::less<>> ownKeys_;
  // The keys the file held when it first opened for such a run.
  std::optional<std::set<std::string, std::less<>>> storedKeys_;
  bool warnedKept_ = false;
  bool keepLogAtClose_ = false;

  Result<PreferenceBatch> KeepStored(const PreferenceBatch& batch);
};

}  // namespace engine

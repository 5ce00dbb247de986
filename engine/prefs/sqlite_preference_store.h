#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in the SQLite file "prefs.sqlite" of a folder: one table key -> (type, value), written in
// WAL mode. A commit is one transaction, so the file holds either the whole batch or none of it.
// Floats are stored as their 32-bit pattern in an integer: SQLite's REAL would turn NaN into NULL and may
// store -0.0 as the integer 0.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens or creates the file. One that is corrupt or unreadable is kept aside as
  // "prefs.sqlite.corrupt-<n>" (the lowest free n, its WAL file with it) and a fresh one is started; that
  // is logged and SetAsidePath() tells where it went. Fails only when no database can be opened at all, or
  // when another process holds the file locked (then nothing is moved).
  static Result<std::unique_ptr<SqlitePreferenceStore>> Open(const std::filesystem::path& folder);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // Rows of an unknown type or with a value that does not fit it are skipped (logged) and left in the file.
  Result<PreferenceEntries> LoadAll() override;
  Status Commit(const PreferenceBatch& batch) override;

  // Where a damaged file was moved at open; empty when the file opened cleanly.
  const std::filesystem::path& SetAsidePath() const { return setAsidePath_; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  SqlitePreferenceStore() = default;
  // `damaged` tells whether the failure means a bad file (worth moving aside) rather than, say, a lock.
  static Result<std::unique_ptr<SqlitePreferenceStore>> TryOpen(const std::filesystem::path& file,
                                                                bool& damaged);
  int Prepare(Statement& statement, const char* sql);
  Status Run(sqlite3_stmt* statement);
  Status ApplyInTransaction(const PreferenceBatch& batch);

  sqlite3* db_ = nullptr;
  Statement begin_, commit_, rollback_, clear_, upsert_, erase_, selectAll_;
  std::filesystem::path setAsidePath_;
};

}  // namespace engine

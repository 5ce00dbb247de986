#include "engine/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

// Only one process uses the file; a lock that outlasts this is another copy of the game, not a slow disk.
constexpr int kBusyTimeoutMs = 200;
constexpr int kMaxSetAsideFiles = 1000;

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

// Failures that say nothing about the file's content: moving a healthy file aside for them would be wrong.
bool MeansDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
      return false;
    default:
      return true;
  }
}

std::string ErrorText(sqlite3* db, int code) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// The first column of the first row of a one-row query (a pragma's answer).
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      answer = text ? text : "";
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool PathExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

Result<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  for (int n = 1; n <= kMaxSetAsideFiles; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (PathExists(aside)) continue;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return Error{"cannot move " + file.string() + " aside: " + error.message()};
    // The WAL belongs to the old file: left in place it would be replayed into the fresh one.
    std::filesystem::path wal = file, walAside = aside, shm = file;
    wal += "-wal";
    walAside += "-wal";
    shm += "-shm";
    if (PathExists(wal)) std::filesystem::rename(wal, walAside, error);
    std::filesystem::remove(shm, error);
    return aside;
  }
  return Error{"cannot move " + file.string() + " aside: too many set-aside files"};
}

}  // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  for (Statement* statement : {&begin_, &commit_, &rollback_, &clear_, &upsert_, &erase_, &selectAll_}) {
    statement->reset();
  }
  sqlite3_close(db_);
}

int SqlitePreferenceStore::Prepare(Statement& statement, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return code;
}

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::TryOpen(
    const std::filesystem::path& file, bool& damaged) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
  auto fail = [&](int code, const std::string& detail) {
    damaged = MeansDamage(code);
    return Error{"cannot open preferences " + file.string() + ": " + detail};
  };
  int code = sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3* db = store->db_;
  auto failed = [&] { return fail(code, ErrorText(db, code)); };
  if (code != SQLITE_OK) return failed();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Nothing is written before the file is known to be sound, so that a damaged one is set aside untouched.
  // The integrity check reads the file first: one that is no database fails there.
  std::string answer;
  if ((code = QueryText(db, "PRAGMA quick_check", answer)) != SQLITE_OK) return failed();
  if (answer != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + answer);
  // Naming the columns makes a table of another layout fail here, which counts as damage.
  code = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", answer);
  if (code == SQLITE_OK && answer != "0") {
    code = QueryText(db, "SELECT key, type, value FROM prefs LIMIT 1", answer);
  }
  if (code != SQLITE_OK) return failed();

  if ((code = QueryText(db, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK) return failed();
  // With WAL, NORMAL syncs only at checkpoints: a commit has reached the OS when it returns, so it survives
  // the process being killed, and the file stays consistent through a power cut (which may lose the last
  // commits). FULL would add an fsync to every frame that changed a preference, on the main thread.
  if ((code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failed();
  }
  code = sqlite3_exec(db,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return failed();

  const std::pair<Statement*, const char*> statements[] = {
      {&store->begin_, "BEGIN IMMEDIATE"},
      {&store->commit_, "COMMIT"},
      {&store->rollback_, "ROLLBACK"},
      {&store->clear_, "DELETE FROM prefs"},
      {&store->upsert_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&store->erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&store->selectAll_, "SELECT key, type, value FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    if ((code = store->Prepare(*statement, sql)) != SQLITE_OK) return failed();
  }
  return store;
}

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(
    const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / kFileName;
  bool damaged = false;
  auto store = TryOpen(file, damaged);
  if (store || !damaged || !PathExists(file)) return store;

  auto aside = MoveAside(file);
  if (!aside) return Error{store.ErrorMessage() + "; " + aside.ErrorMessage()};
  Log::Error("preferences: " + store.ErrorMessage() + "; kept it as " + aside.Value().string() +
             " and started a fresh file");
  auto fresh = TryOpen(file, damaged);
  if (fresh) fresh.Value()->setAsidePath_ = aside.Value();
  return fresh;
}

Status SqlitePreferenceStore::Run(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  Status status = OkStatus();
  if (code != SQLITE_DONE && code != SQLITE_ROW) {
    status = Error{"preferences database: " + ErrorText(db_, code)};
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return status;
}

Status SqlitePreferenceStore::ApplyInTransaction(const PreferenceBatch& batch) {
  if (batch.clearAll) {
    if (Status s = Run(clear_.get()); !s) return s;
  }
  for (const PreferenceChange& change : batch.changes) {
    sqlite3_stmt* statement = change.value ? upsert_.get() : erase_.get();
    sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (change.value) {
      if (const auto* i = std::get_if<int32_t>(&*change.value)) {
        sqlite3_bind_text(statement, 2, kIntType, -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, *i);
      } else if (const auto* f = std::get_if<float>(&*change.value)) {
        sqlite3_bind_text(statement, 2, kFloatType, -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(*f));
      } else {
        const std::string& s = std::get<std::string>(*change.value);
        sqlite3_bind_text(statement, 2, kStringType, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    if (Status s = Run(statement); !s) return s;
  }
  return OkStatus();
}

Status SqlitePreferenceStore::Commit(const PreferenceBatch& batch) {
  if (batch.Empty()) return OkStatus();
  if (Status begun = Run(begin_.get()); !begun) return begun;
  Status applied = ApplyInTransaction(batch);
  if (applied) applied = Run(commit_.get());
  // A failed COMMIT (the file locked, say) leaves the transaction open.
  if (!applied && !sqlite3_get_autocommit(db_)) Run(rollback_.get());
  return applied;
}

Result<PreferenceEntries> SqlitePreferenceStore::LoadAll() {
  PreferenceEntries entries;
  sqlite3_stmt* statement = selectAll_.get();
  int skipped = 0;
  int code;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const auto* data = reinterpret_cast<const char*>(sqlite3_column_blob(statement, column));
      return data ? std::string(data, sqlite3_column_bytes(statement, column)) : std::string();
    };
    const std::string type = text(1);
    const int valueType = sqlite3_column_type(statement, 2);
    // Read as a number only when it is one: asking for another type converts the value in place.
    const sqlite3_int64 number = valueType == SQLITE_INTEGER ? sqlite3_column_int64(statement, 2) : -1;
    if (type == kIntType && valueType == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max()) {
      entries.insert_or_assign(text(0), static_cast<int32_t>(number));
    } else if (type == kFloatType && number >= 0 && number <= std::numeric_limits<uint32_t>::max()) {
      entries.insert_or_assign(text(0), std::bit_cast<float>(static_cast<uint32_t>(number)));
    } else if (type == kStringType && (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)) {
      entries.insert_or_assign(text(0), text(2));
    } else {
      ++skipped;
    }
  }
  const std::string failure = code == SQLITE_DONE ? "" : ErrorText(db_, code);
  sqlite3_reset(statement);
  if (!failure.empty()) return Error{"cannot read preferences: " + failure};
  if (skipped > 0) {
    Log::Warning("preferences: skipped " + std::to_string(skipped) +
                 " stored entries that do not fit their type");
  }
  return entries;
}

}  // namespace engine

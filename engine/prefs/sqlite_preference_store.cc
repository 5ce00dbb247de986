#include "engine/prefs/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/file_descriptor.h"
#include "engine/prefs/wal_check.h"

namespace engine {

namespace {

// Only one process uses the file; a lock that outlasts this is another copy of the game, not a slow disk.
constexpr int kBusyTimeoutMs = 200;
constexpr int kMaxSetAsideFiles = 1000;
// A file that would not open is tried again at most this many commits apart (about a second of frames).
constexpr int kMaxRetryInterval = 64;

constexpr const char* kIntType = "int";
constexpr const char* kFloatType = "float";
constexpr const char* kStringType = "string";

// What SQLite says about the file's content. Every other failure (I/O, a full disk, no descriptors, a
// lock) says nothing about it, and moving a healthy file aside for one would lose the player's data.
bool MeansDamage(int code) {
  return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* db, int code) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  // "disk I/O error" and "unable to open database file" hide the system's reason.
  const int primary = code & 0xff;
  if (db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && sqlite3_system_errno(db) != 0) {
    text += " (" + std::error_code(sqlite3_system_errno(db), std::generic_category()).message() + ")";
  }
  return text;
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

// Whether anything is at `path`. Not being able to look (no permission, a loop of links) is an error,
// never an answer.
Result<bool> Exists(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return false;
  if (error) return Error{"cannot look at " + path.string() + ": " + error.message()};
  return true;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// Renames `file` to "<file>.<kind>-<n>", the lowest n free.
Result<std::filesystem::path> SetAside(const std::filesystem::path& file, const std::string& kind) {
  auto failure = [&](const std::string& why) {
    return Error{"cannot move " + file.string() + " aside: " + why};
  };
  for (int n = 1; n <= kMaxSetAsideFiles; ++n) {
    const std::filesystem::path aside = WithSuffix(file, "." + kind + "-" + std::to_string(n));
    auto taken = Exists(aside);
    if (!taken) return failure(taken.ErrorMessage());
    if (*taken) continue;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) return failure(error.message());
    return aside;
  }
  return failure("too many set-aside files");
}

// The shared-memory index only describes the log; SQLite rebuilds it from the log when it is gone.
void RemoveIndex(const std::filesystem::path& database) {
  std::error_code ignored;
  std::filesystem::remove(WithSuffix(database, "-shm"), ignored);
}

// Moves a damaged database aside, its log with it: left in place, the log would be replayed into the fresh
// file.
Result<std::filesystem::path> SetDatabaseAside(const std::filesystem::path& database) {
  auto aside = SetAside(database, "corrupt");
  if (!aside) return aside;
  const std::filesystem::path wal = WithSuffix(database, "-wal");
  auto hasLog = Exists(wal);
  if (!hasLog) return Error{hasLog.ErrorMessage()};
  if (*hasLog) {
    std::error_code error;
    std::filesystem::rename(wal, WithSuffix(*aside, "-wal"), error);
    if (error) return Error{"cannot move " + wal.string() + " aside: " + error.message()};
  }
  RemoveIndex(database);
  return aside;
}

// Moves the database's log aside when it was written on another database; the database is not touched.
Status SetForeignLogAside(const std::filesystem::path& database) {
  auto check = WalCheck::Of(database);
  if (!check) return Error{"cannot check the preferences log: " + check.ErrorMessage()};
  if (check->belongs) return OkStatus();
  const std::filesystem::path wal = WithSuffix(database, "-wal");
  auto aside = SetAside(wal, "stale");
  if (!aside) return Error{aside.ErrorMessage()};
  RemoveIndex(database);
  Log::Error("preferences: the log " + wal.string() + " " + check->reason + "; kept it as " +
             aside->string() + "; the database is untouched");
  return OkStatus();
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A random identity for a new file, never 0 (which marks a file from before identities).
int32_t NewIdentity() {
  std::random_device random;
  std::uniform_int_distribution<int32_t> any(1, std::numeric_limits<int32_t>::max());
  return any(random);
}

}  // namespace

// One open database with its prepared statements.
class SqlitePreferenceStore::Connection {
 public:
  // `damaged` tells whether the failure means a bad file (worth moving aside).
  static Result<std::unique_ptr<Connection>> Open(const std::filesystem::path& file, bool& damaged);
  ~Connection();

  Result<PreferenceEntries> LoadAll();
  Status Commit(const PreferenceBatch& batch);
  // The identity-stamping statement, for another connection to run.
  std::string StampSql() const { return sqlite3_sql(stamp_.get()); }
  // The whole database, as of now, into a new file `file` (not synced).
  Status CopyTo(const std::filesystem::path& file);
  // Has the close leave a log up to kKeptLogBytes in place, synced, rather than copy it back.
  void KeepLogAtClose() { keepSmallLog_ = true; }

 private:
  Connection() = default;
  int Prepare(Statement& statement, const std::string& sql);
  Status Run(sqlite3_stmt* statement);
  Status ApplyInTransaction(const PreferenceBatch& batch);

  void KeepSmallLog();

  sqlite3* db_ = nullptr;
  bool keepSmallLog_ = false;
  Statement begin_, stamp_, commit_, rollback_, clear_, upsert_, erase_, selectAll_;
};

SqlitePreferenceStore::Connection::~Connection() {
  for (Statement* statement :
       {&begin_, &stamp_, &commit_, &rollback_, &clear_, &upsert_, &erase_, &selectAll_}) {
    statement->reset();
  }
  if (keepSmallLog_) KeepSmallLog();
  sqlite3_close(db_);
}

void SqlitePreferenceStore::Connection::KeepSmallLog() {
  const std::filesystem::path log = sqlite3_filename_wal(sqlite3_db_filename(db_, "main"));
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(log, error);
  if (error || bytes > kKeptLogBytes) return;
  // Commits under synchronous=NORMAL have reached the system, not the disk; the close's checkpoint was
  // what synced them. Synced here on a descriptor of its own: SQLite's sync of the log would sync the
  // folder too, which no file was added to. A log that will not sync is copied back after all.
  Result<FileDescriptor> file = FileDescriptor::Open(log, O_RDONLY);
  if (!file || !file.Value().Sync()) return;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

int SqlitePreferenceStore::Connection::Prepare(Statement& statement, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return code;
}

Result<std::unique_ptr<SqlitePreferenceStore::Connection>> SqlitePreferenceStore::Connection::Open(
    const std::filesystem::path& file, bool& damaged) {
  damaged = false;
  std::unique_ptr<Connection> connection(new Connection());
  auto fail = [&](bool isDamage, const std::string& detail) {
    damaged = isDamage;
    return Error{"cannot open preferences " + file.string() + ": " + detail};
  };
  std::error_code error;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(file, error))) {
    return fail(true, "a folder is in its place");
  }
  int code =
      sqlite3_open_v2(file.c_str(), &connection->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3* db = connection->db_;
  auto failed = [&] { return fail(MeansDamage(code), ErrorText(db, code)); };
  if (code != SQLITE_OK) return failed();
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Nothing is written before the file is known to be sound, so that a damaged one is set aside untouched.
  // The integrity check reads the file first: one that is no database fails there.
  std::string answer;
  if ((code = QueryText(db, "PRAGMA quick_check", answer)) != SQLITE_OK) return failed();
  if (answer != "ok") return fail(true, "integrity check: " + answer);
  // Naming the columns makes a table of another layout fail here, which counts as damage.
  code = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", answer);
  if (code == SQLITE_OK && answer != "0") {
    code = QueryText(db, "SELECT key, type, value FROM prefs LIMIT 1", answer);
    if ((code & 0xff) == SQLITE_ERROR) return fail(true, ErrorText(db, code));
  }
  if (code != SQLITE_OK) return failed();

  // The identity ties a log to this file (see WalCheck). A new file gets it before it turns to WAL, so
  // that it is in the file itself and not only in a log.
  if ((code = QueryText(db, "PRAGMA user_version", answer)) != SQLITE_OK) return failed();
  const bool unidentified = answer == "0";
  const std::string stamp =
      "PRAGMA user_version = " + (unidentified ? std::to_string(NewIdentity()) : answer);
  if (unidentified && (code = sqlite3_exec(db, stamp.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failed();
  }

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

  const std::pair<Statement*, std::string> statements[] = {
      {&connection->begin_, "BEGIN IMMEDIATE"},
      // Writing the identity puts page 1 into every commit, which is what WalCheck reads.
      {&connection->stamp_, stamp},
      {&connection->commit_, "COMMIT"},
      {&connection->rollback_, "ROLLBACK"},
      {&connection->clear_, "DELETE FROM prefs"},
      {&connection->upsert_,
       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&connection->erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&connection->selectAll_, "SELECT key, type, value FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    if ((code = connection->Prepare(*statement, sql)) != SQLITE_OK) return failed();
  }
  return connection;
}

Status SqlitePreferenceStore::Connection::Run(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  Status status = OkStatus();
  if (code != SQLITE_DONE && code != SQLITE_ROW) {
    status = Error{"preferences database: " + ErrorText(db_, code)};
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return status;
}

Status SqlitePreferenceStore::Connection::ApplyInTransaction(const PreferenceBatch& batch) {
  if (Status s = Run(stamp_.get()); !s) return s;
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

Status SqlitePreferenceStore::Connection::Commit(const PreferenceBatch& batch) {
  if (Status begun = Run(begin_.get()); !begun) return begun;
  Status applied = ApplyInTransaction(batch);
  if (applied) applied = Run(commit_.get());
  // A failed COMMIT (the file locked, say) leaves the transaction open.
  if (!applied && !sqlite3_get_autocommit(db_)) Run(rollback_.get());
  return applied;
}

Result<PreferenceEntries> SqlitePreferenceStore::Connection::LoadAll() {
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

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  FinishLogAhead();
}

void SqlitePreferenceStore::StartLogAhead() {
  if (!connection_ || logAhead_.joinable()) return;
  const std::filesystem::path file = folder_ / kFileName;
  // A commit of the identity alone: it writes page 1 as every commit does, so the log stays one
  // WalCheck accepts. A failure is left to the next commit, which meets the same file and reports it.
  const std::string sql = "BEGIN IMMEDIATE; " + connection_->StampSql() + "; COMMIT";
  logAhead_ = std::thread([file, sql] {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db, kBusyTimeoutMs);
      sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
      if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
  });
}

void SqlitePreferenceStore::KeepLogAtClose() {
  keepLogAtClose_ = true;
  if (connection_) connection_->KeepLogAtClose();
}

void SqlitePreferenceStore::FinishLogAhead() {
  if (logAhead_.joinable()) logAhead_.join();
}

Status SqlitePreferenceStore::Connect() {
  const std::filesystem::path file = folder_ / kFileName;
  if (Status logChecked = SetForeignLogAside(file); !logChecked) return logChecked;
  bool damaged = false;
  auto connection = Connection::Open(file, damaged);
  if (!connection && damaged) {
    auto aside = SetDatabaseAside(file);
    if (!aside) return Error{connection.ErrorMessage() + "; " + aside.ErrorMessage()};
    Log::Error("preferences: " + connection.ErrorMessage() + "; kept it as " + aside->string() +
               " and started a fresh file");
    setAsidePath_ = *aside;
    connection = Connection::Open(file, damaged);
  }
  if (!connection) return Error{connection.ErrorMessage()};
  connection_ = std::move(connection).Value();
  if (keepLogAtClose_) connection_->KeepLogAtClose();
  return OkStatus();
}

Result<std::unique_ptr<SqlitePreferenceStore>> SqlitePreferenceStore::Open(
    const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Error{"cannot create the preferences folder " + folder.string() + ": " + error.message()};
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(folder));
  if (Status connected = store->Connect(); !connected) {
    store->openFailure_ = connected.ErrorMessage() + "; the file is kept as it is and saving is retried";
  }
  return store;
}

Status SqlitePreferenceStore::Reconnect() {
  if (commitsBeforeRetry_ > 0) {
    --commitsBeforeRetry_;
    return Error{openFailure_};
  }
  Status connected = Connect();
  if (!connected) {
    openFailure_ = connected.ErrorMessage();
    commitsBeforeRetry_ = retryInterval_;
    retryInterval_ = std::min(retryInterval_ * 2, kMaxRetryInterval);
  }
  return connected;
}

Status SqlitePreferenceStore::Commit(const PreferenceBatch& batch) {
  if (batch.Empty()) return OkStatus();
  FinishLogAhead();
  if (!connection_) {
    if (Status connected = Reconnect(); !connected) return connected;
  }
  if (!storedUnread_) return connection_->Commit(batch);
  Result<PreferenceBatch> kept = KeepStored(batch);
  if (!kept) return Error{kept.ErrorMessage()};
  Status committed = connection_->Commit(kept.Value());
  if (committed)
    for (const PreferenceChange& change : kept.Value().changes) ownKeys_.insert(change.key);
  return committed;
}

Result<PreferenceBatch> SqlitePreferenceStore::KeepStored(const PreferenceBatch& batch) {
  // The file changes only through this store, so its keys are read once, at the first commit it takes.
  if (!storedKeys_) {
    Result<PreferenceEntries> stored = connection_->LoadAll();
    if (!stored) return Error{stored.ErrorMessage()};
    storedKeys_.emplace();
    for (const auto& entry : stored.Value()) storedKeys_->insert(entry.first);
  }
  PreferenceBatch kept;
  int skipped = batch.clearAll ? 1 : 0;
  for (const PreferenceChange& change : batch.changes) {
    const bool ours = ownKeys_.contains(change.key);
    if (!ours && (!change.value || storedKeys_->contains(change.key))) {
      ++skipped;
      continue;
    }
    kept.changes.push_back(change);
  }
  if (skipped > 0 && !warnedKept_) {
    warnedKept_ = true;
    Log::Warning("preferences: this run started without the stored file; " + std::to_string(skipped) +
                 " changes to stored values are not saved, so the stored ones stay");
  }
  return kept;
}

Status SqlitePreferenceStore::Connection::CopyTo(const std::filesystem::path& file) {
  sqlite3* copy = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    if (backup) {
      sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
    }
    code = sqlite3_errcode(copy);
  }
  const std::string why = copy ? sqlite3_errmsg(copy) : "out of memory";
  sqlite3_close(copy);
  if (code != SQLITE_OK) return Error{"cannot copy preferences to " + file.string() + ": " + why};
  return OkStatus();
}

Result<std::filesystem::path> SqlitePreferenceStore::KeepCopy(std::string_view label, int kept) {
  FinishLogAhead();
  if (!connection_) return Error{"preferences are not open: " + openFailure_};
  const std::string prefix = std::string(kFileName) + "." + std::string(label) + "-";
  std::vector<int> numbers;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = item.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string digits = name.substr(prefix.size());
    if (!digits.empty() && digits.size() < 9 && std::all_of(digits.begin(), digits.end(), ::isdigit))
      numbers.push_back(std::stoi(digits));
  }
  if (error) return Error{"cannot list " + folder_.string() + ": " + error.message()};
  const int next = numbers.empty() ? 1 : *std::max_element(numbers.begin(), numbers.end()) + 1;
  const std::filesystem::path target = folder_ / (prefix + std::to_string(next));
  const std::filesystem::path partial = folder_ / (prefix + "partial");
  // A copy killed midway can leave SQLite's journal beside it, which would be played into the next copy.
  const auto discardPartial = [&] {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      std::filesystem::remove(partial.string() + suffix, error);
  };
  discardPartial();

  Status made = connection_->CopyTo(partial);
  if (made) {
    Result<FileDescriptor> written = FileDescriptor::Open(partial, O_RDONLY);
    made = written ? written.Value().Sync() : Status(Error{written.ErrorMessage()});
  }
  if (made && ::rename(partial.c_str(), target.c_str()) != 0)
    made = Error{"cannot name the copy " + target.string() + ": " + std::generic_category().message(errno)};
  if (made) {
    Result<FileDescriptor> folder = FileDescriptor::Open(folder_, O_RDONLY | O_DIRECTORY);
    made = folder ? folder.Value().Sync() : Status(Error{folder.ErrorMessage()});
  }
  if (!made) {
    discardPartial();
    return Error{made.ErrorMessage()};
  }
  for (int number : numbers) {
    if (number <= next - kept) std::filesystem::remove(folder_ / (prefix + std::to_string(number)), error);
  }
  return target;
}

Result<PreferenceEntries> SqlitePreferenceStore::LoadAll() {
  if (!connection_) {
    storedUnread_ = true;
    return Error{openFailure_};
  }
  return connection_->LoadAll();
}

}  // namespace engine

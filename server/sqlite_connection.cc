// The SQLite engine of SqlConnection.
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "server/sql_connection.h"

namespace tapline::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string("sqlite: cannot ") + what + ": " + sqlite3_errmsg(db));
}

// A statement prepared once and kept for the next run of the same text, with the value each "?" takes.
struct Prepared {
  sqlite3_stmt* statement = nullptr;
  std::vector<size_t> named;
  bool busy = false;  // rows of it are being read
};

// The statement stepped once at its start, so a write is done before any row is asked for. A kept one
// is reset for its next run when the rows go, any other finalised.
class SqliteRows : public SqlRows {
 public:
  SqliteRows(sqlite3* db, sqlite3_stmt* statement, Prepared* kept)
      : db_(db), statement_(statement), kept_(kept) {
    try {
      hasRow_ = Step();
    } catch (...) {
      Release();
      throw;
    }
  }
  ~SqliteRows() override { Release(); }

  // Never steps past the last row: a finished statement stepped again would run once more.
  bool Next() override {
    if (fresh_) {
      fresh_ = false;
      return hasRow_;
    }
    return hasRow_ && (hasRow_ = Step());
  }
  std::string Text(int column) override {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : std::string();
  }
  int64_t Int(int column) override { return sqlite3_column_int64(statement_, column); }
  double Real(int column) override { return sqlite3_column_double(statement_, column); }
  std::string Bytes(int column) override { return Text(column); }

 private:
  bool Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail(db_, "step");
    return false;
  }

  void Release() {
    if (!kept_) {
      sqlite3_finalize(statement_);
      return;
    }
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    kept_->busy = false;
  }

  sqlite3* db_;
  sqlite3_stmt* statement_;
  Prepared* kept_;
  bool hasRow_ = false;
  bool fresh_ = true;
};

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("sqlite: cannot open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
      // Readers and the writer do not wait for each other.
      Script("PRAGMA journal_mode=WAL");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~SqliteConnection() override {
    for (auto& [text, prepared] : kept_) sqlite3_finalize(prepared.statement);
    sqlite3_close(db_);
  }

  std::unique_ptr<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& values) override {
    Prepared fresh;
    Prepared* kept = nullptr;
    if (const auto found = kept_.find(std::string(sql)); found != kept_.end() && !found->second.busy) {
      kept = &found->second;
    } else {
      fresh = Prepare(sql);
      // The statements of a few values recur (the bulk inserts of thousands are made once each).
      if (found == kept_.end() && fresh.named.size() <= kKeptValues && kept_.size() < kKeptStatements)
        kept = &kept_.emplace(std::string(sql), fresh).first->second;
    }
    Prepared& prepared = kept ? *kept : fresh;
    prepared.busy = true;
    sqlite3_stmt* statement = prepared.statement;
    const std::vector<size_t>& named = prepared.named;
    for (size_t k = 0; k < named.size(); ++k) {
      if (named[k] >= values.size()) continue;
      const int index = static_cast<int>(k + 1);
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int64_t>)
              sqlite3_bind_int64(statement, index, value);
            else if constexpr (std::is_same_v<T, double>)
              sqlite3_bind_double(statement, index, value);
            else if constexpr (std::is_same_v<T, SqlBytes>)
              sqlite3_bind_blob(statement, index, value.bytes.data(), static_cast<int>(value.bytes.size()),
                                SQLITE_TRANSIENT);
            else
              sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT);
          },
          values[named[k]]);
    }
    return std::make_unique<SqliteRows>(db_, statement, kept);
  }

  void Script(std::string_view sql) override {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("sqlite: " + message);
    }
  }

  void Begin() override { Script("BEGIN IMMEDIATE"); }

 private:
  static constexpr size_t kKeptValues = 64;
  static constexpr size_t kKeptStatements = 64;

  // "$n" is a named parameter to SQLite, and so is "?n": it looks each one's name up along the names (a
  // statement of thousands of values costs their square). An anonymous "?" is not looked up, so each "$n"
  // becomes one, bound to the value it names.
  Prepared Prepare(std::string_view sql) {
    std::string anonymous;
    Prepared prepared;
    for (size_t at = 0; at < sql.size(); ++at) {
      if (sql[at] != '$' || at + 1 == sql.size() || sql[at + 1] < '0' || sql[at + 1] > '9') {
        anonymous += sql[at];
        continue;
      }
      size_t number = 0;
      while (at + 1 < sql.size() && sql[at + 1] >= '0' && sql[at + 1] <= '9')
        number = number * 10 + static_cast<size_t>(sql[++at] - '0');
      anonymous += '?';
      prepared.named.push_back(number - 1);
    }
    if (sqlite3_prepare_v2(db_, anonymous.data(), static_cast<int>(anonymous.size()), &prepared.statement,
                           nullptr) != SQLITE_OK)
      Fail(db_, "prepare");
    return prepared;
  }

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Prepared> kept_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::filesystem::path& file) {
  return std::make_unique<SqliteConnection>(file);
}

}  // namespace tapline::server

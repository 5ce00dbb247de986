// The SQLite engine of SqlConnection.
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "server/sql_connection.h"

namespace tapline::server {
namespace {

[[noreturn]] void Fail(sqlite3* db, const char* what) {
  throw std::runtime_error(std::string("sqlite: cannot ") + what + ": " + sqlite3_errmsg(db));
}

// The statement stepped once at its start, so a write is done before any row is asked for.
class SqliteRows : public SqlRows {
 public:
  SqliteRows(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {
    try {
      hasRow_ = Step();
    } catch (...) {
      sqlite3_finalize(statement_);
      throw;
    }
  }
  ~SqliteRows() override { sqlite3_finalize(statement_); }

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

 private:
  bool Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail(db_, "step");
    return false;
  }

  sqlite3* db_;
  sqlite3_stmt* statement_;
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
  }
  ~SqliteConnection() override { sqlite3_close(db_); }

  std::unique_ptr<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& values) override {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
      Fail(db_, "prepare");
    // "$n" is a named parameter to SQLite, numbered by first appearance: each takes the value its name
    // numbers (looked up by index, as a lookup by name walks every name).
    for (int index = 1; index <= sqlite3_bind_parameter_count(statement); ++index) {
      const char* name = sqlite3_bind_parameter_name(statement, index);
      const size_t i = name && name[0] == '$' ? std::strtoul(name + 1, nullptr, 10) - 1 : values.size();
      if (i >= values.size()) continue;
      std::visit(
          [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int64_t>)
              sqlite3_bind_int64(statement, index, value);
            else if constexpr (std::is_same_v<T, double>)
              sqlite3_bind_double(statement, index, value);
            else
              sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT);
          },
          values[i]);
    }
    return std::make_unique<SqliteRows>(db_, statement);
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
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::filesystem::path& file) {
  return std::make_unique<SqliteConnection>(file);
}

}  // namespace tapline::server

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tapline::server {

// Bytes that need not be text (a picture, a file, a logged body): BYTEA on PostgreSQL, whose text holds
// neither a zero byte nor bytes outside UTF-8; a BLOB on SQLite.
struct SqlBytes {
  std::string bytes;
};

// A value bound to a statement's placeholder.
using SqlValue = std::variant<int64_t, double, std::string, SqlBytes>;

// The rows a statement gave, read one at a time.
class SqlRows {
 public:
  virtual ~SqlRows() = default;
  // Moves to the next row; false after the last.
  virtual bool Next() = 0;
  virtual std::string Text(int column) = 0;
  virtual int64_t Int(int column) = 0;
  virtual double Real(int column) = 0;
  // A column of bytes (SqlBytes bound); also reads a text column as its bytes.
  virtual std::string Bytes(int column) = 0;
};

// One connection to a database engine that speaks the SQL both engines share: "$1", "$2", ...
// placeholders, "ON CONFLICT ... DO UPDATE ... WHERE", "CREATE ... IF NOT EXISTS". Values are always bound,
// never spliced into the text. A failure throws std::runtime_error naming the engine, never the values.
// Not for use from two threads at once.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Runs one statement with `values` bound to $1, $2, ... in order; a write is done when this returns.
  virtual std::unique_ptr<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& values) = 0;
  std::unique_ptr<SqlRows> Run(std::string_view sql) { return Run(sql, {}); }
  // Statements without values, run in order (a schema).
  virtual void Script(std::string_view sql) = 0;
  // Opens a write transaction, taking the write lock at once where the engine has one.
  virtual void Begin() = 0;
};

// The SQLite file (made when missing), waiting up to 5 s for another writer.
std::unique_ptr<SqlConnection> OpenSqlite(const std::filesystem::path& file);
// A PostgreSQL server by a libpq connection text ("host=... dbname=... user=..."); its password, if any,
// comes from libpq's password file or environment, never from the text itself.
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& connection);

// Runs `work` between Begin and COMMIT, rolling back when it throws.
template <class Work>
void InTransaction(SqlConnection& connection, Work&& work) {
  connection.Begin();
  try {
    work();
  } catch (...) {
    try {
      connection.Run("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
  connection.Run("COMMIT");
}

}  // namespace tapline::server

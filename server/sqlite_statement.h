/*
 * Wraps one SQLite statement from prepare to finalise. A caller constructs it, binds values, calls
 * Step until it returns false, and reads columns only while Step has returned true. The connection
 * is borrowed and has to outlive the statement.
 */
#pragma once

#include <sqlite3.h>

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tapline::server {

// One prepared statement of a connection, finalised when it goes. Values are always bound, never
// spliced into the text. A failure throws std::runtime_error naming the store.
class SqliteStatement {
 public:
  // The store name is kept as a pointer, not copied, so it has to live as long as the statement; a
  // literal does.
  SqliteStatement(sqlite3* db, std::string_view sql, const char* store) : db_(db), store_(store) {
    // On failure SQLite leaves the statement null, so throwing from the constructor, which skips
    // the destructor, leaks nothing.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
      Fail("prepare");
  }
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  // A copy would finalise the same statement twice.
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the text may go once this returns.
    // Indexes start at 1.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  SqliteStatement& BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Without this template an int would convert equally well to a 64-bit integer or a double, and
  // the call would be ambiguous.
  template <std::integral Integer>
  SqliteStatement& Bind(int index, Integer value) {
    sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(value));
    return *this;
  }
  SqliteStatement& Bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
    return *this;
  }
  // Binds the values to ?1, ?2, ... in order.
  template <class... Values>
  SqliteStatement& BindAll(const Values&... values) {
    // The fold runs left to right and counts up before each bind, so BindAll(7, 2.5) puts 7 in ?1
    // and 2.5 in ?2.
    int index = 0;
    (Bind(++index, values), ...);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) Fail("step");
    return false;
  }
  std::string Text(int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // SQLite gives a null pointer for NULL and for an empty blob; both become an empty text. The
    // explicit length keeps zero bytes inside the value.
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : std::string();
  }
  // Columns count from 0, unlike bind indexes, and NULL reads as 0.
  int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
  double Real(int column) { return sqlite3_column_double(statement_, column); }

 private:
  [[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(store_) + ": cannot " + what + ": " + sqlite3_errmsg(db_));
  }

  sqlite3* db_;
  const char* store_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace tapline::server

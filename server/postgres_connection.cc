// The PostgreSQL engine of SqlConnection, over libpq. Values go as text parameters and the server types
// them from the statement; rows come back as text.
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "server/sql_connection.h"

namespace tapline::server {
namespace {

std::string Message(PGconn* connection) {
  std::string message = connection ? PQerrorMessage(connection) : "out of memory";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

std::string AsText(const SqlValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* bytes = std::get_if<SqlBytes>(&value)) return bytes->bytes;
  if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value));
  return buffer;
}

constexpr Oid kByteaType = 17;

class PostgresRows : public SqlRows {
 public:
  explicit PostgresRows(PGresult* result) : result_(result), rows_(PQntuples(result)) {}
  ~PostgresRows() override { PQclear(result_); }

  bool Next() override { return ++row_ < rows_; }
  std::string Text(int column) override {
    return std::string(PQgetvalue(result_, row_, column), PQgetlength(result_, row_, column));
  }
  int64_t Int(int column) override { return std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10); }
  double Real(int column) override { return std::strtod(PQgetvalue(result_, row_, column), nullptr); }
  // A BYTEA column comes as text in hex ("\\x..."); a text column as itself.
  std::string Bytes(int column) override {
    const char* value = PQgetvalue(result_, row_, column);
    if (PQftype(result_, column) != kByteaType) return Text(column);
    size_t length = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
    if (!bytes) throw std::runtime_error("postgresql: out of memory");
    std::string out(reinterpret_cast<const char*>(bytes), length);
    PQfreemem(bytes);
    return out;
  }

 private:
  PGresult* result_;
  int rows_;
  int row_ = -1;
};

class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& connection) : connection_(PQconnectdb(connection.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
      // The text may name the host and user but holds no password; libpq's message quotes neither.
      const std::string message = Message(connection_);
      PQfinish(connection_);
      throw std::runtime_error("postgresql: cannot connect: " + message);
    }
    // Notices (such as "already exists, skipping") are not errors.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
    // A kept statement runs one plan made for any values: left to choose, the server plans the count of
    // places anew on every run, as a plan for unknown bucket ranges looks dearer than one for known ones.
    try {
      Script("SET plan_cache_mode = force_generic_plan");
    } catch (...) {
      PQfinish(connection_);
      throw;
    }
  }
  ~PostgresConnection() override { PQfinish(connection_); }

  std::unique_ptr<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& values) override {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const SqlValue& value : values) texts.push_back(AsText(value));
    // Bytes go in binary, everything else as text the server types from the statement.
    std::vector<const char*> pointers;
    std::vector<int> lengths, formats;
    for (size_t k = 0; k < texts.size(); ++k) {
      pointers.push_back(texts[k].c_str());
      lengths.push_back(static_cast<int>(texts[k].size()));
      formats.push_back(std::holds_alternative<SqlBytes>(values[k]) ? 1 : 0);
    }
    const int count = static_cast<int>(pointers.size());
    const std::string* name = PreparedName(sql, values.size());
    PGresult* result = name ? PQexecPrepared(connection_, name->c_str(), count, pointers.data(),
                                             lengths.data(), formats.data(), 0)
                            : PQexecParams(connection_, std::string(sql).c_str(), count, nullptr,
                                           pointers.data(), lengths.data(), formats.data(), 0);
    Check(result);
    return std::make_unique<PostgresRows>(result);
  }

  void Script(std::string_view sql) override {
    PGresult* result = PQexec(connection_, std::string(sql).c_str());
    Check(result);
    PQclear(result);
  }

  void Begin() override { Script("BEGIN"); }

 private:
  // The name of the statement prepared for `sql` on this connection, prepared at its first run; none for a
  // statement of many values (a bulk insert, made once) or past the kept number. Planning a statement
  // costs more than running the board's (a place is counted by one statement of a dozen parts).
  const std::string* PreparedName(std::string_view sql, size_t values) {
    const std::string text(sql);
    if (const auto found = prepared_.find(text); found != prepared_.end()) return &found->second;
    if (values > kKeptValues || prepared_.size() >= kKeptStatements) return nullptr;
    std::string name = "kept_" + std::to_string(prepared_.size());
    Check(PQprepare(connection_, name.c_str(), text.c_str(), 0, nullptr), true);
    return &prepared_.emplace(text, std::move(name)).first->second;
  }

  void Check(PGresult* result, bool clear = false) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
      if (clear) PQclear(result);
      return;
    }
    PQclear(result);
    throw std::runtime_error("postgresql: " + Message(connection_));
  }

  static constexpr size_t kKeptValues = 64;
  static constexpr size_t kKeptStatements = 64;

  PGconn* connection_;
  std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& connection) {
  return std::make_unique<PostgresConnection>(connection);
}

}  // namespace tapline::server

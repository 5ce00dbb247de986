// The PostgreSQL engine of SqlConnection, over libpq. Values go as text parameters and the server types
// them from the statement; rows come back as text.
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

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
  if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", std::get<double>(value));
  return buffer;
}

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
  }
  ~PostgresConnection() override { PQfinish(connection_); }

  std::unique_ptr<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& values) override {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const SqlValue& value : values) texts.push_back(AsText(value));
    std::vector<const char*> pointers;
    for (const std::string& text : texts) pointers.push_back(text.c_str());
    PGresult* result = PQexecParams(connection_, std::string(sql).c_str(), static_cast<int>(pointers.size()),
                                    nullptr, pointers.data(), nullptr, nullptr, 0);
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
  void Check(PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    PQclear(result);
    throw std::runtime_error("postgresql: " + Message(connection_));
  }

  PGconn* connection_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& connection) {
  return std::make_unique<PostgresConnection>(connection);
}

}  // namespace tapline::server

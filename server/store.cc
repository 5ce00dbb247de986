#include "server/store.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

#include "server/digest.h"
#include "server/sqlite_statement.h"

namespace tapline::server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS remote_values(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS files(name TEXT PRIMARY KEY, content BLOB NOT NULL, sha256 TEXT NOT NULL,
  version INTEGER NOT NULL, updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS callback_replies(function TEXT PRIMARY KEY, reply TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS route_behaviour(route TEXT PRIMARY KEY, delay_ms INTEGER NOT NULL,
  status INTEGER NOT NULL, empty_body INTEGER NOT NULL, cut_after_bytes INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS feedback(id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL,
  package_id TEXT NOT NULL, type INTEGER NOT NULL, email TEXT NOT NULL, content TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS subscribers(device_id TEXT PRIMARY KEY, email TEXT NOT NULL,
  subscribed INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS player_info(leaderboard_key TEXT NOT NULL, user_key TEXT NOT NULL,
  value INTEGER NOT NULL, package_id TEXT NOT NULL, PRIMARY KEY(leaderboard_key, user_key));
CREATE TABLE IF NOT EXISTS avatars(avatar_id TEXT PRIMARY KEY, device_id TEXT NOT NULL, jpeg BLOB NOT NULL,
  saved_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS banner_list(id INTEGER PRIMARY KEY CHECK(id = 1), list TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS banner_counts(banner_id TEXT PRIMARY KEY, clicked INTEGER NOT NULL,
  viewed INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS song_limits(song TEXT NOT NULL, posted_id TEXT NOT NULL, difficulty INTEGER NOT NULL,
  player_notes INTEGER NOT NULL, score_ceiling INTEGER NOT NULL, max_pp INTEGER NOT NULL,
  PRIMARY KEY(song, difficulty));
CREATE INDEX IF NOT EXISTS song_limits_posted ON song_limits(posted_id);
CREATE TABLE IF NOT EXISTS hits(name TEXT PRIMARY KEY, count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS requests(id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL,
  path TEXT NOT NULL, query TEXT NOT NULL, body TEXT NOT NULL, received_at INTEGER NOT NULL,
  status INTEGER NOT NULL DEFAULT 0);
)sql";

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// One prepared statement: bind, step, read, finalised on scope exit. A failing step throws, so no caller
// mistakes a failed write for a done one.
// Its statements name this store in their errors.
class Store::Statement : public SqliteStatement {
 public:
  Statement(sqlite3* db, std::string_view sql) : SqliteStatement(db, sql, "store") {}
};

Store::Store(const std::filesystem::path& file) : file_(file) {
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("store: cannot open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, 5000);
  try {
    Execute("PRAGMA journal_mode=WAL");
    Execute(kSchema);
    AddMissingColumns();
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

// A file written before the request log kept statuses.
void Store::AddMissingColumns() {
  std::lock_guard lock(mutex_);
  Statement columns(db_, "SELECT 1 FROM pragma_table_info('requests') WHERE name = 'status'");
  if (!columns.Step()) Execute("ALTER TABLE requests ADD COLUMN status INTEGER NOT NULL DEFAULT 0");
}

Store::~Store() {
  sqlite3_close(db_);
}

void Store::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("store: " + message);
  }
}

void Store::InTransaction(const std::function<void()>& work) {
  Execute("BEGIN IMMEDIATE");
  try {
    work();
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  Execute("COMMIT");
}

template <class... Values>
void Store::Write(const char* sql, const Values&... values) {
  std::lock_guard lock(mutex_);
  Statement(db_, sql).BindAll(values...).Step();
}

void Store::ReplacePairs(const char* clear, const char* insert,
                         const std::map<std::string, std::string>& pairs) {
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    Statement(db_, clear).Step();
    for (const auto& [first, second] : pairs) Statement(db_, insert).BindAll(first, second).Step();
  });
}

std::optional<std::string> Store::ReadText(const char* sql, std::string_view key) {
  std::lock_guard lock(mutex_);
  Statement select(db_, sql);
  select.Bind(1, key);
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

void Store::SetRemoteValue(std::string_view key, std::string_view value) {
  Write("INSERT INTO remote_values(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2", key,
        value);
}

void Store::ReplaceRemoteValues(const std::map<std::string, std::string>& values) {
  ReplacePairs("DELETE FROM remote_values", "INSERT INTO remote_values(key, value) VALUES(?1, ?2)", values);
}

std::map<std::string, std::string> Store::RemoteValues() {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT key, value FROM remote_values");
  std::map<std::string, std::string> values;
  while (select.Step()) values[select.Text(0)] = select.Text(1);
  return values;
}

StoredFile Store::PutFile(std::string_view name, std::string_view content) {
  StoredFile stored{std::string(name), std::string(content), Sha256Hex(content), 1, Now()};
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    Statement select(db_, "SELECT sha256, version, updated_at FROM files WHERE name = ?1");
    select.Bind(1, name);
    if (select.Step()) {
      if (select.Text(0) == stored.sha256) {
        stored.version = select.Int(1);
        stored.updatedAt = select.Int(2);
        return;
      }
      stored.version = select.Int(1) + 1;
    }
    Statement(db_,
              "INSERT INTO files(name, content, sha256, version, updated_at) VALUES(?1, ?2, ?3, ?4, ?5) "
              "ON CONFLICT(name) DO UPDATE SET content = ?2, sha256 = ?3, version = ?4, updated_at = ?5")
        .Bind(1, name)
        .BindBlob(2, content)
        .Bind(3, stored.sha256)
        .Bind(4, stored.version)
        .Bind(5, stored.updatedAt)
        .Step();
  });
  return stored;
}

std::optional<StoredFile> Store::File(std::string_view name) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT content, sha256, version, updated_at FROM files WHERE name = ?1");
  select.Bind(1, name);
  if (!select.Step()) return std::nullopt;
  return StoredFile{std::string(name), select.Text(0), select.Text(1), select.Int(2), select.Int(3)};
}

void Store::SetCallbackReply(std::string_view function, std::string_view reply) {
  Write(
      "INSERT INTO callback_replies(function, reply) VALUES(?1, ?2) ON CONFLICT(function) DO UPDATE SET "
      "reply = ?2",
      function, reply);
}

void Store::ReplaceCallbackReplies(const std::map<std::string, std::string>& replies) {
  ReplacePairs("DELETE FROM callback_replies", "INSERT INTO callback_replies(function, reply) VALUES(?1, ?2)",
               replies);
}

std::optional<std::string> Store::CallbackReply(std::string_view function) {
  return ReadText("SELECT reply FROM callback_replies WHERE function = ?1", function);
}

void Store::SetRouteBehaviour(std::string_view route, const RouteBehaviour& behaviour) {
  Write(
      "INSERT INTO route_behaviour(route, delay_ms, status, empty_body, cut_after_bytes) "
      "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(route) DO UPDATE SET delay_ms = ?2, status = ?3, "
      "empty_body = ?4, cut_after_bytes = ?5",
      route, int64_t{behaviour.delayMs}, int64_t{behaviour.status}, int64_t{behaviour.emptyBody},
      behaviour.cutAfterBytes);
}

void Store::ClearRouteBehaviour(std::string_view route) {
  Write("DELETE FROM route_behaviour WHERE route = ?1", route);
}

std::optional<RouteBehaviour> Store::Behaviour(std::string_view route) {
  std::lock_guard lock(mutex_);
  Statement select(
      db_, "SELECT delay_ms, status, empty_body, cut_after_bytes FROM route_behaviour WHERE route = ?1");
  select.Bind(1, route);
  if (!select.Step()) return std::nullopt;
  return RouteBehaviour{static_cast<int>(select.Int(0)), static_cast<int>(select.Int(1)), select.Int(2) != 0,
                        select.Int(3)};
}

void Store::SetSetting(std::string_view name, std::string_view value) {
  Write("INSERT INTO settings(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = ?2", name,
        value);
}

std::optional<std::string> Store::Setting(std::string_view name) {
  return ReadText("SELECT value FROM settings WHERE name = ?1", name);
}

int64_t Store::AddFeedback(const FeedbackRecord& feedback) {
  std::lock_guard lock(mutex_);
  Statement(db_,
            "INSERT INTO feedback(device_id, package_id, type, email, content, received_at) "
            "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
      .BindAll(feedback.deviceId, feedback.packageId, int64_t{feedback.type}, feedback.email,
               feedback.content, Now())
      .Step();
  return sqlite3_last_insert_rowid(db_);
}

std::vector<FeedbackRecord> Store::Feedback() {
  std::lock_guard lock(mutex_);
  Statement select(
      db_, "SELECT device_id, package_id, type, email, content, received_at FROM feedback ORDER BY id");
  std::vector<FeedbackRecord> all;
  while (select.Step()) {
    all.push_back({select.Text(0), select.Text(1), static_cast<int>(select.Int(2)), select.Text(3),
                   select.Text(4), select.Int(5)});
  }
  return all;
}

std::optional<Subscriber> Store::FindSubscriber(std::string_view deviceId) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT email, subscribed FROM subscribers WHERE device_id = ?1");
  select.Bind(1, deviceId);
  if (!select.Step()) return std::nullopt;
  return Subscriber{select.Text(0), select.Int(1) != 0};
}

void Store::SaveSubscriber(std::string_view deviceId, std::optional<std::string_view> email,
                           bool subscribed) {
  if (email) {
    Write(
        "INSERT INTO subscribers(device_id, email, subscribed) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(device_id) DO UPDATE SET email = ?2, subscribed = ?3",
        deviceId, *email, int64_t{subscribed});
  } else {
    Write(
        "INSERT INTO subscribers(device_id, email, subscribed) VALUES(?1, '', ?2) "
        "ON CONFLICT(device_id) DO UPDATE SET subscribed = ?2",
        deviceId, int64_t{subscribed});
  }
}

void Store::UpsertPlayerInfo(std::string_view leaderboardKey, const PlayerInfoRow& row) {
  Write(
      "INSERT INTO player_info(leaderboard_key, user_key, value, package_id) VALUES(?1, ?2, ?3, ?4) "
      "ON CONFLICT(leaderboard_key, user_key) DO UPDATE SET value = ?3, package_id = ?4 WHERE ?3 > value",
      leaderboardKey, row.userKey, row.value, row.packageId);
}

std::vector<PlayerInfoRow> Store::PlayerInfoRows(std::string_view leaderboardKey) {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT user_key, value, package_id FROM player_info WHERE leaderboard_key = ?1 "
                   "ORDER BY rowid");
  select.Bind(1, leaderboardKey);
  std::vector<PlayerInfoRow> rows;
  while (select.Step()) rows.push_back({select.Text(0), select.Int(1), select.Text(2)});
  return rows;
}

void Store::ReplaceSongLimits(const std::vector<SongLimit>& limits) {
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    Statement(db_, "DELETE FROM song_limits").Step();
    for (const SongLimit& song : limits) {
      for (size_t d = 0; d < song.difficulties.size(); ++d) {
        const DifficultyLimit& limit = song.difficulties[d];
        Statement(db_,
                  "INSERT INTO song_limits(song, posted_id, difficulty, player_notes, score_ceiling, max_pp) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
            .BindAll(song.songId, PostedSongId(song.songId), d, limit.playerNotes, limit.scoreCeiling,
                     limit.maxPP)
            .Step();
      }
    }
  });
}

std::optional<SongLimit> Store::SongLimitOf(std::string_view postedId) {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT song, difficulty, player_notes, score_ceiling, max_pp FROM song_limits "
                   "WHERE posted_id = ?1 ORDER BY song, difficulty");
  select.Bind(1, postedId);
  std::optional<SongLimit> found;
  while (select.Step()) {
    // Two ids that differ only in "_" and "+" post alike; the first one stands for both.
    if (found && found->songId != select.Text(0)) break;
    if (!found) found = SongLimit{select.Text(0), {}};
    const int64_t difficulty = select.Int(1);
    if (difficulty >= 0 && difficulty < 4)
      found->difficulties[difficulty] = {select.Int(2), select.Int(3), select.Int(4)};
  }
  return found;
}

int64_t Store::ModeScoreCeiling() {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT COALESCE(SUM(top), 0) FROM (SELECT MAX(score_ceiling) AS top FROM song_limits "
                   "GROUP BY song)");
  select.Step();
  return select.Int(0);
}

int64_t Store::LargestMaxPPTotal() {
  std::lock_guard lock(mutex_);
  Statement select(
      db_, "SELECT COALESCE(SUM(top), 0) FROM (SELECT MAX(max_pp) AS top FROM song_limits GROUP BY song)");
  select.Step();
  return select.Int(0);
}

void Store::SaveAvatar(std::string_view avatarId, std::string_view deviceId, std::string_view jpeg) {
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    Statement(db_, "INSERT INTO avatars(avatar_id, device_id, jpeg, saved_at) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, avatarId)
        .Bind(2, deviceId)
        .BindBlob(3, jpeg)
        .Bind(4, Now())
        .Step();
    Statement(db_,
              "DELETE FROM avatars WHERE device_id = ?1 AND rowid NOT IN (SELECT rowid FROM avatars "
              "WHERE device_id = ?1 ORDER BY rowid DESC LIMIT ?2)")
        .BindAll(deviceId, kAvatarsPerDevice)
        .Step();
  });
}

std::optional<std::string> Store::Avatar(std::string_view avatarId) {
  return ReadText("SELECT jpeg FROM avatars WHERE avatar_id = ?1", avatarId);
}

void Store::SetBannerList(std::string_view list) {
  Write("INSERT INTO banner_list(id, list) VALUES(1, ?1) ON CONFLICT(id) DO UPDATE SET list = ?1", list);
}

std::optional<std::string> Store::BannerList() {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT list FROM banner_list WHERE id = 1");
  if (!select.Step()) return std::nullopt;
  return select.Text(0);
}

void Store::AddBannerCounts(const std::map<std::string, BannerCount>& counts) {
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    for (const auto& [bannerId, count] : counts) {
      Statement(db_,
                "INSERT INTO banner_counts(banner_id, clicked, viewed) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(banner_id) DO UPDATE SET clicked = clicked + ?2, viewed = viewed + ?3")
          .BindAll(bannerId, count.clicked, count.viewed)
          .Step();
    }
  });
}

std::map<std::string, BannerCount> Store::BannerCounts() {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT banner_id, clicked, viewed FROM banner_counts");
  std::map<std::string, BannerCount> counts;
  while (select.Step()) counts[select.Text(0)] = {select.Int(1), select.Int(2)};
  return counts;
}

void Store::AddHit(std::string_view name) {
  Write("INSERT INTO hits(name, count) VALUES(?1, 1) ON CONFLICT(name) DO UPDATE SET count = count + 1",
        std::string(name));
}

int64_t Store::Hits(std::string_view name) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT count FROM hits WHERE name = ?1");
  select.BindAll(std::string(name));
  return select.Step() ? select.Int(0) : 0;
}

void Store::RecordRequest(const SeenRequest& request) {
  const auto cut = [](const std::string& text) { return std::string_view(text).substr(0, kLoggedBodyBytes); };
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    Statement(db_,
              "INSERT INTO requests(method, path, query, body, received_at, status) "
              "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
        .BindAll(request.method, request.path, cut(request.query), cut(request.body), Now(),
                 int64_t{request.status})
        .Step();
    Statement(db_, "DELETE FROM requests WHERE id <= ?1")
        .BindAll(sqlite3_last_insert_rowid(db_) - kLoggedRequests)
        .Step();
  });
}

std::vector<SeenRequest> Store::SeenRequests() {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT method, path, query, body, status FROM requests ORDER BY id");
  std::vector<SeenRequest> all;
  while (select.Step())
    all.push_back(
        {select.Text(0), select.Text(1), select.Text(2), select.Text(3), static_cast<int>(select.Int(4))});
  return all;
}

}  // namespace tapline::server

/*
 * Keeps the server's records in SQL tables and turns their rows back into structs, maps and
 * optionals. The constructor brings the tables up to date before any other method can run. After
 * that each public method takes the one mutex, directly or through a private helper such as Write
 * or ReadText, and uses the shared connection while holding it. Steps that must succeed together
 * run inside InTransaction under that same lock. Tables that could grow with traffic, such as the
 * request log, hit names and avatars, are trimmed in the same transaction that adds to them.
 */
#include "server/store.h"

#include <chrono>
#include <stdexcept>

#include "server/digest.h"

namespace tapline::server {
namespace {

// Written once for both engines. Pictures, files and the logged requests are bytes (BYTEA, which SQLite
// keeps as given); ids come from the largest one plus one, as the engines' own counters differ.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS remote_values(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS files(name TEXT PRIMARY KEY, content BYTEA NOT NULL, sha256 TEXT NOT NULL,
  version BIGINT NOT NULL, updated_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS callback_replies(function TEXT PRIMARY KEY, reply TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS route_behaviour(route TEXT PRIMARY KEY, delay_ms BIGINT NOT NULL,
  status BIGINT NOT NULL, empty_body BIGINT NOT NULL, cut_after_bytes BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS feedback(id BIGINT PRIMARY KEY, device_id TEXT NOT NULL,
  package_id TEXT NOT NULL, type BIGINT NOT NULL, email TEXT NOT NULL, content TEXT NOT NULL,
  received_at BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS subscribers(device_id TEXT PRIMARY KEY, email TEXT NOT NULL,
  subscribed BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS player_info(leaderboard_key TEXT NOT NULL, user_key TEXT NOT NULL,
  value BIGINT NOT NULL, package_id TEXT NOT NULL, added BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY(leaderboard_key, user_key));
CREATE TABLE IF NOT EXISTS avatars(avatar_id TEXT PRIMARY KEY, device_id TEXT NOT NULL, jpeg BYTEA NOT NULL,
  saved_at BIGINT NOT NULL, added BIGINT NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS banner_list(id BIGINT PRIMARY KEY CHECK(id = 1), list TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS banner_counts(banner_id TEXT PRIMARY KEY, clicked BIGINT NOT NULL,
  viewed BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS song_limits(song TEXT NOT NULL, posted_id TEXT NOT NULL, difficulty BIGINT NOT NULL,
  player_notes BIGINT NOT NULL, score_ceiling BIGINT NOT NULL, max_pp BIGINT NOT NULL,
  PRIMARY KEY(song, difficulty));
CREATE INDEX IF NOT EXISTS song_limits_posted ON song_limits(posted_id);
CREATE TABLE IF NOT EXISTS hits(name TEXT PRIMARY KEY, count BIGINT NOT NULL, hit_at BIGINT NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS requests(id BIGINT PRIMARY KEY, method TEXT NOT NULL,
  path BYTEA NOT NULL, query BYTEA NOT NULL, body BYTEA NOT NULL, received_at BIGINT NOT NULL,
  status BIGINT NOT NULL DEFAULT 0);
)sql";

// The indexes of columns an older file may lack, made once the columns are there.
constexpr const char* kLaterIndexes = R"sql(
CREATE INDEX IF NOT EXISTS player_info_order ON player_info(leaderboard_key, added);
CREATE INDEX IF NOT EXISTS avatars_order ON avatars(device_id, added);
CREATE INDEX IF NOT EXISTS hits_order ON hits(hit_at);
)sql";

// The first column of the first row, as an integer (the id an INSERT ... RETURNING id gave); the statement
// is done once its rows go.
int64_t FirstInt(std::unique_ptr<SqlRows> rows) {
  // The statements passed in give one row, an inserted id or a COUNT, so 0 only covers an empty
  // result.
  return rows->Next() ? rows->Int(0) : 0;
}

// Wall-clock time in whole seconds. Two writes within one second get the same value, so tables
// that need a strict order number their rows with a counter instead of relying on this.
int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The order matters. CREATE TABLE IF NOT EXISTS leaves an existing table as it is, even when it
// lacks newer columns, so those are added next; the later indexes name these columns and would
// fail if made any sooner.
Store::Store(std::unique_ptr<SqlConnection> connection) : db_(std::move(connection)) {
  db_->Script(kSchema);
  AddMissingColumns();
  db_->Script(kLaterIndexes);
}

// Delegates to the constructor above, so a file goes through the same table setup as any other
// connection.
Store::Store(const std::filesystem::path& file) : Store(OpenSqlite(file)) {}

Store::~Store() = default;

// Columns a file written by an earlier server lacks. Only an SQLite file can be that old, so the order
// columns of its rows take the rows' insertion order, their rowid.
void Store::AddMissingColumns() {
  // Table and column names cannot be bound as values, so they are joined into the SQL text. That
  // is acceptable only because the arguments are the literals below; never pass outside text here.
  const auto add = [this](const char* table, const char* column, const std::string& definition,
                          const char* fill) {
    // LIMIT 0 reads no rows, but the engine must still resolve the column name, so an absent
    // column shows up as an exception. If the probe failed for another reason, the ALTER TABLE is
    // still tried and its own error reaches the caller.
    try {
      db_->Run(std::string("SELECT ") + column + " FROM " + table + " LIMIT 0");
    } catch (const std::runtime_error&) {
      db_->Script(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + definition);
      // Runs only right after the column was added, so order numbers already in use are not
      // overwritten on a later start.
      if (fill) db_->Script(std::string("UPDATE ") + table + " SET " + column + " = " + fill);
    }
  };
  // With no fill the old rows keep the default 0. For hits.hit_at this makes names from an older
  // file count as the least recently hit, so they are the first to be dropped.
  add("requests", "status", "INTEGER NOT NULL DEFAULT 0", nullptr);
  add("player_info", "added", "INTEGER NOT NULL DEFAULT 0", "rowid");
  add("avatars", "added", "INTEGER NOT NULL DEFAULT 0", "rowid");
  add("hits", "hit_at", "INTEGER NOT NULL DEFAULT 0", nullptr);
}

// Takes no lock, because the mutex is not recursive and the callers already hold it. They declare
// the returned rows after the lock guard, so the statement is finished before the mutex is
// released; keep that order.
std::unique_ptr<SqlRows> Store::Read(std::string_view sql, const std::vector<SqlValue>& values) {
  return db_->Run(sql, values);
}

// Takes the lock itself, so calling it from a method that already holds the mutex would deadlock.
// Code inside a transaction calls db_->Run directly for this reason.
void Store::Write(std::string_view sql, const std::vector<SqlValue>& values) {
  std::lock_guard lock(mutex_);
  db_->Run(sql, values);
}

// An empty map leaves the table empty. The insert needs no conflict clause: the table was just
// cleared and a map holds each key once. The transaction keeps other processes from seeing the
// table cleared but not yet refilled.
void Store::ReplacePairs(const char* clear, const char* insert,
                         const std::map<std::string, std::string>& pairs) {
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    db_->Run(clear);
    for (const auto& [first, second] : pairs) db_->Run(insert, {first, second});
  });
}

// An absent key gives nullopt, which callers can tell apart from a stored empty string. `bytes`
// must match the column's type: true for BYTEA, as Avatar passes, and false for TEXT.
std::optional<std::string> Store::ReadText(const char* sql, std::string_view key, bool bytes) {
  std::lock_guard lock(mutex_);
  const auto rows = Read(sql, {std::string(key)});
  if (!rows->Next()) return std::nullopt;
  return bytes ? rows->Bytes(0) : rows->Text(0);
}

// A missing row and a stored 0 look the same to the caller.
int64_t Store::ReadInt(const char* sql, const std::vector<SqlValue>& values) {
  std::lock_guard lock(mutex_);
  const auto rows = Read(sql, values);
  return rows->Next() ? rows->Int(0) : 0;
}

// An upsert: $2 is used both for a new row and for the update, so setting a key twice keeps one
// row with the last value.
void Store::SetRemoteValue(std::string_view key, std::string_view value) {
  Write("INSERT INTO remote_values(key, value) VALUES($1, $2) ON CONFLICT(key) DO UPDATE SET value = $2",
        {std::string(key), std::string(value)});
}

void Store::ReplaceRemoteValues(const std::map<std::string, std::string>& values) {
  ReplacePairs("DELETE FROM remote_values", "INSERT INTO remote_values(key, value) VALUES($1, $2)", values);
}

std::map<std::string, std::string> Store::RemoteValues() {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> values;
  for (auto rows = Read("SELECT key, value FROM remote_values"); rows->Next();)
    values[rows->Text(0)] = rows->Text(1);
  return values;
}

// The digest is computed before the lock is taken, so hashing a large file does not hold up other
// callers. The record starts as a first version made now, and the transaction corrects it if the
// name is already stored.
StoredFile Store::PutFile(std::string_view name, std::string_view content) {
  StoredFile stored{std::string(name), std::string(content), Sha256Hex(content), 1, Now()};
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    const auto select = Read("SELECT sha256, version, updated_at FROM files WHERE name = $1", {stored.name});
    if (select->Next()) {
      // Digests are compared instead of contents, so the old content is not loaded. Say version 4
      // is stored: the same content returns version 4 with its old time and writes nothing, while
      // different content is written as version 5 with the current time.
      if (select->Text(0) == stored.sha256) {
        stored.version = select->Int(1);
        stored.updatedAt = select->Int(2);
        // Leaves only the lambda: the transaction ends normally and PutFile still returns the
        // record, now holding the stored version and time.
        return;
      }
      stored.version = select->Int(1) + 1;
    }
    db_->Run(
        "INSERT INTO files(name, content, sha256, version, updated_at) VALUES($1, $2, $3, $4, $5) "
        "ON CONFLICT(name) DO UPDATE SET content = $2, sha256 = $3, version = $4, updated_at = $5",
        {stored.name, SqlBytes{stored.content}, stored.sha256, stored.version, stored.updatedAt});
  });
  return stored;
}

std::optional<StoredFile> Store::File(std::string_view name) {
  std::lock_guard lock(mutex_);
  const auto select =
      Read("SELECT content, sha256, version, updated_at FROM files WHERE name = $1", {std::string(name)});
  if (!select->Next()) return std::nullopt;
  return StoredFile{std::string(name), select->Bytes(0), select->Text(1), select->Int(2), select->Int(3)};
}

void Store::SetCallbackReply(std::string_view function, std::string_view reply) {
  Write(
      "INSERT INTO callback_replies(function, reply) VALUES($1, $2) ON CONFLICT(function) DO UPDATE SET "
      "reply = $2",
      {std::string(function), std::string(reply)});
}

void Store::ReplaceCallbackReplies(const std::map<std::string, std::string>& replies) {
  ReplacePairs("DELETE FROM callback_replies", "INSERT INTO callback_replies(function, reply) VALUES($1, $2)",
               replies);
}

std::optional<std::string> Store::CallbackReply(std::string_view function) {
  return ReadText("SELECT reply FROM callback_replies WHERE function = $1", function);
}

// Replaces all four fields at once, so a caller who wants to change one must pass the others as
// well. The flag is stored as 0 or 1, as the schema has no boolean column.
void Store::SetRouteBehaviour(std::string_view route, const RouteBehaviour& behaviour) {
  Write(
      "INSERT INTO route_behaviour(route, delay_ms, status, empty_body, cut_after_bytes) "
      "VALUES($1, $2, $3, $4, $5) ON CONFLICT(route) DO UPDATE SET delay_ms = $2, status = $3, "
      "empty_body = $4, cut_after_bytes = $5",
      {std::string(route), int64_t{behaviour.delayMs}, int64_t{behaviour.status},
       int64_t{behaviour.emptyBody}, behaviour.cutAfterBytes});
}

void Store::ClearRouteBehaviour(std::string_view route) {
  Write("DELETE FROM route_behaviour WHERE route = $1", {std::string(route)});
}

// nullopt means no record is set for the route, which differs from a record holding only default
// values. delay_ms and status were widened from int when stored, so narrowing them back loses
// nothing.
std::optional<RouteBehaviour> Store::Behaviour(std::string_view route) {
  std::lock_guard lock(mutex_);
  const auto select =
      Read("SELECT delay_ms, status, empty_body, cut_after_bytes FROM route_behaviour WHERE route = $1",
           {std::string(route)});
  if (!select->Next()) return std::nullopt;
  return RouteBehaviour{static_cast<int>(select->Int(0)), static_cast<int>(select->Int(1)),
                        select->Int(2) != 0, select->Int(3)};
}

void Store::SetSetting(std::string_view name, std::string_view value) {
  Write("INSERT INTO settings(name, value) VALUES($1, $2) ON CONFLICT(name) DO UPDATE SET value = $2",
        {std::string(name), std::string(value)});
}

std::optional<std::string> Store::Setting(std::string_view name) {
  return ReadText("SELECT value FROM settings WHERE name = $1", name);
}

// The id is one above the largest, so an empty table gives 1 and a largest id of 7 gives 8. The
// time comes from the server's clock; feedback.receivedAt is not read here and is filled only by
// Feedback().
int64_t Store::AddFeedback(const FeedbackRecord& feedback) {
  std::lock_guard lock(mutex_);
  return FirstInt(
      Read("INSERT INTO feedback(id, device_id, package_id, type, email, content, received_at) "
           "VALUES((SELECT COALESCE(MAX(id), 0) + 1 FROM feedback), $1, $2, $3, $4, $5, $6) RETURNING id",
           {feedback.deviceId, feedback.packageId, int64_t{feedback.type}, feedback.email, feedback.content,
            Now()}));
}

// Ids grow with each insert, so ordering by id returns the records in the order they arrived, even
// when several share a second.
std::vector<FeedbackRecord> Store::Feedback() {
  std::lock_guard lock(mutex_);
  std::vector<FeedbackRecord> all;
  for (auto rows = Read("SELECT device_id, package_id, type, email, content, received_at FROM feedback "
                        "ORDER BY id");
       rows->Next();) {
    all.push_back({rows->Text(0), rows->Text(1), static_cast<int>(rows->Int(2)), rows->Text(3), rows->Text(4),
                   rows->Int(5)});
  }
  return all;
}

// nullopt is a device never saved; a device that unsubscribed still has a record, with
// `subscribed` false.
std::optional<Subscriber> Store::FindSubscriber(std::string_view deviceId) {
  std::lock_guard lock(mutex_);
  const auto select =
      Read("SELECT email, subscribed FROM subscribers WHERE device_id = $1", {std::string(deviceId)});
  if (!select->Next()) return std::nullopt;
  return Subscriber{select->Text(0), select->Int(1) != 0};
}

void Store::SaveSubscriber(std::string_view deviceId, std::optional<std::string_view> email,
                           bool subscribed) {
  // Without an address, the update leaves the email column alone, so a known device keeps the one
  // it has. A new device gets an empty address, as the column does not allow NULL.
  if (email) {
    Write(
        "INSERT INTO subscribers(device_id, email, subscribed) VALUES($1, $2, $3) "
        "ON CONFLICT(device_id) DO UPDATE SET email = $2, subscribed = $3",
        {std::string(deviceId), std::string(*email), int64_t{subscribed}});
  } else {
    Write(
        "INSERT INTO subscribers(device_id, email, subscribed) VALUES($1, '', $2) "
        "ON CONFLICT(device_id) DO UPDATE SET subscribed = $2",
        {std::string(deviceId), int64_t{subscribed}});
  }
}

// `added` numbers rows within one leaderboard and is set only on insert, so a raised value keeps
// its row's place. With 500 stored, a post of 400 or 500 changes nothing, not even package_id,
// while 700 replaces both value and package_id.
void Store::UpsertPlayerInfo(std::string_view leaderboardKey, const PlayerInfoRow& row) {
  Write(
      "INSERT INTO player_info(leaderboard_key, user_key, value, package_id, added) VALUES($1, $2, $3, $4, "
      "(SELECT COALESCE(MAX(added), 0) + 1 FROM player_info WHERE leaderboard_key = $1)) "
      "ON CONFLICT(leaderboard_key, user_key) DO UPDATE SET value = $3, package_id = $4 "
      "WHERE $3 > player_info.value",
      {std::string(leaderboardKey), row.userKey, row.value, row.packageId});
}

// Rows come in the order the user keys were first posted, not by value.
std::vector<PlayerInfoRow> Store::PlayerInfoRows(std::string_view leaderboardKey) {
  std::lock_guard lock(mutex_);
  std::vector<PlayerInfoRow> rows;
  for (auto select = Read("SELECT user_key, value, package_id FROM player_info WHERE leaderboard_key = $1 "
                          "ORDER BY added",
                          {std::string(leaderboardKey)});
       select->Next();)
    rows.push_back({select->Text(0), select->Int(1), select->Text(2)});
  return rows;
}

// Writes one row per difficulty, with its index in the array as the difficulty number. A list
// naming the same song twice breaks the primary key and throws. An empty list clears the table,
// after which both totals below are 0.
void Store::ReplaceSongLimits(const std::vector<SongLimit>& limits) {
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    db_->Run("DELETE FROM song_limits");
    for (const SongLimit& song : limits) {
      for (size_t d = 0; d < song.difficulties.size(); ++d) {
        const DifficultyLimit& limit = song.difficulties[d];
        // The posted form of the id is stored beside the real one, so SongLimitOf can find it
        // through the index without converting every song's id.
        db_->Run(
            "INSERT INTO song_limits(song, posted_id, difficulty, player_notes, score_ceiling, max_pp) "
            "VALUES($1, $2, $3, $4, $5, $6)",
            {song.songId, PostedSongId(song.songId), static_cast<int64_t>(d), limit.playerNotes,
             limit.scoreCeiling, limit.maxPP});
      }
    }
  });
}

// Joins the rows of one song back into a SongLimit. Ordering by song first keeps each song's rows
// together, which the early exit from the loop relies on.
std::optional<SongLimit> Store::SongLimitOf(std::string_view postedId) {
  std::lock_guard lock(mutex_);
  std::optional<SongLimit> found;
  for (auto select = Read("SELECT song, difficulty, player_notes, score_ceiling, max_pp FROM song_limits "
                          "WHERE posted_id = $1 ORDER BY song, difficulty",
                          {std::string(postedId)});
       select->Next();) {
    // Two ids that differ only in "_" and "+" post alike; the first one stands for both.
    if (found && found->songId != select->Text(0)) break;
    if (!found) found = SongLimit{select->Text(0), {}};
    const int64_t difficulty = select->Int(1);
    // The stored number becomes an array index here, so a row outside 0 to 3 is skipped.
    if (difficulty >= 0 && difficulty < 4)
      found->difficulties[difficulty] = {select->Int(2), select->Int(3), select->Int(4)};
  }
  return found;
}

// The inner query takes each song's best difficulty and the outer one adds them up: ceilings of
// 100 and 300 for one song and 200 for another give 300 + 200 = 500. SUM over no rows is NULL,
// which COALESCE turns into 0.
int64_t Store::ModeScoreCeiling() {
  return ReadInt(
      "SELECT COALESCE(SUM(top), 0) FROM (SELECT MAX(score_ceiling) AS top FROM song_limits GROUP BY song) "
      "AS tops");
}

// Works like ModeScoreCeiling but on max_pp, so the difficulty picked for a song may differ
// between the two.
int64_t Store::LargestMaxPPTotal() {
  return ReadInt(
      "SELECT COALESCE(SUM(top), 0) FROM (SELECT MAX(max_pp) AS top FROM song_limits GROUP BY song) AS tops");
}

// `added` is numbered per device, so uploads from one device never push out another's pictures. An
// avatar id that already exists breaks the primary key and throws instead of replacing the
// picture.
void Store::SaveAvatar(std::string_view avatarId, std::string_view deviceId, std::string_view jpeg) {
  const std::string device(deviceId);
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    db_->Run(
        "INSERT INTO avatars(avatar_id, device_id, jpeg, saved_at, added) VALUES($1, $2, $3, $4, "
        "(SELECT COALESCE(MAX(added), 0) + 1 FROM avatars WHERE device_id = $2))",
        {std::string(avatarId), device, SqlBytes{std::string(jpeg)}, Now()});
    // Runs after the insert, so the new picture has the highest number and always stays. With 1, 2
    // and 3 stored, the new one gets 4, and rows up to 4 - 3 = 1 go, leaving 2, 3 and 4.
    db_->Run(
        "DELETE FROM avatars WHERE device_id = $1 AND added <= (SELECT MAX(added) FROM avatars "
        "WHERE device_id = $1) - $2",
        {device, kAvatarsPerDevice});
  });
}

std::optional<std::string> Store::Avatar(std::string_view avatarId) {
  return ReadText("SELECT jpeg FROM avatars WHERE avatar_id = $1", avatarId, true);
}

// The table holds at most one row: the id is fixed at 1 and the schema's CHECK refuses any other,
// so each call replaces the previous list.
void Store::SetBannerList(std::string_view list) {
  Write("INSERT INTO banner_list(id, list) VALUES(1, $1) ON CONFLICT(id) DO UPDATE SET list = $1",
        {std::string(list)});
}

std::optional<std::string> Store::BannerList() {
  std::lock_guard lock(mutex_);
  const auto select = Read("SELECT list FROM banner_list WHERE id = 1");
  if (!select->Next()) return std::nullopt;
  return select->Text(0);
}

// The values are increments, not totals. `excluded` is the row that the insert proposed, so 10
// stored clicks and a reported 2 become 12. Sending the same report twice counts it twice.
void Store::AddBannerCounts(const std::map<std::string, BannerCount>& counts) {
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    for (const auto& [bannerId, count] : counts) {
      db_->Run(
          "INSERT INTO banner_counts(banner_id, clicked, viewed) VALUES($1, $2, $3) "
          "ON CONFLICT(banner_id) DO UPDATE SET clicked = banner_counts.clicked + excluded.clicked, "
          "viewed = banner_counts.viewed + excluded.viewed",
          {bannerId, count.clicked, count.viewed});
    }
  });
}

std::map<std::string, BannerCount> Store::BannerCounts() {
  std::lock_guard lock(mutex_);
  std::map<std::string, BannerCount> counts;
  for (auto select = Read("SELECT banner_id, clicked, viewed FROM banner_counts"); select->Next();)
    counts[select->Text(0)] = {select->Int(1), select->Int(2)};
  return counts;
}

void Store::AddHit(std::string_view name) {
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    // The column is written as hits.count because PostgreSQL rejects a bare `count` here as
    // ambiguous between the stored row and the proposed one.
    db_->Run(
        "INSERT INTO hits(name, count, hit_at) VALUES($1, 1, $2) "
        "ON CONFLICT(name) DO UPDATE SET count = hits.count + 1, hit_at = $2",
        {std::string(name), Now()});
    // A new name on top of 4096 stored ones makes 4097, so `over` is 1 and the name with the
    // oldest hit goes. If the table holds more, the whole surplus goes at once. Names hit in the
    // same second are ordered by name, which keeps the choice predictable.
    const int64_t over = FirstInt(Read("SELECT COUNT(*) FROM hits")) - kHitNames;
    if (over > 0)
      db_->Run("DELETE FROM hits WHERE name IN (SELECT name FROM hits ORDER BY hit_at, name LIMIT $1)",
               {over});
  });
}

int64_t Store::Hits(std::string_view name) {
  return ReadInt("SELECT count FROM hits WHERE name = $1", {std::string(name)});
}

void Store::RecordRequest(const SeenRequest& request) {
  // Shorter text passes through whole. The result is bound as bytes because a cut at a fixed
  // length can split a multi-byte character, and the data need not be valid text in the first
  // place.
  const auto cut = [](const std::string& text) { return SqlBytes{text.substr(0, kLoggedBodyBytes)}; };
  std::lock_guard lock(mutex_);
  InTransaction(*db_, [&] {
    const int64_t id = FirstInt(
        Read("INSERT INTO requests(id, method, path, query, body, received_at, status) "
             "VALUES((SELECT COALESCE(MAX(id), 0) + 1 FROM requests), $1, $2, $3, $4, $5, $6) RETURNING id",
             {request.method, SqlBytes{request.path}, cut(request.query), cut(request.body), Now(),
              int64_t{request.status}}));
    // Ids have no gaps, as each is one above the newest row, which is never deleted. Id 2001
    // removes ids up to 1 and leaves exactly 2000 rows; up to id 2000 the bound is 0 or less and
    // nothing matches.
    db_->Run("DELETE FROM requests WHERE id <= $1", {id - kLoggedRequests});
  });
}

// Returns the log oldest first. The path, query and body are read as bytes, matching how
// RecordRequest stored them.
std::vector<SeenRequest> Store::SeenRequests() {
  std::lock_guard lock(mutex_);
  std::vector<SeenRequest> all;
  for (auto select = Read("SELECT method, path, query, body, status FROM requests ORDER BY id");
       select->Next();)
    all.push_back({select->Text(0), select->Bytes(1), select->Bytes(2), select->Bytes(3),
                   static_cast<int>(select->Int(4))});
  return all;
}

}  // namespace tapline::server

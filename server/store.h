#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/song_limits.h"
#include "server/sql_connection.h"

namespace tapline::server {

// A file the files route serves, as stored.
struct StoredFile {
  std::string name;
  std::string content;
  std::string sha256;  // lower-case hex of the content
  int64_t version = 0;
  int64_t updatedAt = 0;  // seconds since the epoch
};

// How a route answers beyond its normal reply: a record per route, looked up on every request.
struct RouteBehaviour {
  int delayMs = 0;             // wait before answering
  int status = 0;              // 0: the route's own status; else this status with an error body
  bool emptyBody = false;      // the route's status with no body
  int64_t cutAfterBytes = -1;  // >= 0: the full length is announced, the connection closes after this many
};

struct FeedbackRecord {
  std::string deviceId;
  std::string packageId;
  int type = 0;
  std::string email;
  std::string content;
  int64_t receivedAt = 0;
};

struct Subscriber {
  std::string email;
  bool subscribed = false;
};

// A request to a service route as it arrived: its route path, the raw query and the body, and the status
// it was answered with.
struct SeenRequest {
  std::string method;
  std::string path;
  std::string query;
  std::string body;
  int status = 0;
};

// One row of a player's statistics table under a leaderboard key.
struct PlayerInfoRow {
  std::string userKey;
  int64_t value = 0;
  std::string packageId;
};

// The views and clicks the devices reported for one house banner.
struct BannerCount {
  int64_t clicked = 0;
  int64_t viewed = 0;
};

// The server's data on the engine the boards use, SQLite or PostgreSQL, through one SQL text. Several
// processes may open the same database (the server and a test seeding it); every call is one statement or
// one transaction, so each sees the others' writes at once. Every statement binds its values: no outside
// text ever becomes SQL.
class Store {
 public:
  // Takes the connection and makes its tables (adding the columns an older file lacks). Throws
  // std::runtime_error when it cannot.
  explicit Store(std::unique_ptr<SqlConnection> connection);
  // The SQLite file, made when missing.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  void SetRemoteValue(std::string_view key, std::string_view value);
  void ReplaceRemoteValues(const std::map<std::string, std::string>& values);
  std::map<std::string, std::string> RemoteValues();

  // Stores the file; a new or changed content gets the next version and the current time, an unchanged
  // one keeps both. Returns the stored record.
  StoredFile PutFile(std::string_view name, std::string_view content);
  std::optional<StoredFile> File(std::string_view name);

  void SetCallbackReply(std::string_view function, std::string_view reply);
  void ReplaceCallbackReplies(const std::map<std::string, std::string>& replies);
  std::optional<std::string> CallbackReply(std::string_view function);

  void SetRouteBehaviour(std::string_view route, const RouteBehaviour& behaviour);
  void ClearRouteBehaviour(std::string_view route);
  std::optional<RouteBehaviour> Behaviour(std::string_view route);

  // Named settings of the server: its secrets (tokens, callback keys) and plain values (the country).
  void SetSetting(std::string_view name, std::string_view value);
  std::optional<std::string> Setting(std::string_view name);

  int64_t AddFeedback(const FeedbackRecord& feedback);
  std::vector<FeedbackRecord> Feedback();

  std::optional<Subscriber> FindSubscriber(std::string_view deviceId);
  // Sets the address (when given) and the subscription of a device, adding it when new.
  void SaveSubscriber(std::string_view deviceId, std::optional<std::string_view> email, bool subscribed);

  // Adds the row, or raises the value of the row with the same user key; a lower or equal value changes
  // nothing, so a retried post is the same post.
  void UpsertPlayerInfo(std::string_view leaderboardKey, const PlayerInfoRow& row);
  std::vector<PlayerInfoRow> PlayerInfoRows(std::string_view leaderboardKey);

  // The table of what a play of each song can post, replacing the stored one.
  void ReplaceSongLimits(const std::vector<SongLimit>& limits);
  // The song whose id, with "_" as "+", is `postedId`; none for a song the table lacks.
  std::optional<SongLimit> SongLimitOf(std::string_view postedId);
  // The most a game mode's run can score: every song's highest ceiling, summed (a story run may go
  // through every week).
  int64_t ModeScoreCeiling();
  // The sum over every song of its largest max PP: the most a player's total can be.
  int64_t LargestMaxPPTotal();

  // Uploaded avatar images (JPEG bytes) by the id the server gave them; a device keeps its latest
  // kAvatarsPerDevice, an older one is dropped.
  static constexpr int64_t kAvatarsPerDevice = 3;
  void SaveAvatar(std::string_view avatarId, std::string_view deviceId, std::string_view jpeg);
  std::optional<std::string> Avatar(std::string_view avatarId);

  // The house-banner list the banner route answers (a JSON object as text).
  void SetBannerList(std::string_view list);
  std::optional<std::string> BannerList();
  // Adds to a banner's counts in one transaction per call.
  void AddBannerCounts(const std::map<std::string, BannerCount>& counts);
  std::map<std::string, BannerCount> BannerCounts();
  // The hit counter: one more hit on `name`, and the hits so far (0 for a name never hit). It keeps the
  // kHitNames names hit most recently (the game counts a few banners a day under the day's date); the
  // others are dropped.
  static constexpr int64_t kHitNames = 4096;
  void AddHit(std::string_view name);
  int64_t Hits(std::string_view name);

  // The request log keeps the latest kLoggedRequests requests, each body cut to kLoggedBodyBytes.
  static constexpr int64_t kLoggedRequests = 2000;
  static constexpr size_t kLoggedBodyBytes = 16 * 1024;
  void RecordRequest(const SeenRequest& request);
  std::vector<SeenRequest> SeenRequests();

 private:
  void AddMissingColumns();
  // A statement run under the lock the caller holds.
  std::unique_ptr<SqlRows> Read(std::string_view sql, const std::vector<SqlValue>& values = {});
  // One statement; a table emptied and refilled with pairs in one transaction; the first column of the
  // first row (as text, or as `bytes`) for one key, or as an integer (0 for no row). Each takes the lock.
  void Write(std::string_view sql, const std::vector<SqlValue>& values);
  void ReplacePairs(const char* clear, const char* insert, const std::map<std::string, std::string>& pairs);
  std::optional<std::string> ReadText(const char* sql, std::string_view key, bool bytes = false);
  int64_t ReadInt(const char* sql, const std::vector<SqlValue>& values = {});

  std::mutex mutex_;
  std::unique_ptr<SqlConnection> db_;
};

}  // namespace tapline::server

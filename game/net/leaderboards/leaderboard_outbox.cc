/*
 * Stores failed leaderboard posts in one data file, with no list of its own held between calls.
 * Keep, Drop and Pending each load the file anew, and Keep and Drop write it back only when they
 * changed the list.
 */
#include "game/net/leaderboards/leaderboard_outbox.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "game/storage/dat_file_store.h"

namespace tapline {
namespace {

// The value is not compared, which makes kind, board and entry the identity of a waiting post.
bool Same(const OutboxPost& post, std::string_view kind, std::string_view board, std::string_view entry) {
  return post.kind == kind && post.board == board && post.entry == entry;
}

// A value that is no number could never be raised nor answered, so such a post would block its board
// and entry for good.
bool HasFiniteValue(const OutboxPost& post) {
  if (std::isfinite(post.value)) return true;
  engine::Log::Error("A leaderboard post without a finite value is left out: " + post.kind + " " +
                     post.board);
  return false;
}

OutboxPosts Load() {
  if (std::optional<OutboxPosts> posts =
          DatFileStore::Instance().Load<OutboxPosts>(LeaderboardOutbox::kFileName)) {
    // Removes such posts from the loaded list only; the file holds them until the next Save.
    std::erase_if(posts->posts, [](const OutboxPost& post) { return !HasFiniteValue(post); });
    return *posts;
  }
  // Nothing was loaded: either there is no file yet, which is normal, or it cannot be read. Moving
  // the unreadable one aside keeps the next Save from overwriting it.
  const engine::Result<std::filesystem::path> path = DatFileStore::PathOf(LeaderboardOutbox::kFileName);
  std::error_code error;
  if (path && std::filesystem::exists(path.Value(), error)) {
    std::filesystem::path aside = path.Value();
    aside += ".unreadable";
    std::filesystem::rename(path.Value(), aside, error);
    engine::Log::Error("The leaderboard outbox cannot be read; it was moved aside to " +
                       aside.filename().string() + (error ? " (failed: " + error.message() + ")" : ""));
  }
  return {};
}

void Save(const OutboxPosts& posts) {
  if (engine::Status saved = DatFileStore::Instance().Save(posts, LeaderboardOutbox::kFileName); !saved)
    engine::Log::Error("The leaderboard outbox was not saved: " + saved.ErrorMessage());
}

}  // namespace

void OutboxPost::Describe(engine::RecordBuilder<OutboxPost>& r) {
  r.Field("kind", &OutboxPost::kind)
      .Field("board", &OutboxPost::board)
      .Field("entry", &OutboxPost::entry)
      .Field("value", &OutboxPost::value)
      .Field("request", &OutboxPost::request)
      .Field("markMode", &OutboxPost::markMode)
      .Field("markKey", &OutboxPost::markKey);
}

void OutboxPosts::Describe(engine::RecordBuilder<OutboxPosts>& r) {
  r.Field("posts", &OutboxPosts::posts);
}

void LeaderboardOutbox::Keep(const OutboxPost& post) {
  if (!HasFiniteValue(post)) return;
  OutboxPosts stored = Load();
  const auto found = std::find_if(stored.posts.begin(), stored.posts.end(), [&](const OutboxPost& p) {
    return Same(p, post.kind, post.board, post.entry);
  });
  // A higher value takes over the old post's place in the order and brings its own request and
  // mark. With 700 waiting, 900 replaces it, while 700 or 600 returns without a write.
  if (found == stored.posts.end())
    stored.posts.push_back(post);
  else if (found->value < post.value)
    *found = post;
  else
    return;
  Save(stored);
}

void LeaderboardOutbox::Drop(std::string_view kind, std::string_view board, std::string_view entry,
                             float value) {
  OutboxPosts stored = Load();
  const size_t before = stored.posts.size();
  // A waiting post above the given value stays: after 700 is answered, a waiting 900 must still go
  // out.
  std::erase_if(stored.posts,
                [&](const OutboxPost& p) { return Same(p, kind, board, entry) && p.value <= value; });
  if (stored.posts.size() != before) Save(stored);
}

std::vector<OutboxPost> LeaderboardOutbox::Pending() {
  return Load().posts;
}

}  // namespace tapline

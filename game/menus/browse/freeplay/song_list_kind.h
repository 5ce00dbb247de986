#pragma once

namespace tapline {

// The kind of a song list and of the tab that opens it. Kept as plain integers: the tab strips add kinds of
// their own, and a kind outside the list gives an empty list.
struct SongListKind {
  static constexpr int ALL_SONGS = 1;
  static constexpr int FAVOURITE_SONGS = 2;
  static constexpr int SEARCH_SONGS = 3;
  static constexpr int YOUTUBE_SONGS = 4;
  static constexpr int NEWS_SONGS = 5;
  static constexpr int WEEK_SONGS = 6;
  static constexpr int MOD_SONGS = 7;
};

}  // namespace tapline

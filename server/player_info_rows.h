#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/request_parsing.h"
#include "server/store.h"

namespace tapline::server {

// A statistics row post read whole (ParsePlayerInfoPost) and checked against the songs the store knows, or
// why not: 400 for a body of the wrong shape, 422 for a row no play can give. The user key is
// "<kind>_<song>": "TotalPP_" (at most the sum of every song's largest max PP), "MaxPPOfSong_<song>" (at most
// that song's largest max PP + 1, its rounding up) or "FavoriteSong_<song>" (a play count); kinds ignore
// case, the song is everything after the first "_". The reason never quotes the input.
Parsed<PlayerInfoPost> ReadPlayerInfoPost(std::string_view body, Store& limits);

}  // namespace tapline::server

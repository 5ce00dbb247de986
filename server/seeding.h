#pragma once

#include <filesystem>

#include "server/store.h"

namespace tapline::server {

// Loads a seed folder into the store:
//   remote_config.json    {"KEY": "text", ...}   replaces every remote value
//   callback_replies.json {"function": reply}     replaces every callback reply (a text reply is stored as
//                                                 it stands, any other JSON as its compact text)
//   route_behaviour.json  {"/route": {"delayMs", "status", "emptyBody", "cutAfterBytes"}}, optional
//   service.json          {"callbackCredential": name, "countryCode": code}, optional
//   song_limits.json      what tools/make_song_limits writes, optional: replaces the songs the boards and
//                                                 statistics rows may name
//   files/                every plain file, stored (a changed one gets a new version and update time)
// Throws std::runtime_error naming the file and the fault; a fault leaves the store as it was for that part.
void Seed(Store& store, const std::filesystem::path& folder);

// Makes the secrets the store lacks: the four service tokens (UUID form), the callback api key (12
// letters and digits), credential name and secret (32 letters and digits). Existing ones stay, so a game
// pointed at an earlier run keeps working after a re-seed.
void EnsureSecrets(Store& store);

}  // namespace tapline::server

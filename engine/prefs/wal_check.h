#pragma once

#include <filesystem>
#include <string>

#include "engine/core/result.h"

namespace engine {

// Whether the write-ahead log "<database>-wal" was written on this very database, judged from both files'
// headers before SQLite opens them: SQLite replays any log whose frames check out against the log's own
// header and salts, whatever database it came from.
//
// A log belongs when its first commit carries page 1 (the preference store writes page 1 in every
// commit) with the database file's page size and identity (the header's user version, random per file; 0,
// in a file from before identities, matches any), and the file's change counter lies between one below
// that page's (nothing copied back yet) and the log's last page 1's (a checkpoint cut short). A log SQLite
// would not replay (a bad header, no commit) belongs trivially: SQLite resets it. A committed log beside a
// missing or empty database belongs to nothing.
struct WalCheck {
  bool belongs = true;
  std::string reason;  // why not, for the log

  // Fails only when a file cannot be read.
  static Result<WalCheck> Of(const std::filesystem::path& database);
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/result.h"

namespace tapline {

// The one way the game joins outside text (ids, names and relative addresses from downloads, servers,
// preferences or restored backups) into a file path. The text joins under a fixed root only when it has no
// NUL, no backslash, no absolute start and no "." or ".." segment, and when the joined path, with links
// resolved, still lies under the root; anything else is an error and no path. The path returned is the
// checked one, links resolved. Links swapped in later are the writer's to refuse: write such paths with
// the data folder as root (Files::WriteAllBytes), which follows no link below it.
class PathGuard {
 public:
  // `root` / `relative` + `suffix`. `suffix` is the caller's own fixed text (an extension such as ".dat"),
  // appended after the checks of `relative`, so an empty `relative` is allowed when a suffix follows.
  static engine::Result<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                                       std::string_view relative,
                                                       std::string_view suffix = {});
};

}  // namespace tapline

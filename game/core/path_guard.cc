#include "game/core/path_guard.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/io/files.h"
#include "engine/text/strings.h"

namespace tapline {
namespace {

engine::Error Refused(std::string_view relative, std::string_view why) {
  std::string shown(relative);
  std::replace(shown.begin(), shown.end(), '\0', '?');
  return engine::Error{"refused path " + engine::Strings::QuoteForMessage(shown) + ": " + std::string(why)};
}

bool HasParentSegment(std::string_view relative) {
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    if (relative.substr(start, end - start) == "..") return true;
    if (end == relative.size()) return false;
    start = end + 1;
  }
}

// The path with links resolved as far as it exists, made absolute and normal.
std::filesystem::path Settled(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path settled = std::filesystem::weakly_canonical(path, error);
  if (error) settled = std::filesystem::absolute(path, error).lexically_normal();
  return settled;
}

bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto pathPart = path.begin();
  for (auto rootPart = root.begin(); rootPart != root.end(); ++rootPart, ++pathPart) {
    // A root given with a trailing separator ends in an empty part.
    if (rootPart->empty() && std::next(rootPart) == root.end()) break;
    if (pathPart == path.end() || *pathPart != *rootPart) return false;
  }
  return pathPart != path.end();
}

}  // namespace

engine::Result<std::filesystem::path> PathGuard::Resolve(const std::filesystem::path& root,
                                                         std::string_view relative, std::string_view suffix) {
  if (relative.find('\0') != std::string_view::npos) return Refused(relative, "contains NUL");
  if (relative.find('\\') != std::string_view::npos) return Refused(relative, "contains a backslash");
  if (!relative.empty() && relative.front() == '/') return Refused(relative, "absolute");
  if (HasParentSegment(relative)) return Refused(relative, "leaves its folder");

  std::string joined(relative);
  joined.append(suffix);
  engine::Result<std::filesystem::path> resolved = engine::Files::ResolveUnder(root, joined);
  if (!resolved) return resolved;
  // The path handed on is the one checked: with links resolved, a link inside the root cannot be swapped
  // afterwards to lead the caller elsewhere.
  std::filesystem::path settled = Settled(resolved.Value());
  if (!IsUnder(settled, Settled(root))) return Refused(relative, "leads out of its folder");
  return settled;
}

}  // namespace tapline

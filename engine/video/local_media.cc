/*
 * Turns a path or a file: URL into a filesystem path, and reads a file into memory under a byte
 * cap. LocalMediaPath only parses text and touches no file; ReadLocalMedia does the opening, the
 * size checks and the waiting. Both hand failures back as Error values.
 */
#include "engine/video/local_media.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/io/file_descriptor.h"
#include "engine/net/url.h"
#include "engine/text/ascii.h"

namespace engine {

namespace {

// The longest single wait for data, and so about how long a set cancel flag can go unnoticed while
// nothing arrives.
constexpr int kPollMilliseconds = 20;

bool IsSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme before the first ':', lowercased; empty when the text does not start with one.
std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    // One character that does not fit means there is no scheme: "a/b:c" has a '/' before its colon
    // and stays a plain path.
    if (!IsSchemeChar(url[i], i == 0)) return {};
    scheme += static_cast<char>(url[i] >= 'A' && url[i] <= 'Z' ? url[i] - 'A' + 'a' : url[i]);
  }
  return scheme;
}

Result<std::string> DecodePercents(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text, and the second is looked up only once the first is
    // valid. For "%2F" high is 2 and low is 15, which gives 2 * 16 + 15 = 47, a '/'; the loop then
    // skips the two digits.
    const int high = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
    if (low < 0) return Error{"a file URL holds a broken % escape"};
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // System file calls take NUL-terminated strings, so a decoded "%00" would cut the path short
  // there.
  if (out.find('\0') != std::string::npos) return Error{"a file URL holds a NUL byte"};
  return out;
}

// The error number comes in by value, so building the message cannot change it the way it could
// change errno.
Error Failure(const std::filesystem::path& path, const char* what, int error) {
  return Error{std::string(what) + " " + path.string() + ": " +
               std::error_code(error, std::generic_category()).message()};
}

}  // namespace

Result<std::filesystem::path> LocalMediaPath(std::string_view url) {
  if (url.empty()) return Error{"no URL was given"};
  const std::string scheme = SchemeOf(url);
  // A plain path is taken as it stands: '%', '?' and '#' are ordinary characters in it.
  if (scheme.empty()) return std::filesystem::path(url);
  if (scheme != "file") return Error{Url::ForLog(url) + " is not a local file"};
  std::string_view rest = url.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return Error{Url::ForLog(url) + " is not a local file"};
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  if (!rest.starts_with('/')) return Error{"a file URL needs an absolute path"};
  // Neither a query nor a fragment names a file.
  rest = rest.substr(0, rest.find_first_of("?#"));
  // Decoding comes after the cut, so an escaped "%3F" becomes a '?' in the file name instead of
  // starting a query.
  auto path = DecodePercents(rest);
  if (!path) return Error{path.ErrorMessage()};
  return std::filesystem::path(path.Value());
}

Result<std::vector<uint8_t>> ReadLocalMedia(const std::filesystem::path& path, size_t maxBytes,
                                            const std::atomic<bool>* cancel) {
  // Non-blocking, so that opening a pipe without a writer returns and reads wait in polls.
  auto opened = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK);
  if (!opened) return Error{opened.ErrorMessage()};
  const int fd = opened->Get();
  struct stat info {};
  if (::fstat(fd, &info) != 0) return Failure(path, "cannot read", errno);
  if (S_ISDIR(info.st_mode)) return Failure(path, "cannot read", EISDIR);
  // A regular file over the cap is refused before any of it is read. For other kinds the size says
  // nothing useful, so the loop below counts their bytes.
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxBytes)
    return Error{path.filename().string() + " has " + std::to_string(info.st_size) +
                 " bytes, more than the " + std::to_string(maxBytes) + " allowed"};
  std::vector<uint8_t> bytes;
  if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
  uint8_t chunk[64 * 1024];
  for (;;) {
    if (cancel && cancel->load(std::memory_order_relaxed))
      return Error{"the read of " + path.string() + " was called off"};
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return bytes;
    if (n > 0) {
      // Checked again here because a file can grow after fstat. Exactly maxBytes still passes.
      if (bytes.size() + static_cast<size_t>(n) > maxBytes)
        return Error{path.filename().string() + " has more than the " + std::to_string(maxBytes) +
                     " bytes allowed"};
      bytes.insert(bytes.end(), chunk, chunk + n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Failure(path, "cannot read", errno);
    // No data yet: sleep until some comes or the time is up. The result of the poll does not
    // matter, since the loop looks at cancel and reads again either way.
    pollfd wait{fd, POLLIN, 0};
    ::poll(&wait, 1, kPollMilliseconds);
  }
}

}  // namespace engine

/*
 * Reads, writes, lists and deletes whole files, and works out paths and names from text alone.
 * Writes, appends, folder creation and the deletion of single files take a root and reach the
 * target through folders opened below it, while reads, listings and DeleteDirectory use the path
 * as given. The text readers build on one another: ReadAllLines splits what ReadAllText decodes
 * from ReadAllBytes. The async forms wrap the same blocking calls in an AsyncFileOperation, and no
 * state is kept between calls.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/io/atomic_write.h"
#include "engine/io/file_descriptor.h"
#include "engine/io/text_encoding.h"

namespace engine {

namespace {

Error Failure(const char* action, const std::filesystem::path& path, const std::error_code& error) {
  return Error{std::string(action) + " " + path.string() + ": " + error.message()};
}

// Only a view: the text must outlive the use of the bytes.
std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// '*' matches any run, '?' one character. Iterative, with one backtrack point: linear for such patterns.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first takes nothing; its place and the name's are kept so that a later mismatch
      // can come back here.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the last star take one more character and tries again. With "*.txt" and "a.b.txt",
      // the first dot matches but 'b' is not 't', so the star grows until it holds "a.b" and the
      // rest fits.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The file is unlinked inside its folder opened without links (a missing folder
// means the file is gone too).
Status DeleteBelow(const std::filesystem::path& root, const std::filesystem::path& path) {
  // Called as an argument of Failure, so errno is read before the building of the message can
  // change it.
  auto systemError = [] { return std::error_code(errno, std::generic_category()); };
  Result<FileDescriptor> folder = FileDescriptor::OpenFolderBelow(root, path.parent_path(), false);
  if (!folder) {
    std::error_code error;
    // Only a folder known to be missing counts as success; when the check itself fails, the error
    // from opening is reported.
    if (!std::filesystem::exists(path.parent_path(), error) && !error) return OkStatus();
    return Error{"cannot delete " + path.string() + ": " + folder.ErrorMessage()};
  }
  const std::string name = path.filename().string();
  struct stat info {};
  // A link is looked at itself, not its target, and the unlink below likewise removes just the
  // link.
  if (::fstatat(folder.Value().Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? OkStatus() : Failure("cannot delete", path, systemError());
  if (S_ISDIR(info.st_mode))
    return Failure("cannot delete", path, std::make_error_code(std::errc::is_a_directory));
  // ENOENT here means someone else removed the file after the check above, which is the result
  // asked for.
  if (::unlinkat(folder.Value().Get(), name.c_str(), 0) != 0 && errno != ENOENT)
    return Failure("cannot delete", path, systemError());
  return OkStatus();
}

}  // namespace

Result<std::vector<uint8_t>> Files::ReadAllBytes(const std::filesystem::path& path) {
  // Without blocking, so that a pipe put in a file's place is refused rather than waited on.
  auto file = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK);
  if (!file) return Error{file.ErrorMessage()};
  return file.Value().ReadToEnd();
}

Result<std::string> Files::ReadAllText(const std::filesystem::path& path) {
  auto bytes = ReadAllBytes(path);
  if (!bytes) return Error{bytes.ErrorMessage()};
  return DecodeText(bytes.Value());
}

// "\n", "\r" and "\r\n" each end a line. An end at the very end of the text adds no empty last
// line, and an empty file gives no lines.
Result<std::vector<std::string>> Files::ReadAllLines(const std::filesystem::path& path) {
  auto text = ReadAllText(path);
  if (!text) return Error{text.ErrorMessage()};
  std::vector<std::string> lines;
  const std::string& all = text.Value();
  size_t start = 0;
  while (start < all.size()) {
    const size_t end = all.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(all.substr(start));
      break;
    }
    lines.push_back(all.substr(start, end - start));
    // Steps over "\r\n" as one end: "a\r\n\nb" goes from 0 to 3, then to 4, and gives "a", "" and
    // "b".
    start = end + (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

Status Files::WriteAllText(const std::filesystem::path& path, std::string_view text,
                           const std::filesystem::path& root) {
  return AtomicWrite(path, AsBytes(text), root);
}

Status Files::WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                            const std::filesystem::path& root) {
  return AtomicWrite(path, bytes, root);
}

// Creates the file when missing but not its folder, which must exist. Unlike the whole-file writes
// this adds in place, with no temporary file and no sync.
Status Files::AppendLine(const std::filesystem::path& path, std::string_view line,
                         const std::filesystem::path& root) {
  Result<FileDescriptor> folder = FileDescriptor::OpenFolderBelow(root, path.parent_path(), false);
  if (!folder) return Error{"cannot append to " + path.string() + ": " + folder.ErrorMessage()};
  int fd;
  do {
    // O_APPEND puts each write at the file's current end, whoever wrote last; O_NOFOLLOW makes a
    // link in the file's place an error.
    fd = ::openat(folder.Value().Get(), path.filename().c_str(),
                  O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Failure("cannot append to", path, std::error_code(errno, std::generic_category()));
  FileDescriptor file(fd, path);
  // One write call, so that the line lands whole even when another writer appends too.
  std::string withEnd(line);
  withEnd += '\n';
  if (Status s = file.WriteAll(AsBytes(withEnd)); !s) return s;
  return file.Close();
}

// The operation holds its own copy of the path, so the caller's may go away before the read runs.
std::shared_ptr<AsyncFileOperation> Files::ReadAllBytesAsync(std::filesystem::path path) {
  return std::make_shared<AsyncFileOperation>([path = std::move(path)] { return ReadAllBytes(path); });
}

std::shared_ptr<AsyncFileOperation> Files::WriteAllBytesAsync(std::filesystem::path path,
                                                              std::vector<uint8_t> bytes,
                                                              std::filesystem::path root) {
  return std::make_shared<AsyncFileOperation>([path = std::move(path), bytes = std::move(bytes),
                                               root = std::move(root)]() -> Result<std::vector<uint8_t>> {
    Status written = WriteAllBytes(path, bytes, root);
    if (!written) return Error{written.ErrorMessage()};
    // A write has no bytes to give back, so success is an empty vector in the result type shared
    // with reads.
    return std::vector<uint8_t>{};
  });
}

// True for regular files alone, after following links. A failed check also gives false, so false
// does not prove that the name is free.
bool Files::Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

Status Files::Delete(const std::filesystem::path& path, const std::filesystem::path& root) {
  return DeleteBelow(root, path);
}

bool Files::DirectoryExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Makes each missing folder from the root down, and succeeds when they are there already. The last
// descriptor is closed on return.
Status Files::CreateDirectories(const std::filesystem::path& path, const std::filesystem::path& root) {
  Result<FileDescriptor> folder = FileDescriptor::OpenFolderBelow(root, path, true);
  if (!folder) return Error{folder.ErrorMessage()};
  return OkStatus();
}

// Removes the folder with all it holds. It takes no root to stay inside, so the caller must be
// sure of the path; only an empty path and a bare root such as "/" are refused here.
Status Files::DeleteDirectory(const std::filesystem::path& path) {
  if (path.empty() || path.relative_path().empty()) {
    return Error{"refusing to delete folder '" + path.string() + "'"};
  }
  std::error_code error;
  // Does not follow a link, so a link to a folder is reported as not a directory and its target
  // stays untouched.
  const auto status = std::filesystem::symlink_status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return OkStatus();
  if (status.type() != std::filesystem::file_type::directory) {
    return Failure("cannot delete folder", path, std::make_error_code(std::errc::not_a_directory));
  }
  std::filesystem::remove_all(path, error);
  if (error) return Failure("cannot delete folder", path, error);
  return OkStatus();
}

Result<std::vector<std::string>> Files::ListFiles(const std::filesystem::path& folder,
                                                  std::string_view pattern) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return Failure("cannot list", folder, error);
  std::vector<std::string> names;
  // A failed increment turns the iterator into the end one and leaves the loop at once, so the
  // check after the loop is what catches it.
  for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) return Failure("cannot list", folder, error);
    std::error_code typeError;
    // Folders and entries whose type cannot be read, such as a dangling link, are passed over
    // without failing the listing.
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  if (error) return Failure("cannot list", folder, error);
  // The system lists entries in no set order; sorting by bytes makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

// An absolute second path replaces the first: "/a" with "/b" gives "/b".
std::string Files::Combine(const std::filesystem::path& first, const std::filesystem::path& second) {
  return (first / second).string();
}

std::string Files::DirectoryName(const std::filesystem::path& path) {
  return path.parent_path().string();
}

// A bare "save.dat" has an empty parent, which cannot be opened as a folder; "." can.
std::filesystem::path Files::FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::string Files::FileName(const std::filesystem::path& path) {
  return path.filename().string();
}

// Only the last extension goes: "a.tar.gz" gives "a.tar", while Extension gives ".gz" with its
// dot.
std::string Files::FileNameWithoutExtension(const std::filesystem::path& path) {
  return path.stem().string();
}

std::string Files::Extension(const std::filesystem::path& path) {
  return path.extension().string();
}

// Joins a relative name to the root by its text alone, without touching the disk, so links are not
// noticed here. A doubtful name is refused, not tidied up.
Result<std::filesystem::path> Files::ResolveUnder(const std::filesystem::path& root,
                                                  std::string_view relative) {
  auto reject = [&](const char* why) {
    std::string shown(relative);
    std::replace(shown.begin(), shown.end(), '\0', '?');
    return Error{"unsafe relative path '" + shown + "': " + why};
  };
  if (relative.empty()) return reject("empty");
  if (relative.find('\0') != std::string_view::npos) return reject("contains NUL");
  if (relative.find('\\') != std::string_view::npos) return reject("contains a backslash");
  if (relative.front() == '/') return reject("absolute");
  // "C:x" is relative on POSIX but names a drive elsewhere; no built-in name starts like that.
  if (relative.size() >= 2 && std::isalpha(static_cast<unsigned char>(relative[0])) && relative[1] == ':')
    return reject("drive letter");
  std::filesystem::path resolved = root;
  size_t start = 0;
  for (;;) {
    // Without another slash the segment runs to the end. A trailing slash leaves an empty last
    // segment, so "maps/" is refused just as "a//b" is.
    const size_t end = std::min(relative.find('/', start), relative.size());
    const std::string_view segment = relative.substr(start, end - start);
    if (segment.empty()) return reject("empty segment");
    if (segment == "." || segment == "..") return reject("dot segment");
    resolved /= std::filesystem::path(segment);
    if (end == relative.size()) return resolved;
    start = end + 1;
  }
}

// Names a cached file by a hash of the whole url, query and fragment included, plus its extension
// when that is plain. The same url gives the same name on every run, so changing the hash or the
// format makes files stored under the old names unfindable.
std::string Files::CacheFileName(std::string_view url) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : url) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  // Sixteen hex digits, padded with zeros, and the terminator.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  std::string name(hex);

  std::string_view path = url.substr(0, url.find_first_of("?#"));
  if (const size_t scheme = path.find("://"); scheme != std::string_view::npos) {
    const size_t pathStart = path.find('/', scheme + 3);
    path = pathStart == std::string_view::npos ? std::string_view{} : path.substr(pathStart);
  }
  // Without a slash rfind gives npos, and adding 1 wraps to 0, which keeps the whole path.
  const std::string_view last = path.substr(path.rfind('/') + 1);
  const size_t dot = last.rfind('.');
  if (dot == std::string_view::npos) return name;
  const std::string_view extension = last.substr(dot + 1);
  // The extension comes from the url, so only one to five ASCII letters or digits may enter the
  // file name; otherwise the hash stands alone.
  const bool safe = !extension.empty() && extension.size() <= 5 &&
                    std::all_of(extension.begin(), extension.end(), [](char c) {
                      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                    });
  if (!safe) return name;
  name += '.';
  // Lowercased without the locale: "/a/b.PNG?x=1" ends in ".png".
  for (char c : extension) name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return name;
}

}  // namespace engine

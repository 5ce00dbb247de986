/*
 * Opens a zip archive from memory, vets its entries once, then serves whole entries by name. Open
 * checks the byte count and runs Load, which hands the buffer to libzip, scans the raw directory
 * for NUL bytes, and tests names, sizes, encryption and compression before recording an entry.
 * Contains, Size and Read go through the table Load filled, so only recorded entries can be
 * reached. libzip reads from the archive's own buffer, so that buffer has to outlive the libzip
 * handle.
 */
#include "engine/bundle/bundle_archive.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/bundle/zip_library.h"

namespace engine {

namespace {

using bundle_detail::Zip;

constexpr uint64_t kRatioFloorBytes = 1024 * 1024;

// Zip fields are little-endian and may sit at odd offsets, so they are put together byte by byte:
// 0x50, 0x4b gives 0x4b50. Nothing is bounds-checked here; the bytes read must lie inside `b`.
uint32_t Le16(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8);
}
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}
uint64_t Le64(std::span<const uint8_t> b, size_t at) {
  return Le32(b, at) | (uint64_t{Le32(b, at + 4)} << 32);
}

// libzip hands names out as C strings with NUL bytes replaced, so NUL is looked for in the central
// directory's raw names. Anything this walk cannot follow has already been refused by libzip, or is.
Status CheckRawNames(std::span<const uint8_t> b) {
  constexpr size_t kEndSize = 22;
  constexpr uint32_t kEndSignature = 0x06054b50, kEnd64Signature = 0x06064b50, kLocatorSignature = 0x07064b50,
                     kEntrySignature = 0x02014b50;
  const Error unreadable{"bundle: the archive's directory cannot be read"};
  if (b.size() < kEndSize) return unreadable;
  size_t end = b.size() - kEndSize;
  // The end record closes with a comment whose length is a 16-bit field, so the record starts at
  // most 65535 bytes before the last place it could fit. For 70000 bytes the search runs from
  // 69978 down to 4443.
  const size_t lowest = end > 0xFFFF ? end - 0xFFFF : 0;
  // The signature bytes can also occur inside the comment, so a match counts only if the comment
  // length it states fits in the file. With a 10-byte comment the record is found after ten steps
  // back.
  while (Le32(b, end) != kEndSignature || end + kEndSize + Le16(b, end + 20) > b.size()) {
    if (end == lowest) return unreadable;
    --end;
  }
  uint64_t directorySize = Le32(b, end + 12);
  size_t record = end;
  // All-ones fields mean that the real values are in the ZIP64 end record. Its position comes from
  // a 20-byte locator directly before the ordinary end record, and the directory then ends at the
  // ZIP64 record instead.
  if (directorySize == 0xFFFFFFFF || Le32(b, end + 16) == 0xFFFFFFFF || Le16(b, end + 10) == 0xFFFF) {
    if (end < 20 || Le32(b, end - 20) != kLocatorSignature) return unreadable;
    const uint64_t end64 = Le64(b, end - 20 + 8);
    if (end64 + 56 > b.size() || Le32(b, end64) != kEnd64Signature) return unreadable;
    directorySize = Le64(b, end64 + 40);
    record = end64;
  }
  // The subtraction below is unsigned and would wrap for a size larger than the space before the
  // record.
  if (directorySize > record) return unreadable;
  // The directory is taken to end right where the record starts: a record at 500 and a size of 120
  // start the walk at 380.
  for (size_t p = record - directorySize; p < record;) {
    if (p + 46 > record || Le32(b, p) != kEntrySignature) return unreadable;
    const size_t nameLength = Le16(b, p + 28);
    // A directory entry is 46 fixed bytes followed by the name, the extra field and the comment.
    // An 8-byte name with neither of the others puts the next entry at p + 54.
    const size_t next = p + 46 + nameLength + Le16(b, p + 30) + Le16(b, p + 32);
    if (next > record) return unreadable;
    if (std::memchr(b.data() + p + 46, 0, nameLength)) return Error{"bundle: an entry name holds a NUL byte"};
    p = next;
  }
  return OkStatus();
}

// Copies the text before error_fini, which frees the string libzip keeps in the error. The error
// is finished afterwards, so call this once per failure.
std::string ZipMessage(zip_error_t* error) {
  std::string message = Zip()->error_strerror(error);
  Zip()->error_fini(error);
  return message;
}

}  // namespace

bool BundleArchive::IsSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  // Only one trailing slash is dropped: "charts/" passes as "charts", while "charts//" leaves an
  // empty last segment and is refused.
  if (name.back() == '/') name.remove_suffix(1);
  for (size_t start = 0;;) {
    const size_t slash = name.find('/', start);
    // For the last segment `slash` is npos; the length is then larger than what remains, and
    // substr cuts it to the end of the name.
    const std::string_view segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

BundleArchive::BundleArchive(std::vector<uint8_t> bytes, const BundleLimits& limits)
    : bytes_(std::move(bytes)), limits_(limits) {}

BundleArchive::~BundleArchive() {
  // The destructor body runs before the members are destroyed, so libzip lets go of the buffer
  // while bytes_ still exists. Discard also frees the source, which the handle took over on
  // opening.
  if (zip_) Zip()->discard(zip_);
}

Result<std::unique_ptr<BundleArchive>> BundleArchive::Open(std::vector<uint8_t> bytes,
                                                           const BundleLimits& limits) {
  if (bytes.size() > limits.maxFileBytes)
    return Error{"bundle: the archive has " + std::to_string(bytes.size()) + " bytes, more than the " +
                 std::to_string(limits.maxFileBytes) + " allowed"};
  std::unique_ptr<BundleArchive> archive(new BundleArchive(std::move(bytes), limits));
  // A failed Load destroys the half-filled archive here, so callers only get one whose entries all
  // passed.
  if (Status loaded = archive->Load(); !loaded) return Error{loaded.ErrorMessage()};
  return archive;
}

Status BundleArchive::Load() {
  // libzip reads no bytes as an archive without entries.
  if (bytes_.empty()) return Error{"bundle: not a readable zip archive (no data)"};
  if (!Zip()) return Error{"bundle: no archive can be read (libzip is missing)"};
  zip_error_t error;
  Zip()->error_init(&error);
  // The 0 tells libzip not to free the buffer; bytes_ stays its owner.
  zip_source_t* source = Zip()->source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (!source) return Error{"bundle: " + ZipMessage(&error)};
  zip_ = Zip()->open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip_) {
    // libzip takes over the source only when the open succeeds, so after a failure it must be
    // freed here.
    Zip()->source_free(source);
    return Error{"bundle: not a readable zip archive (" + ZipMessage(&error) + ")"};
  }
  Zip()->error_fini(&error);
  if (Status raw = CheckRawNames(bytes_); !raw) return raw;

  const zip_int64_t count = Zip()->get_num_entries(zip_, 0);
  // The cap counts folder entries too, although they are not listed later. Exactly maxEntries
  // passes.
  if (count < 0 || static_cast<uint64_t>(count) > limits_.maxEntries)
    return Error{"bundle: the archive has " + std::to_string(count) + " entries, more than the " +
                 std::to_string(limits_.maxEntries) + " allowed"};
  uint64_t total = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (Zip()->stat_index(zip_, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
      return Error{"bundle: entry " + std::to_string(i) + " cannot be read"};
    const std::string name = stat.name;
    if (!IsSafeEntryName(name)) return Error{"bundle: refused the entry name '" + name + "'"};
    // back() needs a non-empty name, which the check above guarantees.
    if (name.back() == '/') continue;
    const zip_uint64_t wanted =
        ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // libzip marks in `valid` which fields it filled in; the checks below may read these four only
    // if all their bits are set.
    if ((stat.valid & wanted) != wanted) return Error{"bundle: entry '" + name + "' has no sizes"};
    if (stat.encryption_method != ZIP_EM_NONE) return Error{"bundle: entry '" + name + "' is encrypted"};
    if (!Zip()->compression_method_supported(stat.comp_method, 0))
      return Error{"bundle: entry '" + name + "' uses an unsupported compression"};
    if (stat.size > limits_.maxEntryBytes)
      return Error{"bundle: entry '" + name + "' unpacks to " + std::to_string(stat.size) +
                   " bytes, more than the " + std::to_string(limits_.maxEntryBytes) + " allowed"};
    // Adding after the per-entry cap keeps the sum far from overflow: with the default limits,
    // 4096 entries of 64 MiB come to 2^38 bytes.
    total += stat.size;
    if (total > limits_.maxTotalBytes)
      return Error{"bundle: the entries unpack to more than the " + std::to_string(limits_.maxTotalBytes) +
                   " bytes allowed"};
    // At a ratio of 200, an entry of 2 MiB (2097152 bytes) needs at least 10486 compressed bytes;
    // 10485 allow only 2097000 and are refused.
    if (stat.size > kRatioFloorBytes &&
        static_cast<double>(stat.size) >
            limits_.maxCompressionRatio * static_cast<double>(std::max<uint64_t>(stat.comp_size, 1)))
      return Error{"bundle: entry '" + name + "' is compressed suspiciously well"};
    // The archive index is kept so that Read opens exactly the entry that was checked. The name
    // joins names_ only after this insert, which keeps the list and the table in step.
    if (!entries_.emplace(name, Entry{static_cast<uint64_t>(i), stat.size}).second)
      return Error{"bundle: the entry name '" + name + "' appears twice"};
    names_.push_back(name);
  }
  return OkStatus();
}

bool BundleArchive::Contains(std::string_view name) const {
  return entries_.contains(std::string(name));
}

std::optional<uint64_t> BundleArchive::Size(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return std::nullopt;
  return it->second.size;
}

Result<std::vector<uint8_t>> BundleArchive::Read(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  if (it == entries_.end()) return Error{"bundle: no entry '" + std::string(name) + "'"};
  zip_file_t* file = Zip()->fopen_index(zip_, it->second.index, 0);
  if (!file) return Error{"bundle: entry '" + std::string(name) + "': " + Zip()->strerror(zip_)};
  // The declared size is used for the allocation; Load has already held it to maxEntryBytes.
  std::vector<uint8_t> bytes(it->second.size);
  size_t filled = 0;
  std::string failure;
  for (;;) {
    // One byte of room past the declared size finds entries that hold more than they claim; reading
    // on to the end makes libzip check the CRC.
    uint8_t extra = 0;
    // For a declared size of 5, reads fill the five bytes, then ask for one more: 0 ends the loop,
    // 1 means the entry is too long. An empty entry starts with the extra byte.
    uint8_t* into = filled < bytes.size() ? bytes.data() + filled : &extra;
    const zip_uint64_t room = filled < bytes.size() ? bytes.size() - filled : 1;
    const zip_int64_t got = Zip()->fread(file, into, room);
    if (got < 0) {
      failure = std::string("cannot be read: ") + Zip()->file_strerror(file);
      break;
    }
    if (got == 0) break;
    if (into == &extra) {
      failure = "holds more than its declared size";
      break;
    }
    // A read may return less than asked for, so the next one goes on from here.
    filled += static_cast<size_t>(got);
  }
  // Closing comes after the failure text was copied, because that text belongs to the open file.
  Zip()->fclose(file);
  if (failure.empty() && filled != bytes.size()) failure = "holds less than its declared size";
  if (!failure.empty()) return Error{"bundle: entry '" + std::string(name) + "' " + failure};
  return bytes;
}

}  // namespace engine

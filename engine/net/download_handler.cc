/*
 * Collects a response body in chunks, enforces a size cap and SHA-256 digests, then lets a
 * subclass produce the result. Begin and Expect prepare for the body, Append passes each chunk to
 * Receive and then counts and hashes it, and Settle is called until it returns a value. Joining
 * blocks and committing a file run on async tasks, whose futures are tested without blocking. The
 * joining task works on the handler's own members, so Restart and the destructor wait for it.
 */
#include "engine/net/download_handler.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/text_encoding.h"

namespace engine {

namespace {

// A zero wait only asks for the state. A deferred task would never report ready, so the tasks here
// are started with std::launch::async.
template <class T>
bool Ready(const std::future<T>& future) {
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Returns empty text for a character outside the alphabet, for data after padding, and for
// anything that does not decode to the 32 bytes of a SHA-256.
std::string Base64ToHex(std::string_view text) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  int bits = 0;
  size_t padding = 0;
  for (const char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    const size_t index = kAlphabet.find(c);
    if (index == std::string_view::npos || padding > 0) return {};
    buffer = (buffer << 6) | static_cast<uint32_t>(index);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // For "TW" the buffer holds 19 << 6 | 22 = 1238 in 12 bits; shifting out the 4 spare bits
      // gives 77, the first byte. The cast drops bits already used.
      bytes.push_back(static_cast<uint8_t>(buffer >> bits));
    }
  }
  if (bytes.size() != 32) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t byte : bytes) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace

std::string DownloadHandler::Sha256FromReprDigest(std::string_view value) {
  // A list of "<algorithm>=:<base64>:" members with optional parameters; only sha-256 is read.
  while (!value.empty()) {
    const size_t comma = value.find(',');
    std::string_view member = value.substr(0, comma);
    // Advanced before the member is examined, so `continue` moves on to the next one.
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    while (!member.empty() && (member.front() == ' ' || member.front() == '\t')) member.remove_prefix(1);
    while (!member.empty() && (member.back() == ' ' || member.back() == '\t')) member.remove_suffix(1);
    if (!member.starts_with("sha-256=:")) continue;
    member.remove_prefix(9);
    if (member.size() < 2 || member.back() != ':') return {};
    return Base64ToHex(member.substr(0, member.size() - 1));
  }
  return {};
}

DownloadHandler::~DownloadHandler() {
  if (join_.valid()) join_.wait();
}

std::string DownloadHandler::Text() const {
  return DecodeText(bytes_);
}

Status DownloadHandler::Append(std::span<const uint8_t> chunk) {
  // Subtracting instead of adding keeps a huge chunk size from overflowing, and the first test
  // keeps the subtraction from wrapping. With a cap of 100 and 90 received, a chunk of 11 is
  // refused.
  if (received_ > maxBytes_ || chunk.size() > maxBytes_ - received_) {
    // A refused body is no answer to read, and giving back up to the cap's memory takes tens of
    // milliseconds: a worker frees it, not the frame that drops the request.
    std::thread([bytes = std::exchange(bytes_, {}), blocks = std::exchange(blocks_, {})] {}).detach();
    return Error{"response body exceeds " + std::to_string(maxBytes_) + " bytes"};
  }
  // Stored first: a chunk that Receive refuses is neither counted nor hashed.
  if (Status taken = Receive(chunk); !taken) return taken;
  received_ += chunk.size();
  // Created with the first chunk, so a digest must be known by then; one set later would miss the
  // bytes already passed.
  if (!hasher_ && (!expectedSha256_.empty() || !announcedSha256_.empty()))
    hasher_ = std::make_unique<Sha256>();
  if (hasher_) hasher_->Update(chunk);
  return OkStatus();
}

void DownloadHandler::Expect(size_t length) {
  // Ignored once bytes have arrived. A length above the cap is no error here: Append refuses the
  // body when it really grows too large.
  if (received_ != 0 || length == 0 || length > maxBytes_) return;
  lengthStated_ = true;
  bytes_.reserve(length);
}

Status DownloadHandler::Begin(long, const HttpHeaders& headers) {
  const std::optional<std::string> digest = FindHeader(headers, "Repr-Digest");
  if (!digest) return OkStatus();
  announcedSha256_ = Sha256FromReprDigest(*digest);
  // A digest header that cannot be read fails the answer rather than leaving it unchecked.
  if (announcedSha256_.empty()) return Error{"the answer's Repr-Digest holds no readable sha-256"};
  return OkStatus();
}

Status DownloadHandler::Receive(std::span<const uint8_t> chunk) {
  while (!chunk.empty()) {
    // A body of no stated length: a full block is set aside rather than grown, which would copy it.
    if (!lengthStated_ && bytes_.size() == kBlockBytes) blocks_.push_back(std::exchange(bytes_, {}));
    // With 10 bytes of room left, a chunk of 30 first fills the block with 10; the next round sets
    // that block aside and puts 20 in a new one. A full block stays in bytes_ until more data
    // comes, so a body of exactly one block needs no joining.
    const size_t room = lengthStated_ ? chunk.size() : std::min(chunk.size(), kBlockBytes - bytes_.size());
    bytes_.insert(bytes_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(room));
    chunk = chunk.subspan(room);
  }
  return OkStatus();
}

// Drops the stored body only; the count and the hash state stay until Reset.
void DownloadHandler::Restart() {
  // The joining task owns the blocks and the bytes until it is done.
  if (join_.valid()) join_.get();
  bytes_.clear();
  blocks_.clear();
}

void DownloadHandler::Reset() {
  Restart();
  received_ = 0;
  lengthStated_ = false;
  hasher_.reset();
  announcedSha256_.clear();
}

// Joins the blocks first, then checks the digests and calls Complete once, and from then on only
// polls. An empty result means "ask again".
DownloadHandler::Completion DownloadHandler::Settle() {
  // The task clears the blocks: they are looked at only while it is not running.
  if (!join_.valid() && !blocks_.empty()) {
    join_ = std::async(std::launch::async, [this] {
      std::vector<uint8_t> whole;
      // Reserved once for the whole body, so joining does not reallocate along the way.
      whole.reserve(received_);
      for (const std::vector<uint8_t>& block : blocks_) whole.insert(whole.end(), block.begin(), block.end());
      whole.insert(whole.end(), bytes_.begin(), bytes_.end());
      blocks_.clear();
      bytes_ = std::move(whole);
    });
  }
  if (join_.valid()) {
    if (!Ready(join_)) return std::nullopt;
    // Leaves the future invalid; with the blocks cleared too, later calls do not start a second
    // join.
    join_.get();
  }
  if (!completed_) {
    completed_ = true;
    if (!expectedSha256_.empty() || !announcedSha256_.empty()) {
      // An empty body was never fed to a hasher.
      const std::string hash = hasher_ ? hasher_->FinishHex() : Sha256::Hex({});
      hasher_.reset();
      // Compared as text, so the case of the hex digits matters; Base64ToHex yields lowercase.
      // When both digests are present, both must match.
      if ((!expectedSha256_.empty() && hash != expectedSha256_) ||
          (!announcedSha256_.empty() && hash != announcedSha256_))
        return Status(Error{"the body's SHA-256 does not match"});
    }
    return Complete();
  }
  return Poll();
}

DownloadHandlerFile::~DownloadHandlerFile() {
  // The commit has ended by the time the handler is gone, so the file is not replaced at some
  // later moment.
  if (commit_.valid()) commit_.wait();
}

// Chunks go straight to the writer, leaving bytes_ and blocks_ empty, so Settle has nothing to
// join. Folder and writer are made on first use, not before a body arrives.
Status DownloadHandlerFile::Receive(std::span<const uint8_t> chunk) {
  if (!writer_) {
    if (path_.has_parent_path() && !Files::DirectoryExists(path_.parent_path())) {
      if (Status made = Files::CreateDirectories(path_.parent_path(), root_); !made) return made;
    }
    Result<AtomicFileWriter> opened = AtomicFileWriter::Open(path_, root_);
    if (!opened) return Error{opened.ErrorMessage()};
    writer_.emplace(std::move(opened).Value());
  }
  return writer_->Write(chunk);
}

DownloadHandler::Completion DownloadHandlerFile::Complete() {
  // An empty body wrote nothing yet: it still replaces the file.
  if (!writer_)
    if (Status opened = Receive({}); !opened) return opened;
  // Settle has compared the digests before this runs, so a mismatching body is not committed. The
  // task owns the writer and needs nothing from the handler.
  commit_ =
      std::async(std::launch::async, [writer = std::move(*writer_)]() mutable { return writer.Commit(); });
  // Moving from the optional's value leaves it engaged; without the reset a later Receive would
  // write to the moved-from writer.
  writer_.reset();
  return Poll();
}

DownloadHandler::Completion DownloadHandlerFile::Poll() {
  if (!Ready(commit_)) return std::nullopt;
  // get() uses the future up, so Poll must not be called again once it has returned a status.
  return commit_.get();
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/sha256.h"
#include "engine/core/result.h"
#include "engine/io/atomic_write.h"
#include "engine/net/http_types.h"

namespace engine {

class HttpTransfer;

// Receives the body of a web request. The plain handler keeps it in memory; the others (a fixed list: a
// file, a texture, an audio clip, an asset bundle) take it and, once the final response is a 2xx, turn it
// into what they deliver. A failure to do so makes the request a DataProcessingError. A body larger than
// MaxBytes fails the request the same way, before it is all read.
//
// A memory body of a stated length is reserved once at its first piece, so it grows without copies. One of
// no stated length grows in blocks that are joined on a worker thread once it is whole, so no frame copies
// a large body.
class DownloadHandler {
 public:
  static constexpr size_t kDefaultMaxBytes = size_t{128} << 20;

  DownloadHandler() = default;
  virtual ~DownloadHandler();
  DownloadHandler(const DownloadHandler&) = delete;
  DownloadHandler& operator=(const DownloadHandler&) = delete;

  // The whole body in memory, once the request has succeeded; empty for a handler that streams it.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // The body as UTF-8 text (a byte-order mark handled as Files::ReadAllText handles it).
  std::string Text() const;
  // Body bytes taken so far of the current response.
  size_t ReceivedBytes() const { return received_; }

  size_t MaxBytes() const { return maxBytes_; }
  void SetMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }
  // The body must hash to this SHA-256 (lower-case hex, from a record) or the request fails. A digest the
  // answer announces (Repr-Digest) is checked as well, whether or not one is set here.
  void SetExpectedSha256(std::string hex) { expectedSha256_ = std::move(hex); }

  // The hex SHA-256 of a Repr-Digest value's "sha-256" member; empty when it has none or it is malformed.
  static std::string Sha256FromReprDigest(std::string_view value);
  // The share of the whole body that is in hand, when the handler knows it better than the current
  // response's length (a resumed download counts what it staged before).
  virtual std::optional<float> Fraction() const { return std::nullopt; }

 protected:
  // A Status once the handler is through; nothing while its work goes on (a decode on a worker).
  using Completion = std::optional<Status>;

  // Once per response, before its first body piece (or before Complete when it has none), with the status
  // and headers; an error fails the request as a DataProcessingError. The plain one takes the announced
  // digest (an unreadable one is an error); a handler that overrides it checks digests itself.
  virtual Status Begin(long status, const HttpHeaders& headers);
  // Takes each piece of the body as it arrives; the plain handler keeps it in memory.
  virtual Status Receive(std::span<const uint8_t> chunk);
  // A redirect's body is not the answer: the next response starts afresh.
  virtual void Restart();
  // The request failed: what came of the body is no answer to deliver (a memory body stays readable).
  virtual void Abandon() {}
  // Runs once, after a final 2xx response was read in full (and a memory body joined).
  virtual Completion Complete() { return OkStatus(); }
  // Asked once per frame after Complete gave nothing, until it gives a Status.
  virtual Completion Poll() { return OkStatus(); }

 private:
  friend class HttpTransfer;

  static constexpr size_t kBlockBytes = size_t{1} << 20;

  Status Append(std::span<const uint8_t> chunk);
  // The body's stated length, before its first piece.
  void Expect(size_t length);
  // What the transfer asks once per frame after the final 2xx, until it gives a Status.
  Completion Settle();
  // Before the next response of a redirect.
  void Reset();

  // The body hashed as it arrives, while a digest is to be checked.
  std::unique_ptr<Sha256> hasher_;
  std::string expectedSha256_;
  std::string announcedSha256_;
  std::vector<uint8_t> bytes_;
  // Full blocks of a body of no stated length, before bytes_ (which holds the last, open block).
  std::vector<std::vector<uint8_t>> blocks_;
  std::future<void> join_;
  size_t received_ = 0;
  size_t maxBytes_ = kDefaultMaxBytes;
  bool lengthStated_ = false;
  bool completed_ = false;
};

// Writes the body, as it arrives, to a temporary file beside `path` that replaces it (see AtomicFileWriter)
// once the request succeeds, creating missing folders; the final sync and rename run on a worker thread.
// A failed request leaves the file as it was. `path` lies inside `root`, and no link below it is followed.
class DownloadHandlerFile final : public DownloadHandler {
 public:
  DownloadHandlerFile(std::filesystem::path path, std::filesystem::path root)
      : path_(std::move(path)), root_(std::move(root)) {}
  ~DownloadHandlerFile() override;
  const std::filesystem::path& Path() const { return path_; }

 protected:
  Status Receive(std::span<const uint8_t> chunk) override;
  void Restart() override { writer_.reset(); }
  void Abandon() override { writer_.reset(); }
  Completion Complete() override;
  Completion Poll() override;

 private:
  std::filesystem::path path_;
  std::filesystem::path root_;
  std::optional<AtomicFileWriter> writer_;
  std::future<Status> commit_;
};

}  // namespace engine

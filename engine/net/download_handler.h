#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class HttpTransfer;

// Receives the body of a web request. The plain handler keeps it in memory; the others (a fixed list: a
// file, a texture, an audio clip, an asset bundle) keep it too and, once the final response is a 2xx, turn
// it into what they deliver. A failure to do so makes the request a DataProcessingError. A body larger than
// MaxBytes fails the request the same way, before it is all read.
class DownloadHandler {
 public:
  static constexpr size_t kDefaultMaxBytes = size_t{128} << 20;

  DownloadHandler() = default;
  virtual ~DownloadHandler() = default;
  DownloadHandler(const DownloadHandler&) = delete;
  DownloadHandler& operator=(const DownloadHandler&) = delete;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // The body as UTF-8 text (a byte-order mark handled as Files::ReadAllText handles it).
  std::string Text() const;

  size_t MaxBytes() const { return maxBytes_; }
  void SetMaxBytes(size_t maxBytes) { maxBytes_ = maxBytes; }

 protected:
  // A Status once the handler is through; nothing while its work goes on (a decode on a worker).
  using Completion = std::optional<Status>;

  // Runs once, after a final 2xx response was read in full.
  virtual Completion Complete() { return OkStatus(); }
  // Asked once per frame after Complete gave nothing, until it gives a Status.
  virtual Completion Poll() { return OkStatus(); }

 private:
  friend class HttpTransfer;

  Status Append(std::span<const uint8_t> chunk);
  // A redirect's body is not the answer: the next response starts afresh.
  void Restart() { bytes_.clear(); }

  std::vector<uint8_t> bytes_;
  size_t maxBytes_ = kDefaultMaxBytes;
};

// Writes the body to a file when the request succeeds, replacing it atomically (see AtomicWrite) and
// creating missing folders. A failed request leaves the file as it was.
class DownloadHandlerFile final : public DownloadHandler {
 public:
  explicit DownloadHandlerFile(std::filesystem::path path) : path_(std::move(path)) {}
  const std::filesystem::path& Path() const { return path_; }

 protected:
  Completion Complete() override;

 private:
  std::filesystem::path path_;
};

}  // namespace engine

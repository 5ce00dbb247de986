#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/io/file_descriptor.h"
#include "engine/net/download_handler.h"
#include "engine/net/web_request.h"

namespace engine {

// What a staged download must deliver before it may replace its target.
struct StagedDownloadOptions {
  std::filesystem::path target;
  // The target lies inside the root, and no link below the root is followed.
  std::filesystem::path root;
  // The whole file's cap: a stated size above it fails before the body comes, a body that grows past it
  // fails at the byte that passes it.
  size_t maxBytes = DownloadHandler::kDefaultMaxBytes;
  // Lower-case hex SHA-256 the file must have (from a record); the answer's Repr-Digest is checked too.
  std::string expectedSha256;
  // Runs on a worker over the complete staged file before it is committed (the bundle opens, the picture
  // decodes); an error discards it.
  std::function<Status(const std::filesystem::path& staged)> verify;
};

// A download into a staging file beside its target ("<target>.part", with the answer's ETag in
// "<target>.part.etag"), which replaces the target by an atomic rename only once it is whole and verified:
// its length is the Content-Length or the Content-Range total, its SHA-256 matches the Repr-Digest (and the
// expected digest), and `verify` passes. Until then the target stays as it was.
//
// A broken transfer keeps what it staged: the next request for the same target asks only for the rest
// (Range, with If-Range on the ETag), and a 200 answer, a changed ETag or a range that does not start at
// the staged end starts again from 0. A failed verification, a 416 or an answer without a strong ETag
// leaves nothing staged. Progress counts the staged bytes of the whole file.
class DownloadHandlerStagedFile final : public DownloadHandler {
 public:
  explicit DownloadHandlerStagedFile(StagedDownloadOptions options);
  ~DownloadHandlerStagedFile() override;

  // A GET for `url` into `options.target`, resuming what an earlier broken one staged. A staged file
  // without its ETag, or larger than the cap, is stale and removed first.
  static WebRequest Request(std::string url, StagedDownloadOptions options);

  static std::filesystem::path StagingPath(const std::filesystem::path& target);
  static std::filesystem::path EtagPath(const std::filesystem::path& target);

  // Bytes staged so far, and the whole file's size once an answer stated it (0 before).
  size_t StagedBytes() const { return offset_ + ReceivedBytes(); }
  size_t TotalBytes() const { return total_; }
  std::optional<float> Fraction() const override;

 protected:
  Status Begin(long status, const HttpHeaders& headers) override;
  Status Receive(std::span<const uint8_t> chunk) override;
  void Restart() override;
  void Abandon() override;
  Completion Complete() override;
  Completion Poll() override;

 private:
  // Drops the staging file and its ETag.
  void Discard();

  StagedDownloadOptions options_;
  std::optional<FileDescriptor> file_;  // open while a 2xx body is staged
  size_t offset_ = 0;                   // staged before this answer
  size_t total_ = 0;
  std::string digest_;         // hex SHA-256 the answer's Repr-Digest states
  bool keepForResume_ = true;  // what an earlier request staged stays unless this answer replaces it
  std::future<Status> commit_;
};

}  // namespace engine

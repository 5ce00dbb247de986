#include "engine/net/download_handler.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "engine/io/files.h"
#include "engine/io/text_encoding.h"

namespace engine {

namespace {

template <class T>
bool Ready(const std::future<T>& future) {
  return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

DownloadHandler::~DownloadHandler() {
  if (join_.valid()) join_.wait();
}

std::string DownloadHandler::Text() const {
  return DecodeText(bytes_);
}

Status DownloadHandler::Append(std::span<const uint8_t> chunk) {
  if (received_ > maxBytes_ || chunk.size() > maxBytes_ - received_)
    return Error{"response body exceeds " + std::to_string(maxBytes_) + " bytes"};
  if (Status taken = Receive(chunk); !taken) return taken;
  received_ += chunk.size();
  return OkStatus();
}

void DownloadHandler::Expect(size_t length) {
  if (received_ != 0 || length == 0 || length > maxBytes_) return;
  lengthStated_ = true;
  bytes_.reserve(length);
}

Status DownloadHandler::Begin(long, const HttpHeaders&) {
  return OkStatus();
}

Status DownloadHandler::Receive(std::span<const uint8_t> chunk) {
  while (!chunk.empty()) {
    // A body of no stated length: a full block is set aside rather than grown, which would copy it.
    if (!lengthStated_ && bytes_.size() == kBlockBytes) blocks_.push_back(std::exchange(bytes_, {}));
    const size_t room = lengthStated_ ? chunk.size() : std::min(chunk.size(), kBlockBytes - bytes_.size());
    bytes_.insert(bytes_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(room));
    chunk = chunk.subspan(room);
  }
  return OkStatus();
}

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
}

DownloadHandler::Completion DownloadHandler::Settle() {
  // The task clears the blocks: they are looked at only while it is not running.
  if (!join_.valid() && !blocks_.empty()) {
    join_ = std::async(std::launch::async, [this] {
      std::vector<uint8_t> whole;
      whole.reserve(received_);
      for (const std::vector<uint8_t>& block : blocks_) whole.insert(whole.end(), block.begin(), block.end());
      whole.insert(whole.end(), bytes_.begin(), bytes_.end());
      blocks_.clear();
      bytes_ = std::move(whole);
    });
  }
  if (join_.valid()) {
    if (!Ready(join_)) return std::nullopt;
    join_.get();
  }
  if (!completed_) {
    completed_ = true;
    return Complete();
  }
  return Poll();
}

DownloadHandlerFile::~DownloadHandlerFile() {
  if (commit_.valid()) commit_.wait();
}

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
  commit_ =
      std::async(std::launch::async, [writer = std::move(*writer_)]() mutable { return writer.Commit(); });
  writer_.reset();
  return Poll();
}

DownloadHandler::Completion DownloadHandlerFile::Poll() {
  if (!Ready(commit_)) return std::nullopt;
  return commit_.get();
}

}  // namespace engine

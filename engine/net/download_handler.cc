#include "engine/net/download_handler.h"

#include "engine/io/atomic_write.h"
#include "engine/io/files.h"
#include "engine/io/text_encoding.h"

namespace engine {

std::string DownloadHandler::Text() const {
  return DecodeText(bytes_);
}

Status DownloadHandler::Append(std::span<const uint8_t> chunk) {
  if (bytes_.size() > maxBytes_ || chunk.size() > maxBytes_ - bytes_.size()) {
    return Error{"response body exceeds " + std::to_string(maxBytes_) + " bytes"};
  }
  bytes_.insert(bytes_.end(), chunk.begin(), chunk.end());
  return OkStatus();
}

DownloadHandler::Completion DownloadHandlerFile::Complete() {
  if (path_.has_parent_path() && !Files::DirectoryExists(path_.parent_path())) {
    if (Status made = Files::CreateDirectories(path_.parent_path()); !made) return made;
  }
  return AtomicWrite(path_, Bytes());
}

}  // namespace engine

/*
 * Collects form parts as owned bytes, which HttpTransfer::BuildForm later hands to libcurl.
 */
#include "engine/net/multipart_form.h"

#include <utility>

namespace engine {

void MultipartForm::AddField(std::string name, std::string value) {
  // The empty file name and content type make BuildForm set neither.
  parts_.push_back(Part{std::move(name), std::vector<uint8_t>(value.begin(), value.end()), {}, {}});
}

void MultipartForm::AddFile(std::string name, std::vector<uint8_t> data, std::string fileName,
                            std::string contentType) {
  parts_.push_back(Part{std::move(name), std::move(data), std::move(fileName), std::move(contentType)});
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The parts of a multipart/form-data POST: text fields and files, sent in the order added.
class MultipartForm {
 public:
  struct Part {
    std::string name;
    std::vector<uint8_t> data;
    std::string fileName;     // empty for a text field
    std::string contentType;  // empty for a text field
  };

  void AddField(std::string name, std::string value);
  void AddFile(std::string name, std::vector<uint8_t> data, std::string fileName,
               std::string contentType = "application/octet-stream");

  const std::vector<Part>& Parts() const { return parts_; }
  bool Empty() const { return parts_.empty(); }

 private:
  std::vector<Part> parts_;
};

}  // namespace engine

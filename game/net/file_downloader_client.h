#pragma once

#include <string>
#include <string_view>

namespace tapline {

// Where downloaded files live on the device.
class FileDownloaderClient {
 public:
  // For an address beginning with "http": the data folder followed by the address's path; otherwise the
  // data folder, "/" and the address. The address is outside text, so the path goes through the path
  // guard: an address whose path would leave the data folder has no local file (empty text).
  std::string GetLocalFilePath(std::string_view address) const;
};

}  // namespace tapline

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
  // The address's local file exists (and `mustExist` is asked) and was written less than `hours` ago.
  // Reads only.
  bool IsFileFresh(std::string_view address, bool mustExist, int hours) const;
  // Deletes the address's local file: true when there was one and it went, or for an empty address;
  // false for no file, a refused path or a file-system error (logged).
  bool DeleteCachedFile(std::string_view address) const;
};

}  // namespace tapline

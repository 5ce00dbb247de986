#pragma once

#include <string>
#include <string_view>

namespace tapline {

// Where downloaded files live on the device, and whether their copies are fresh.
class FileDownloaderClient {
 public:
  // For an address beginning with "http" (case-sensitive): the data folder followed by the address's path,
  // percent-encoded as parsed, dot segments resolved, without query or fragment (so hosts share files);
  // otherwise the data folder, "/" and the address. The address is outside text, so the path goes through
  // the path guard: a path that would leave the data folder (".." also percent-encoded, an absolute start,
  // a backslash) or that names a top-level ".dat" file of the player's data has no local file (empty text).
  std::string GetLocalPath(std::string_view address) const;
  // With `allowToCache`: the address's local file exists and its download stamp is not older than `hours`.
  bool HasValidCache(std::string_view address, bool allowToCache, int hours) const;
  // Deletes the address's local file: true when there was one and it went, or for an empty address;
  // false for no file, a refused path or a file-system error (logged). The stamp stays.
  bool DeleteCachedFile(std::string_view address) const;
};

}  // namespace tapline

#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/net/web_request.h"
#include "game/net/cached_file_downloader.h"

namespace tapline {

inline constexpr const char* kEmptyDownloadedFile = "Empty downloaded file!";

// A GET for `url`. With `keep` it is staged into `localPath` (under the data folder) and replaces it only
// once it passes `verification` (an empty body never does); otherwise the body is held in memory, up to the
// cap, and must match the record's digest. Either way a digest the answer announces is checked, and it fails
// after the downloader's stall time-out.
engine::WebRequest KeptFileRequest(const std::string& url, const std::string& localPath, bool keep,
                                   const DownloadVerification& verification);

// Sends the request and yields a DownloadProgress every frame while it runs, then one record: the
// HttpResponse (with `loadContent` its body, read back from the committed copy when kept; empty for a 2xx
// that had no body, which then failed), or the RequestError.
engine::Routine TransferRecords(engine::WebRequest& request, std::string localPath, bool keep,
                                bool loadContent);

}  // namespace tapline

/*
 * Downloads one address into a kept file or into memory and reports the transfer as records.
 * KeptFileRequest chooses the handler and its limits; TransferRecords sends that request and
 * yields progress, then one final record. `keep` must be the same in both calls, because it
 * decides first where the body is put and then where it is looked for.
 */
#include "game/net/kept_file_transfer.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/text_encoding.h"
#include "engine/net/staged_download.h"
#include "game/net/http_response.h"

namespace tapline {

engine::WebRequest KeptFileRequest(const std::string& url, const std::string& localPath, bool keep,
                                   const DownloadVerification& verification) {
  engine::WebRequest request = [&] {
    if (!keep) {
      // In memory only the size cap and the digest apply; verification.verify takes a file path
      // and is not called.
      engine::WebRequest get = engine::WebRequest::Get(url);
      get.Handler().SetMaxBytes(verification.maxBytes);
      get.Handler().SetExpectedSha256(verification.sha256);
      return get;
    }
    // The verifier is copied into the options, since it runs during the transfer, when
    // `verification` may be gone.
    engine::StagedDownloadOptions options;
    options.target = localPath;
    options.root = engine::DataFolder::Path();
    options.maxBytes = verification.maxBytes;
    options.expectedSha256 = verification.sha256;
    // An empty file is never a copy worth keeping; the routine reports it as the empty answer it was.
    options.verify = [verify = verification.verify](const std::filesystem::path& staged) -> engine::Status {
      std::error_code error;
      // On failure file_size returns the largest value rather than 0, so `error` is tested as
      // well.
      if (std::filesystem::file_size(staged, error) == 0 || error) return engine::Error{kEmptyDownloadedFile};
      return verify ? verify(staged) : engine::OkStatus();
    };
    return engine::DownloadHandlerStagedFile::Request(url, std::move(options));
  }();
  request.SetStallTimeout(CachedFileDownloader::stallSeconds);
  return request;
}

namespace {

// Whether a failed request was a 2xx answer with no body (nothing staged, nothing kept).
bool AnsweredEmpty(engine::WebRequest& request) {
  const long status = request.StatusCode();
  if (status < 200 || status > 299) return false;
  // An empty 200 fails the staged check and so counts as a failed request; the byte count tells it
  // from a file rejected for its content.
  if (auto* staged = request.HandlerAs<engine::DownloadHandlerStagedFile>())
    return staged->StagedBytes() == 0;
  return request.Bytes().empty();
}

}  // namespace

// `request` is only referenced, so it must outlive the routine.
engine::Routine TransferRecords(engine::WebRequest& request, std::string localPath, bool keep,
                                bool loadContent) {
  request.Send();
  // Records are locals, never temporaries of the co_yield: they must outlive its suspension.
  while (!request.IsDone()) {
    const DownloadProgress step{request.Progress()};
    co_yield engine::Yield::Value(step);
  }
  if (request.Succeeded()) {
    HttpResponse response{request.StatusCode(), {}, {}, false};
    if (loadContent && keep) {
      // If the read fails, the response is still yielded, with no bytes.
      if (engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(localPath))
        response.bytes = std::move(bytes.Value());
      response.text = engine::DecodeText(response.bytes);
    } else if (loadContent || !keep) {
      // An unkept body has no file, so it is handed over even when loadContent is false.
      response.bytes = request.Bytes();
      response.text = request.Text();
    }
    co_yield engine::Yield::Value(std::move(response));
  } else if (AnsweredEmpty(request)) {
    HttpResponse empty{request.StatusCode(), {}, {}, false};
    co_yield engine::Yield::Value(std::move(empty));
  } else {
    RequestError failed{request.ErrorText(), request.StatusCode(), request.Text()};
    co_yield engine::Yield::Value(std::move(failed));
  }
}

}  // namespace tapline

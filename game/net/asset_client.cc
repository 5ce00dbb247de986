/*
 * Fetches files over the network with a cached copy and a backup address to fall back on, in two
 * styles. The callback form accepts a body through Keep, which checks it before writing, and
 * reaches the backup by calling itself. The yielding form walks both addresses in a loop and hands
 * the result on as its last value. Fetch drives the transfer for both, and the object itself holds
 * no state.
 */
#include "game/net/asset_client.h"

#include <chrono>
#include <filesystem>
#include <span>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "game/net/http_response.h"

namespace tapline {

namespace {

// Sends a GET and hands on its progress every frame until it is done.
engine::Routine Fetch(engine::WebRequest& request, AssetClient::Progress progress) {
  // Returns no result of its own: the caller owns the request, keeps it alive in its suspended
  // frame and asks it for the outcome afterwards.
  request.Send();
  while (!request.IsDone()) {
    if (progress) engine::Guarded("AssetClient.Download progress", [&] { progress(request.Progress()); });
    // The yield gives the frame back between two looks at the request; without it the loop would
    // block the thread until the transfer ended.
    co_yield engine::Yield::Value(DownloadProgress{request.Progress()});
  }
}

// Local copies live in the data folder; with it as root no link below it is followed.
bool WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  const std::filesystem::path& root = engine::DataFolder::Path();
  const std::filesystem::path file(path);
  // The folder has to exist before the write. The second step runs only if the first succeeded, so
  // the first error is the one logged.
  engine::Status written = engine::Files::CreateDirectories(file.parent_path(), root);
  if (written) written = engine::Files::WriteAllBytes(file, bytes, root);
  if (!written) engine::Log::Error("Download not saved: " + written.ErrorMessage());
  return static_cast<bool>(written);
}

// Whether the answer passed the check and replaced the local file. A refused body is never written, so
// the file keeps what it held.
bool Keep(const engine::WebRequest& request, const std::string& url, const std::string& localPath,
          const AssetClient::Check& check) {
  // A successful answer without any bytes counts as a failure, so it cannot replace a good file
  // with an empty one.
  if (!request.Succeeded() || request.Bytes().empty()) return false;
  if (check)
    if (engine::Status checked = check(request.Bytes()); !checked) {
      engine::Log::Warning("Download refused: " + engine::Url::ForLog(url) + ": " + checked.ErrorMessage());
      return false;
    }
  return WriteFile(localPath, request.Bytes());
}

// The status 200 is set by hand, as no request was made. Without loadContent the file is not
// opened at all.
HttpResponse FromFile(const std::string& path, bool loadContent) {
  HttpResponse response{200, {}, {}, true};
  if (!loadContent) return response;
  if (engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path)) {
    response.bytes = std::move(bytes.Value());
    response.text.assign(response.bytes.begin(), response.bytes.end());
  }
  return response;
}

}  // namespace

double AssetClient::HoursSinceWritten(const std::string& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  // 1e18 hours is above any int lifetime, so a file whose time cannot be read never passes as
  // fresh.
  if (error) return 1e18;
  // The hours are a double, so fractions count: a file written 90 minutes ago gives 1.5.
  return std::chrono::duration<double, std::ratio<3600>>(std::filesystem::file_time_type::clock::now() -
                                                         written)
      .count();
}

engine::Routine AssetClient::Download(std::string url, std::string localPath, Success success,
                                      Failure failure, Progress progress, bool cacheAllowed,
                                      std::string backupUrl, Check check) {
  auto finish = [](const char* where, const auto& callback, auto... args) {
    if (callback) engine::Guarded(where, [&] { callback(args...); });
  };
  // Without a place to keep the file neither address is tried.
  if (localPath.empty()) {
    finish("AssetClient.Download failure", failure);
    co_return;
  }
  // Presence alone decides: neither the file's age nor `check` is consulted for a copy that is
  // already there.
  if (cacheAllowed && engine::Files::Exists(localPath)) {
    engine::Log::Info("LOAD FILE FROM CACHE: " + localPath);
    finish("AssetClient.Download success", success, true);
    co_return;
  }
  engine::WebRequest request = engine::WebRequest::Get(url);
  co_yield Fetch(request, progress);
  if (Keep(request, url, localPath, check)) {
    finish("AssetClient.Download success", success, false);
    co_return;
  }
  engine::Log::Warning("Download failed: " + engine::Url::ForLog(url) + " " + request.ErrorText());
  if (!backupUrl.empty()) {
    (void)engine::Files::Delete(localPath, engine::DataFolder::Path());
    // The empty backup address ends the recursion after one level, so at most two requests are
    // made. The backup's body has to pass the same check.
    co_yield Download(std::move(backupUrl), std::move(localPath), std::move(success), std::move(failure),
                      std::move(progress), false, {}, std::move(check));
    co_return;
  }
  finish("AssetClient.Download failure", failure);
}

engine::Routine AssetClient::Download(std::string url, std::string localPath, int cacheHours,
                                      bool loadContent, std::string backupUrl, bool clearExpiredCache) {
  const bool cached = !localPath.empty() && engine::Files::Exists(localPath);
  // The limit itself is already too old: with cacheHours 24 a file of 23.5 hours is served and one
  // of exactly 24 is requested again. A lifetime of 0 or less skips the cache.
  if (cached && cacheHours > 0 && HoursSinceWritten(localPath) < cacheHours) {
    HttpResponse fresh = FromFile(localPath, loadContent);
    co_yield engine::Yield::Value(std::move(fresh));
    co_return;
  }
  // Deleting here also gives up the stale copy that could have served after a failed request.
  if (cached && clearExpiredCache) (void)engine::Files::Delete(localPath, engine::DataFolder::Path());
  // Locals rather than temporaries in the loop head and the yields: they live in the routine's frame
  // across its suspensions.
  const std::vector<std::string> addresses = {url, backupUrl};
  for (const std::string& address : addresses) {
    if (address.empty()) continue;
    engine::WebRequest request = engine::WebRequest::Get(address);
    co_yield Fetch(request, {});
    // A failed address leads to the next one; after the last, the loop ends and the stale copy or
    // the error follows.
    if (!request.Succeeded()) continue;
    // The outcome of the write is not looked at, since the answer is built from the request's
    // memory and reaches the caller either way.
    if (cacheHours > 0 && !localPath.empty()) WriteFile(localPath, request.Bytes());
    HttpResponse response{request.StatusCode(), {}, {}, false};
    if (loadContent) {
      response.text = request.Text();
      response.bytes = request.Bytes();
    }
    co_yield engine::Yield::Value(std::move(response));
    co_return;
  }
  // The copy is taken at any age here, because an old file is preferred to an error.
  if (!clearExpiredCache && cacheHours > 0 && !localPath.empty() && engine::Files::Exists(localPath)) {
    HttpResponse stale = FromFile(localPath, loadContent);
    co_yield engine::Yield::Value(std::move(stale));
    co_return;
  }
  // Names the main address even when the backup failed as well; the status 0 stands for no usable
  // answer.
  RequestError failed{"download failed: " + engine::Url::ForLog(url), 0, {}};
  co_yield engine::Yield::Value(std::move(failed));
}

}  // namespace tapline

/*
 * Downloads files to the device through a staged, verified transfer, serving a kept copy where
 * allowed and turning to a backup address where needed. Both Download forms build a request with
 * KeptFileRequest and step through TransferRecords themselves, so they can inspect each record
 * before passing it up. One form reports through callbacks and goes by the file's presence; the
 * other yields records and judges age by the stamps in DownloadTimes. Either one reaches the
 * backup by calling itself with no further backup, handing the verification along.
 */
#include "game/net/cached_file_downloader.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/bundle/bundle_archive.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/text_encoding.h"
#include "engine/net/staged_download.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/text/date_time.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/net/http_response.h"
#include "game/net/kept_file_transfer.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

std::optional<HttpResponse> ReadCopy(const std::string& path) {
  engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) {
    DebugLogger::LogError("Error loading cached file: " + path + ". Exception: " + bytes.ErrorMessage());
    // No value, rather than an empty response, lets the caller tell an unreadable copy from an
    // empty file and go on to the network or the error.
    return std::nullopt;
  }
  // The order is safe: a braced list is evaluated left to right, so the text is decoded before the
  // bytes are moved away.
  HttpResponse response{200, engine::DecodeText(bytes.Value()), std::move(bytes.Value()), true};
  return response;
}

void Delete(const std::string& path) {
  if (engine::Files::Exists(path)) (void)engine::Files::Delete(path, engine::DataFolder::Path());
}

// The host name without its dots, as the download log names a server.
std::string ServerLabel(std::string url) {
  for (const char* scheme : {"https://", "http://"})
    for (size_t at = url.find(scheme); at != std::string::npos; at = url.find(scheme))
      url.erase(at, strlen(scheme));
  // Without a slash find gives npos and substr keeps the whole text. Example: "a.b.c/d" is cut to
  // "a.b.c" and ends as "abc".
  url = url.substr(0, url.find('/'));
  std::erase(url, '.');
  return url;
}

// The counter is a hook that may be unset; the log then shows 0.
std::string UsedMemory() {
  return std::to_string(CachedFileDownloader::usedMemory ? CachedFileDownloader::usedMemory() : 0);
}

// The file name the backup event reports.
std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

DownloadVerification DownloadVerification::Bundle() {
  DownloadVerification bundle;
  // The size cap is taken from the default BundleLimits rather than written out here, so the two
  // cannot drift apart.
  bundle.maxBytes = engine::BundleLimits{}.maxFileBytes;
  bundle.verify = [](const std::filesystem::path& staged) { return engine::AssetBundle::Check(staged); };
  return bundle;
}

DownloadVerification DownloadVerification::Picture() {
  DownloadVerification picture;
  // The return type is spelled out because the branches return different types, an Error and an
  // OkStatus, which deduction would reject. The file is decoded in full just to prove it is a
  // picture, and the image is thrown away.
  picture.verify = [](const std::filesystem::path& staged) -> engine::Status {
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(staged);
    if (!bytes) return engine::Error{bytes.ErrorMessage()};
    if (engine::Result<engine::Image> decoded = engine::DecodeImage(bytes.Value()); !decoded)
      return engine::Error{"not a picture: " + decoded.ErrorMessage()};
    return engine::OkStatus();
  };
  return picture;
}

engine::Routine CachedFileDownloader::Download(std::string url, std::string localPath, Success success,
                                               Failure failure, Progress progress, bool cacheAllowed,
                                               std::string backupUrl, DownloadVerification verification) {
  auto finish = [](const char* where, const auto& callback, auto... args) {
    if (callback) engine::Guarded(where, [&] { callback(args...); });
  };
  DebugLogger::Log("START TO DOWNLOAD FILE: " + engine::Url::ForLog(url) + ", " +
                   (cacheAllowed ? "True" : "False"));
  if (localPath.empty()) {
    finish("CachedFileDownloader failure", failure);
    co_return;
  }
  // Presence is enough in this form: the download stamps are not asked, and `verification` is not
  // run on a copy that is already there.
  if (cacheAllowed && engine::Files::Exists(localPath)) {
    engine::Log::Info("LOAD FILE FROM CACHE: " + localPath);
    finish("CachedFileDownloader success", success, true);
    co_return;
  }
  // Declared before the transfer that works on it, so it is destroyed after it.
  engine::WebRequest request = KeptFileRequest(url, localPath, true, verification);
  engine::Routine transfer = TransferRecords(request, localPath, true, false);
  // Stays false unless a response arrives and the request succeeded, so a transfer that ends with
  // neither response nor error also counts as failed.
  bool landed = false;
  while (transfer.MoveNext()) {
    const engine::YieldValue& item = transfer.Current().Value();
    if (const auto* step = item.As<DownloadProgress>()) {
      if (progress) engine::Guarded("CachedFileDownloader progress", [&] { progress(step->progress); });
    } else if (item.Is<HttpResponse>()) {
      // A response record alone is not proof of a file; the request has the last word.
      landed = request.Succeeded();
      if (!landed) DebugLogger::LogError("Empty downloaded file: " + engine::Url::ForLog(url));
      break;
    } else if (item.Is<RequestError>()) {
      break;
    }
    // Only progress and waiting records get this far. The response and the error leave the loop
    // above, so the caller learns the result from the callbacks alone.
    engine::RoutineItem same = engine::Wait::Same(transfer.Current());
    co_yield std::move(same);
  }
  if (landed) {
    DebugLogger::Log("WRITE FILE TO: " + localPath);
    finish("CachedFileDownloader success", success, false);
    co_return;
  }
  engine::Log::Warning("Download failed: " + engine::Url::ForLog(url) + " " + request.ErrorText());
  if (!backupUrl.empty()) {
    AnalyticsHub::Instance().GameEvents().LogSongDataFromBackup("SongData");
    DebugLogger::Log("START TO DOWNLOAD FILE WITH BACKUP URL: " + engine::Url::ForLog(backupUrl));
    // Caching is off for this call, so an old file at localPath cannot pass for the backup's
    // download, and the empty backup address rules out a third attempt.
    engine::Routine backup =
        Download(std::move(backupUrl), std::move(localPath), std::move(success), std::move(failure),
                 std::move(progress), false, {}, std::move(verification));
    co_yield std::move(backup);
    co_return;
  }
  finish("CachedFileDownloader failure", failure);
}

engine::Routine CachedFileDownloader::Download(std::string url, std::string localPath, int cacheHours,
                                               bool loadContent, std::string backupUrl,
                                               bool clearExpiredCache, DownloadVerification verification) {
  const bool hasBackupUrl = !backupUrl.empty();
  // Both parts are required. With a lifetime of 0 or an empty path the copy is neither served,
  // cleared nor stamped below.
  const bool allowToCache = cacheHours > 0 && !localPath.empty();
  // Each download measures its own time, so a later one never delays an earlier one's prompt.
  const double startedAt = engine::Time::RealtimeSinceStartup();
  DebugLogger::Log("DOWNLOAD FILE or load cached : " + engine::Url::ForLog(url) + ", " + localPath +
                   " cachedHours: " + std::to_string(cacheHours) + " used mem: " + UsedMemory());
  // Stamps are kept per address, not per file: a copy fetched from the backup is stamped under the
  // backup's address by the nested call.
  IDownloadTimeStore& stamps = StorageRegistry::Instance().DownloadTimes();
  if (allowToCache && engine::Files::Exists(localPath) && !stamps.IsExpired(url, cacheHours)) {
    // Sent although nothing is transferred, so a caller that shows progress still reaches the full
    // value before the response.
    const DownloadProgress whole{1};
    co_yield engine::Yield::Value(whole);
    if (!loadContent) {
      DebugLogger::Log("Load From cached and not load content: " + engine::Url::ForLog(url));
      HttpResponse fresh{200, {}, {}, true};
      co_yield engine::Yield::Value(std::move(fresh));
      co_return;
    }
    if (std::optional<HttpResponse> copy = ReadCopy(localPath)) {
      co_yield engine::Yield::Value(std::move(*copy));
      co_return;
    }
    // An unreadable copy would be served until it expires: it goes, and the file is fetched again.
    Delete(localPath);
  }
  DebugLogger::Log("START TO DOWNLOAD FILE: " + engine::Url::ForLog(url) + ", " + localPath);
  // Once the copy is deleted, a failed request has nothing left to fall back on; callers that want
  // a stale file leave clearExpiredCache off.
  if (clearExpiredCache && allowToCache && stamps.IsExpired(url, cacheHours)) {
    DebugLogger::Log("CLEAR EXPIRE CACHE: " + engine::Url::ForLog(url));
    Delete(localPath);
  }

  // Shared with the prompt's Yes, which may come after this routine was dropped.
  struct Choice {
    bool changedServer = false;
  };
  const auto choice = std::make_shared<Choice>();
  bool prompted = false;
  bool withBackup = false;
  auto hidePrompt = [&] {
    // Only a prompt raised by this download is hidden, so one belonging to another download stays
    // up.
    if (prompted && slowServerPrompt.hide) engine::Guarded("slow-server prompt", slowServerPrompt.hide);
  };
  engine::WebRequest request = KeptFileRequest(url, localPath, allowToCache, verification);
  engine::Routine transfer = TransferRecords(request, localPath, allowToCache, loadContent);
  while (transfer.MoveNext()) {
    // A Yes takes effect at the transfer's next record, before that record is looked at.
    if (choice->changedServer) {
      withBackup = true;
      break;
    }
    // A copy, not a reference: the pointers taken from it below are used across yields, and the
    // item is sent once more at the end of the loop.
    const engine::YieldValue item = transfer.Current().Value();
    if (const auto* response = item.As<HttpResponse>()) {
      hidePrompt();
      // An answer that leaves no usable file goes to the backup if there is one; otherwise the
      // caller gets an error that carries the answer's status.
      if (!request.Succeeded()) {
        DebugLogger::LogError("Empty downloaded file: " + engine::Url::ForLog(url));
        if (hasBackupUrl) {
          withBackup = true;
          break;
        }
        RequestError empty{kEmptyDownloadedFile, response->statusCode, {}};
        co_yield engine::Yield::Value(std::move(empty));
      } else if (allowToCache) {
        const double seconds = engine::Time::RealtimeSinceStartup() - startedAt;
        std::error_code sizeError;
        // Whole megabytes, rounded down: 5.5 MB (5767168 bytes) is reported as 5 and anything
        // under 1 MB as 0. The error_code form keeps a failed size query from throwing.
        const uintmax_t megabytes = std::filesystem::file_size(localPath, sizeError) / (1024 * 1024);
        DebugLogger::Log("Downloaded file: " + std::to_string(megabytes) + " MB in " +
                         std::to_string(seconds) + "s from " + ServerLabel(url) +
                         " - used mem: " + UsedMemory());
        AnalyticsHub::Instance().GameEvents().LogDesignEvent(
            "DownloadSongTime:" + ServerLabel(url) + ":" + std::to_string(megabytes) + "MB",
            static_cast<int>(seconds));
        // The copy is in place (the staged file was verified and renamed): only now is it stamped.
        stamps.SetDownloadTime(engine::DateTime::UtcNow(), url);
        DebugLogger::Log("Write file to: " + localPath + " - used mem: " + UsedMemory());
        co_yield engine::Yield::Value(*response);
      } else {
        co_yield engine::Yield::Value(*response);
      }
    } else if (const auto* error = item.As<RequestError>()) {
      DebugLogger::LogError(error->message);
      hidePrompt();
      // The backup comes before the old copy. The nested call has no backup of its own, so if it
      // fails too, it is the one that falls back to the copy.
      if (hasBackupUrl) {
        withBackup = true;
        break;
      }
      // Age no longer matters once the request has failed. If the copy reads, the routine ends
      // here and the caller never sees the error; if not, the error follows.
      if (allowToCache && engine::Files::Exists(localPath)) {
        DebugLogger::Log("Load file from cached after download error " + localPath);
        const DownloadProgress whole{1};
        co_yield engine::Yield::Value(whole);
        if (std::optional<HttpResponse> stale = ReadCopy(localPath)) {
          co_yield engine::Yield::Value(std::move(*stale));
          co_return;
        }
      }
      co_yield engine::Yield::Value(*error);
    } else if (const auto* step = item.As<DownloadProgress>()) {
      // Tested on progress records only, and measured from this download's own start. Without a
      // backup address there is no server to change to, so the question is not raised.
      if (hasBackupUrl && !prompted && slowServerPrompt.show &&
          engine::Time::RealtimeSinceStartup() - startedAt >
              GameConfig::TIME_WAIT_DOWNLOAD_TO_CHANGE_SERVER) {
        // Set before the prompt is shown, so a show that fails is not tried again with every later
        // progress record.
        prompted = true;
        engine::Guarded("slow-server prompt",
                        [&] { slowServerPrompt.show([choice] { choice->changedServer = true; }); });
      }
      co_yield engine::Yield::Value(*step);
    }
    // The pass-through: every record reaches the caller a second time.
    engine::RoutineItem again(item);
    co_yield std::move(again);
  }
  if (!withBackup || !hasBackupUrl) co_return;
  // A transfer dropped after a Yes would otherwise go on writing the staging file the backup uses.
  request.Dispose();
  // The name has to be taken before localPath is moved into the nested call.
  AnalyticsHub::Instance().GameEvents().LogSongDataFromBackup(FileName(localPath));
  // The copy stays until the backup's download replaces it, so a failing backup can still fall back to it.
  DebugLogger::Log("START TO DOWNLOAD FILE WITH BACKUP URL: " + engine::Url::ForLog(backupUrl));
  // The nested call judges freshness by the backup address's own stamp: if that is still valid and
  // the copy exists, the copy is served without a request. With no backup address of its own it
  // neither prompts nor switches again.
  engine::Routine backup = Download(std::move(backupUrl), std::move(localPath), cacheHours, loadContent, {},
                                    false, std::move(verification));
  co_yield std::move(backup);
}

}  // namespace tapline

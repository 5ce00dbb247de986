/*
 * Polled from Update, this waits for the remote configuration, starts the main catalogue, and once
 * that step is over starts the ads one, with the web-game list loading alongside. A catalogue
 * comes from the cached bundle or from a staged download, and both routes end in the same landed
 * or failed callback. The main one may be read over several frames, then passes the song check,
 * goes to the level controller and is announced to listeners. The isStart flags keep each load to
 * one start; the two catalogues' isDownloaded flags mark a step as over, failures included.
 */
#include "game/catalogue/song_data_loader_controller.h"

#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/text/date_time.h"
#include "engine/text/number_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/net/http_response.h"
#include "game/net/remote/remote_config.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// Room beside a catalogue's document in its downloaded bundle: the manifest and the archive's records.
constexpr size_t kManifestAndArchiveBytes = size_t{1} << 20;

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

// A song that cannot be played: neither in the build nor downloadable, or with an id that is no safe file
// name (ids form cache paths and chart file names).
bool IsErroneous(const Song& song, DifficultMode difficulty) {
  // The id rule stands alone, so a song of the build with an unsuitable id is refused too; the
  // download rule concerns only songs outside the build.
  return !song.HasSafeFileIds() || (!song.isIncludeInBuild && !song.NeedToDownloadAsset(difficulty));
}

}  // namespace

// Counts every erroneous song but names only the first in catalogue order. With three bad songs,
// the first called A, the message reads "song name : A - song count error : 3". firstError is set
// whenever errors is above 0, so it can be dereferenced after the early return.
engine::Status SongDataLoaderController::CheckSongs(const SongData& catalogue, DifficultMode difficulty) {
  const Song* firstError = nullptr;
  int errors = 0;
  for (const SongPtr& song : catalogue.listSong)
    if (IsErroneous(*song, difficulty)) {
      if (!firstError) firstError = song.get();
      ++errors;
    }
  if (errors == 0) return engine::OkStatus();
  return engine::Error{"song name : " + firstError->songName +
                       " - song count error : " + std::to_string(errors)};
}

SongCatalogueReader::Check SongDataLoaderController::SongCheck() {
  // The difficulty is read when the check is made and captured, so the check does not read that
  // setting again when a reader runs it later.
  return [difficulty = Song::gameDifficultMode()](const SongData& catalogue) {
    return CheckSongs(catalogue, difficulty);
  };
}

void SongDataLoaderController::Describe(engine::TypeBuilder<SongDataLoaderController>& type) {
  type.Field("defaultSongData", &SongDataLoaderController::defaultSongData)
      .Field("defaultSongDataAds", &SongDataLoaderController::defaultSongDataAds)
      .Field("isSkipDownload", &SongDataLoaderController::isSkipDownload);
}

void SongDataLoaderController::Awake() {
  if (SongDataLoaderController* existing = ins.Get(); existing && existing != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  ins = this;
  engine::DontDestroyOnLoad(GetGameObject());
}

void SongDataLoaderController::Update() {
  // The sweep goes first because the branches below return early. One step of kSongsPerStep songs
  // runs per frame until ClearExpiredSongAssets reports true, and the reference is then dropped.
  if (const SongData* sweeping = sweepingSongData_.Get();
      !sweeping || sweeping->ClearExpiredSongAssets(SongCatalogueReader::kSongsPerStep))
    sweepingSongData_ = nullptr;
  if (pendingSongData_) {
    // While a catalogue is still being read everything below waits, so the ads download cannot
    // start before the main one is settled.
    if (!pendingSongData_->reader->Step()) return;
    PendingCatalogue pending = std::move(*pendingSongData_);
    pendingSongData_.reset();
    FinishSongData(std::move(pending));
  }
  // The built-in catalogue's addresses, once it is read.
  if (!defaultSongData)
    if (const LevelController* level = LevelController::ins.Get()) {
      // Without this wait the main address would still be empty, and the test further down would
      // mark the main step as over before it began.
      if (level->IsReadingBuiltInSongData()) return;
      defaultSongData = level->builtInSongData;
    }
  if (isDownloadedSongData && isDownloadedSongDataAds) return;
  const RemoteConfig* remote = RemoteConfig::ins.Get();
  if (!remote || !remote->isLoad) return;
  if (GameConfig::IS_CALL_API_REQUEST < 1) {
    isDownloadedSongData = true;
    isDownloadedSongDataAds = true;
    return;
  }
  const std::string url = defaultSongData ? defaultSongData->CloudSongDataUrl() : std::string();
  const std::string adsUrl = defaultSongDataAds ? defaultSongDataAds->CloudSongDataAdsUrl() : std::string();
  // An empty address or a switched-off load counts as a finished step. For the main catalogue this
  // also opens the way for the ads download, which waits for isDownloadedSongData.
  if (url.empty() || GameConfig::ENABLE_TO_LOAD_SONG_DATA < 1) isDownloadedSongData = true;
  if (adsUrl.empty() || GameConfig::ENABLE_TO_LOAD_SONG_DATA_ADS < 1) isDownloadedSongDataAds = true;
  if (GameConfig::HTML5_GAME_URL.empty()) isDownloadedListSongsHtml5 = true;

  if (GameConfig::ENABLE_TO_LOAD_SONG_DATA >= 1 && !url.empty() && !isStartDownloadSongData) {
    isStartDownloadSongData = true;
    DebugLogger::Log("START DOWNLOAD SONG DATA");
    // The cached copy may serve only while it is unexpired and came from the same address; an
    // unexpired copy with a changed address is downloaded anew.
    const bool expired = SongData::IsExpired();
    const bool newAddress = PlayerDataStore::GetSongDataUrlDownloaded() != url;
    engine::Log::Info(std::string("SongData Expired: ") + BoolText(expired) +
                      " - has new song data url ::  " + BoolText(newAddress));
    // Stored before the start: with a usable cached copy, or without a client, StartDownload runs
    // a callback before it returns, and the callbacks use this address in their messages and when
    // recording it.
    songDataUrl_ = url;
    StartDownload(url, defaultSongData->CloudSongDataBackupUrl(), SongData::AbsoluteCachedSongDataAssetPath(),
                  !expired && !newAddress, &SongDataLoaderController::OnSongDataDownloaded,
                  &SongDataLoaderController::OnSongDataDownloadFailed, true);
  }

  if (GameConfig::ENABLE_TO_LOAD_SONG_DATA_ADS >= 1 && !adsUrl.empty() && !isStartDownloadSongDataAds &&
      isDownloadedSongData) {
    DebugLogger::Log("START DOWNLOAD SONG DATA ADS");
    isStartDownloadSongDataAds = true;
    const bool expired = SongData::IsSongDataAdsExpired();
    const bool newAddress = PlayerDataStore::GetSongDataAdsUrlDownloaded() != adsUrl;
    engine::Log::Info(std::string("SongDataAds Expired: ") + BoolText(expired) +
                      " - has new song data ads url :: " + BoolText(newAddress));
    songDataAdsUrl_ = adsUrl;
    StartDownload(adsUrl, defaultSongDataAds->CloudSongDataBackupUrl(),
                  SongData::AbsoluteCachedSongDataAdsAssetPath(), !expired && !newAddress,
                  &SongDataLoaderController::OnSongDataAdsDownloaded,
                  &SongDataLoaderController::OnSongDataAdsDownloadFailed, false);
  }

  if (!GameConfig::HTML5_GAME_URL.empty() && !isStartDownloadListSongsHtml5) {
    isStartDownloadListSongsHtml5 = true;
    StartCoroutine(LoadListSongsHtml5());
  }
}

// Takes one of three ways: a usable cached file goes to `landed` at once, a missing client calls
// `failed` at once, and otherwise a coroutine downloads into staging and calls back when done.
void SongDataLoaderController::StartDownload(const std::string& url, const std::string& backupUrl,
                                             const std::string& cachePath, bool cacheAllowed, Landed landed,
                                             Failed failed, bool showProgress) {
  if (cacheAllowed && engine::Files::Exists(cachePath)) {
    engine::Log::Info("LOAD FILE FROM CACHE: " + cachePath);
    (this->*landed)(true);
    return;
  }
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) {
    (this->*failed)();
    return;
  }
  engine::Ref<SongDataLoaderController> self(this);
  // The download can outlast this loader, so its callbacks hold a Ref and do nothing once Get()
  // yields null, rather than calling through a bare `this`.
  auto alive = [self](auto method, auto... args) {
    if (SongDataLoaderController* loader = self.Get()) (loader->*method)(args...);
  };
  CachedFileDownloader::Progress progress;
  if (showProgress)
    progress = [alive](float value) { alive(&SongDataLoaderController::ShowSongDataLoadingProgress, value); };
  // A catalogue's bundle holds its document and a manifest, so it needs little more than the document's cap.
  DownloadVerification catalogue = DownloadVerification::Bundle();
  catalogue.maxBytes = SongCatalogueReader::kMaxBytes + kManifestAndArchiveBytes;
  StartCoroutine(client->AssetClient().Download(
      url, StagingPath(cachePath), [alive, landed](bool fromCache) { alive(landed, fromCache); },
      [alive, failed] { alive(failed); }, std::move(progress), false, backupUrl, std::move(catalogue)));
}

std::string SongDataLoaderController::OpenedFile(const std::string& cachePath, bool fromCache) {
  return fromCache ? cachePath : StagingPath(cachePath);
}

// A cached file needs no move and reports true, so callers test fromCache themselves before
// recording a new time and address. For a fresh one the result rests on the rename, which replaces
// an older bundle of that name; the staging and cache paths share a directory.
bool SongDataLoaderController::Adopt(const std::string& cachePath, bool fromCache) {
  if (fromCache) return true;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(cachePath).parent_path(), error);
  std::filesystem::rename(StagingPath(cachePath), cachePath, error);
  if (error) engine::Log::Error("The downloaded song data could not be cached: " + error.message());
  return !error;
}

void SongDataLoaderController::OnSongDataDownloaded(bool fromCache) {
  const std::string file = OpenedFile(SongData::AbsoluteCachedSongDataAssetPath(), fromCache);
  engine::Result<SongData::BundleCatalogue> read = SongData::ReadBundle(
      file, [](const std::string& name) { DebugLogger::Log("DOWNLOAD SongData COMPLETE " + name); });
  if (!read) {
    engine::Log::Error("Load song data failed: " + engine::Url::ForLog(songDataUrl_) + " - " +
                       read.ErrorMessage());
    RejectSongData(fromCache);
    return;
  }
  // A big catalogue is read over the next frames while the game goes on; a small one at once.
  const bool small = SongCatalogueReader::CatalogueIsSmall(read->text.size());
  // The text is moved into the reader here, which is why its size was judged beforehand. The song
  // check travels with the reader, and its verdict is fetched later through Checked().
  PendingCatalogue pending{std::make_unique<SongCatalogueReader>(std::move(read->text), SongCheck()),
                           read->name, fromCache};
  if (small) pending.reader->StepToEnd();
  if (pending.reader->Step())
    FinishSongData(std::move(pending));
  else
    pendingSongData_ = std::move(pending);
}

// Drops the staged file of a refused download, then ends the step as failed. A refused cached
// bundle is left where it is.
void SongDataLoaderController::RejectSongData(bool fromCache) {
  if (!fromCache)
    (void)engine::Files::Delete(StagingPath(SongData::AbsoluteCachedSongDataAssetPath()),
                                engine::DataFolder::Path());
  OnSongDataDownloadFailed();
}

void SongDataLoaderController::FinishSongData(PendingCatalogue pending) {
  const std::string cachePath = SongData::AbsoluteCachedSongDataAssetPath();
  const std::string address = engine::Url::ForLog(songDataUrl_);
  engine::Result<std::unique_ptr<SongData>> read = pending.reader->Take();
  if (!read) {
    engine::Log::Error("Load song data failed: " + address + " - " + read.ErrorMessage());
    RejectSongData(pending.fromCache);
    return;
  }
  if (const engine::Status& checked = pending.reader->Checked(); !checked) {
    engine::Log::Error("Load song data failed song is error: " + address + " - " + checked.ErrorMessage());
    RejectSongData(pending.fromCache);
    return;
  }
  read.Value()->SetName(pending.name);
  engine::Ref<SongData> catalogue = SongData::Keep(std::move(read).Value());
  // The step is now over, so when Update made this call, its remaining lines can start the ads
  // download in the same frame.
  isDownloadedSongData = true;
  // A big catalogue's expired assets are swept over the next frames.
  if (!catalogue->ClearExpiredSongAssets(SongCatalogueReader::kSongsPerStep)) sweepingSongData_ = catalogue;
  // Only a fresh download that reached the cache moves the time and the address on. If the rename
  // fails, the catalogue is still used in this run but its address stays unrecorded.
  if (!pending.fromCache && Adopt(cachePath, pending.fromCache)) {
    StorageRegistry::Instance().PlayerSelections().SetSongDataTime(engine::DateTime::Now());
    PlayerDataStore::SetSongDataUrlDownloaded(songDataUrl_);
  }
  // The listeners look at the new lists, which a big catalogue has some frames later.
  auto announce = [self = engine::Ref<SongDataLoaderController>(this)] {
    if (SongDataLoaderController* loader = self.Get())
      loader->onDownloadedSongData.Invoke("SongDataLoaderController.onDownloadedSongData");
  };
  if (LevelController* level = LevelController::ins.Get())
    level->PrepareListSong(catalogue, std::move(announce));
  else
    announce();
}

void SongDataLoaderController::OnSongDataDownloadFailed() {
  // A failure ends the step as well; otherwise the ads download would wait for the whole run.
  isDownloadedSongData = true;
  DebugLogger::LogError("Load song data failed: " + engine::Url::ForLog(songDataUrl_));
}

void SongDataLoaderController::OnSongDataAdsDownloaded(bool fromCache) {
  const std::string cachePath = SongData::AbsoluteCachedSongDataAdsAssetPath();
  const std::string file = OpenedFile(cachePath, fromCache);
  // The ads catalogue is read within this call, without the frame-by-frame reader the main one
  // uses. A file that does not open is deleted only if it is the staged one.
  engine::Result<std::unique_ptr<SongData>> read = SongData::ReadBundleNow(
      file, [](const std::string& name) { DebugLogger::Log("DOWNLOAD SongDataAds COMPLETE " + name); });
  if (!read) {
    engine::Log::Error("Load song data ads failed: " + read.ErrorMessage());
    if (!fromCache) (void)engine::Files::Delete(file, engine::DataFolder::Path());
    OnSongDataAdsDownloadFailed();
    return;
  }
  engine::Ref<SongData> catalogue = SongData::Keep(std::move(read).Value());
  if (LevelController* level = LevelController::ins.Get()) level->UpdateSongDataAds(catalogue);
  isDownloadedSongDataAds = true;
  catalogue->ClearExpiredSongAssets();
  if (!fromCache && Adopt(cachePath, fromCache)) {
    StorageRegistry::Instance().PlayerSelections().SetSongDataAdsTime(engine::DateTime::Now());
    PlayerDataStore::SetSongDataAdsUrlDownloaded(songDataAdsUrl_);
  }
}

void SongDataLoaderController::OnSongDataAdsDownloadFailed() {
  isDownloadedSongDataAds = true;
  DebugLogger::LogError("Load song data ads failed: " + engine::Url::ForLog(songDataAdsUrl_));
}

void SongDataLoaderController::ShowSongDataLoadingProgress(float progress) {
  if (progress <= 0) return;
  engine::Result<std::string> percent = engine::NumberFormat::Format(progress * 100, "0.00");
  if (showLoadingText)
    showLoadingText("Loading Song Data: " + (percent ? percent.Value() : std::string()) + "%");
}

engine::Routine SongDataLoaderController::LoadListSongsHtml5() {
  const std::string url = GameConfig::HTML5_GAME_URL;
  if (url.empty()) co_return;
  DebugLogger::Log("Start load list songs html5 games: " + engine::Url::ForLog(url));
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) co_return;
  // The download is stepped by hand instead of being started as its own coroutine, so that the
  // values it yields can be read here.
  engine::Routine download =
      client->AssetClient().Download(url, client->FileDownloaderClient().GetLocalPath(url),
                                     GameConfig::NUM_HOUR_EXPIRE_SONGDATA, true, {}, false);
  std::optional<HttpResponse> last;
  while (download.MoveNext()) {
    const HttpResponse* response = download.Current().Value().As<HttpResponse>();
    // Only the value of the last step counts: a response followed by a step without one is
    // forgotten. It is copied so that it outlives the next MoveNext.
    last = response ? std::optional<HttpResponse>(*response) : std::nullopt;
    co_yield nullptr;
  }
  DebugLogger::Log("End load list songs html5 games: " + engine::Url::ForLog(url));
  if (!last || last->text.empty()) co_return;
  if (LevelController* level = LevelController::ins.Get()) level->MakeListSongHtml5FromText(last->text);
}

}  // namespace tapline

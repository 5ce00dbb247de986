/*
 * Keeps the coin headers up to date, hands out avatar pictures, counts song plays and sends the
 * player's statistics to the service. The play counts live in an object file that is read and
 * written whole for each count, not in a member. CheckAndUpdatePlayerInfoCloud leads the cloud
 * work: it first lets the song lists be rebuilt, then posts the values that differ from those last
 * accepted. Pictures and requests go through the static `services`, whose members are tested
 * before they are called.
 */
#include "game/ranking/player_info_controller.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "game/core/common_util.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/path_guard.h"
#include "game/ranking/game_player.h"
#include "game/ranking/player_info.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {

namespace {

constexpr std::string_view kCustomAvatarPrefix = "custom";

// A server score as a whole number of PP, toward zero; out-of-range values end at the int limits.
int Truncated(float score) {
  // NaN has to be caught first: it would pass through the clamp unchanged, and converting it to
  // int is undefined. Otherwise 1234.9 gives 1234 and -2.7 gives -2.
  if (std::isnan(score)) return 0;
  const double whole = std::trunc(static_cast<double>(score));
  return static_cast<int>(std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// The derivation's two lists, stored again after every entry as they grow.
class RebuiltStatistics {
 public:
  // Both lists start empty, so the first Add replaces the stored ones. Each song begins with 1
  // play; while the counts are equal GetSongPlayMost returns the song added first, which for the
  // sorted local top list is the one with the most PP.
  void Add(const std::string& songId, int pp) {
    ppList_.listPlayerPP.push_back({songId, pp});
    plays_.listPlayerPP.push_back({songId, 1});
    PlayerPPSystem::SaveAllSongPP(ppList_);
    PlayerInfoController::SetListTimePlaySongData(plays_);
  }

 private:
  ListPlayerPPData ppList_;
  ListPlayerPPData plays_;
};

void Post(const PlayerInfoRowData& row, std::function<void()> onAccepted, std::string what) {
  // Without a request function `onAccepted` does not run either, so the stored "last accepted"
  // value stays as it was and the row still counts as unsent.
  if (!PlayerInfoController::services.postRow) return;
  PlayerInfoController::services.postRow(
      row,
      [onAccepted = std::move(onAccepted), what] {
        onAccepted();
        DebugLogger::Log("Post player " + what + " success");
      },
      [what] { DebugLogger::Log("Post player " + what + " failed"); });
}

// The service knows only the songs the game ships; a row about another is not sent.
bool Postable(const std::string& songId, std::string_view what) {
  // With no lookup handed in, every song counts as unknown and rows about songs are not sent.
  // Callers test this last, so the log line appears only for a row that was otherwise due.
  const auto& known = PlayerInfoController::services.isBuiltInSong;
  if (known && known(songId)) return true;
  DebugLogger::Log("Player " + std::string(what) + " not posted: " + songId + " is no built-in song");
  return false;
}

}  // namespace

bool PlayerInfoController::IsPlayerInfoCloudEnable() {
  return GameConfig::PLAYER_INFO_CLOUD_ENABLE > 0;
}

std::optional<std::string> PlayerInfoController::MakeCustomAvatarPath(std::string_view avatarId) {
  // The result is used only after the checks below. An id such as "custom_7" gives "custom_7.jpeg"
  // in the folder, while "a/b" gives none even if the guard accepts it, because it would name a
  // subfolder.
  engine::Result<std::filesystem::path> path =
      PathGuard::Resolve(engine::DataFolder::Path() / "custom_avatars", avatarId, ".jpeg");
  // One file right in the folder: an id is never a path.
  if (!path || avatarId.empty() || avatarId.find('/') != std::string_view::npos) return std::nullopt;
  return path.Value().string();
}

std::string PlayerInfoController::CustomAvatarUrl(std::string_view avatarId) {
  const std::string base = services.avatarImageBaseUrl ? services.avatarImageBaseUrl() : std::string();
  return base + "/avatars/" + engine::Url::EscapeQueryValue(avatarId) + ".jpeg";
}

void PlayerInfoController::GetAvatarIcon(const std::string& avatarId,
                                         std::function<void(engine::Sprite*)> onSprite,
                                         std::function<void()> onFailed) {
  // The prefix alone chooses the way: an id starting with "custom" is looked up as a picture file,
  // any other goes to the catalogue and is answered before the return.
  if (!avatarId.starts_with(kCustomAvatarPrefix)) {
    engine::Sprite* icon = services.characterIcon ? services.characterIcon(avatarId) : nullptr;
    if (icon) {
      if (onSprite) onSprite(icon);
    } else if (onFailed) {
      onFailed();
    }
    return;
  }
  const std::optional<std::string> path = MakeCustomAvatarPath(avatarId);
  // A missing downloader takes the same way out as a refused id, so `onFailed` still runs and the
  // caller is not left waiting.
  if (!path || !services.downloadImage) {
    engine::Log::Warning("Avatar id refused: " + CommonUtil::StripInvalidChars(avatarId));
    if (onFailed) onFailed();
    return;
  }
  const std::string url = CustomAvatarUrl(avatarId);
  // The picture may arrive after the controller is gone, so the callback holds a Ref and not a
  // bare `this`; in that case neither callback runs. Otherwise customAvatars_ takes ownership and
  // `onSprite` gets a plain pointer into it. If two requests for one id overlap, the second
  // picture is dropped and both callers receive the first.
  auto keep = [self = engine::Ref<PlayerInfoController>(this), avatarId,
               onSprite](std::unique_ptr<engine::Sprite> sprite) {
    PlayerInfoController* controller = self.Get();
    if (!controller) return;
    // The first picture of an id stays: widgets may be showing it.
    auto [kept, added] =
        controller->customAvatars_.try_emplace(avatarId, std::shared_ptr<engine::Sprite>(std::move(sprite)));
    if (onSprite) onSprite(kept->second.get());
  };
  auto failed = [url, onFailed] {
    DebugLogger::Log("Load image failed :: " + engine::Url::ForLog(url));
    if (onFailed) onFailed();
  };
  StartCoroutine(services.downloadImage(url, *path, std::move(keep), std::move(failed)));
}

void PlayerInfoController::Register(PlayerInfo* header) {
  // Headers are compared as Refs, so registering the same one twice leaves a single entry and it
  // is refreshed once per update.
  const engine::Ref<PlayerInfo> ref(header);
  if (std::find(headers_.begin(), headers_.end(), ref) == headers_.end()) headers_.push_back(ref);
}

void PlayerInfoController::Unregister(PlayerInfo* header) {
  std::erase(headers_, engine::Ref<PlayerInfo>(header));
}

void PlayerInfoController::UpdatePlayerCoin() {
  Refresh(&PlayerInfo::UpdateCoinInfo);
}

void PlayerInfoController::UpdatePlayerInfo() {
  Refresh(&PlayerInfo::UpdateInfo);
}

// Over a copy: a refresh may register or unregister headers.
void PlayerInfoController::Refresh(void (PlayerInfo::*update)()) {
  // Entries whose header no longer exists are dropped first. Get() is still tested inside the
  // loop, since updating one header may destroy a later one in the copy.
  std::erase_if(headers_, [](const engine::Ref<PlayerInfo>& header) { return !header; });
  for (const engine::Ref<PlayerInfo>& header : std::vector(headers_))
    if (PlayerInfo* shown = header.Get()) (shown->*update)();
}

void PlayerInfoController::CountTimePlaySong(const std::string& songId) {
  // The count is a read, change and save of the whole table, with `pp` holding the number of
  // plays. A new song goes to the end, which keeps the order of first play that GetSongPlayMost
  // relies on for ties.
  ListPlayerPPData table = GetNumTimePlaySongData();
  auto entry = std::find_if(table.listPlayerPP.begin(), table.listPlayerPP.end(),
                            [&songId](const PlayerPPData& data) { return data.songId == songId; });
  if (entry != table.listPlayerPP.end())
    ++entry->pp;
  else
    table.listPlayerPP.push_back({songId, 1});
  SetListTimePlaySongData(table);
}

ListPlayerPPData PlayerInfoController::GetNumTimePlaySongData() {
  std::optional<ListPlayerPPData> stored =
      DatFileStore::Instance().Load<ListPlayerPPData>(NumTimePlaySongTableKey());
  if (stored) return *stored;
  // Load gives nothing both for a missing file and for one that does not read; the call tells them
  // apart by whether the file exists.
  KeepAsideUnreadableTable();
  return {};
}

// A table file that does not read is moved beside it, so the next count starts a new one without
// destroying the old counts.
void PlayerInfoController::KeepAsideUnreadableTable() {
  const engine::Result<std::filesystem::path> file = DatFileStore::PathOf(NumTimePlaySongTableKey());
  if (!file || !engine::Files::Exists(file.Value())) return;
  std::filesystem::path aside = file.Value();
  // Appends to the full name, so "x.dat" would become "x.dat.unreadable" in the same folder. The
  // error_code form of rename reports a failure in the log line below instead of throwing.
  aside += ".unreadable";
  std::error_code error;
  std::filesystem::rename(file.Value(), aside, error);
  engine::Log::Error("Play-count table unreadable, kept as " + aside.filename().string() +
                     (error ? " failed: " + error.message() : std::string()));
}

void PlayerInfoController::SetListTimePlaySongData(const ListPlayerPPData& table) {
  if (engine::Status saved = DatFileStore::Instance().Save(table, NumTimePlaySongTableKey()); !saved)
    engine::Log::Error("Play-count table not saved: " + saved.ErrorMessage());
}

std::string PlayerInfoController::NumTimePlaySongTableKey() {
  return GameConfig::PLAYER_INFO_TABLE_KEY + "_NumTimePlaySongData";
}

std::optional<PlayerPPData> PlayerInfoController::GetSongPlayMost() {
  const ListPlayerPPData table = GetNumTimePlaySongData();
  // max_element keeps the first of equal counts.
  auto most = std::max_element(table.listPlayerPP.begin(), table.listPlayerPP.end(),
                               [](const PlayerPPData& a, const PlayerPPData& b) { return a.pp < b.pp; });
  if (most == table.listPlayerPP.end()) return std::nullopt;
  return *most;
}

void PlayerInfoController::CheckAndUpdatePlayerStatisticsDataFromSongPPLeadeboard() {
  if (!IsPlayerInfoCloudEnable() || PlayerDataStore::IsStatisticsFromPPInfo()) return;
  // Marked before any work, so a second call returns at the test above even while a server request
  // is still running.
  PlayerDataStore::SetStatisticsFromPPInfo(1);

  const ListPlayerPPData top = PlayerPPSystem::LoadTopPPList();
  // The local list is preferred and handled before this returns, so the posts that follow in
  // CheckAndUpdatePlayerInfoCloud already see the rebuilt lists.
  if (!top.listPlayerPP.empty()) {
    DebugLogger::Log("handle data from local :: " + CommonUtil::ToPrettyJson(top));
    RebuiltStatistics rebuilt;
    for (const PlayerPPData& entry : top.listPlayerPP) rebuilt.Add(entry.songId, entry.pp);
    return;
  }
  const std::string playerId = GamePlayer::Own().PlayerId();
  DebugLogger::Log("Get data from server for user = " + playerId);
  if (!services.getSongPPBoard) return;
  // Passed on for failure and called at the end of success, so the loading overlay is taken down
  // either way. It uses only the static `services`, so it does not depend on the controller still
  // existing.
  auto hide = [] {
    if (services.hideSmallLoading) services.hideSmallLoading();
  };
  services.getSongPPBoard(
      playerId,
      [playerId, hide](const std::vector<LeaderboardSongPP>& board, const std::string& json) {
        if (!board.empty()) {
          DebugLogger::Log("handle data get from server :: " + json);
          PlayerDataStore::SetSongPPCache(playerId, json);
          RebuiltStatistics rebuilt;
          // On this board an entry's PlayerId() holds the song id, and its score is the PP reached
          // on that song. An empty board leaves the stored lists untouched.
          for (const LeaderboardSongPP& entry : board) rebuilt.Add(entry.PlayerId(), Truncated(entry.score));
        }
        hide();
      },
      hide);
}

void PlayerInfoController::CheckAndUpdatePlayerInfoCloud() {
  CheckAndUpdatePlayerStatisticsDataFromSongPPLeadeboard();
  if (!IsPlayerInfoCloudEnable() || IsUpdatePlayerInfoToCloud) return;
  // Set before posting, so further calls in this run send nothing, even if a post fails. A failed
  // value is not stored as accepted, so a later run finds the difference again and sends it.
  IsUpdatePlayerInfoToCloud = true;
  PostStatistics();
}

// Three independent posts; each stores on success the value it sent.
void PlayerInfoController::PostStatistics() {
  // With 500 last accepted, a total of 500 sends nothing and 620 is posted; 620 is stored only
  // once accepted. The lambdas keep the value sent, because the player's PP may have grown by the
  // time the answer comes.
  const int total = PlayerPPSystem::GetAllSongPPSum();
  if (PlayerDataStore::GetTotalPPAllTimeCloud() < total)
    Post(
        PlayerInfoRowData(PlayerInfoRowType::TotalPP, total, ""),
        [total] { PlayerDataStore::SetTotalPPAllTimeCloud(total); }, "total pp");

  const std::optional<PlayerPPData> best = PlayerPPSystem::GetBestSongPP();
  if (best && best->pp > PlayerDataStore::GetMaxPPOfSongCloud() && Postable(best->songId, "max pp song"))
    Post(
        PlayerInfoRowData(PlayerInfoRowType::MaxPPOfSong, best->pp, best->songId),
        [pp = best->pp] { PlayerDataStore::SetMaxPPOfSongCloud(pp); }, "max pp song");

  // Compared by song id and not by count: more plays of the same favourite do not post again, only
  // a change of favourite does.
  const std::optional<PlayerPPData> favourite = GetSongPlayMost();
  if (favourite && favourite->songId != PlayerDataStore::GetFavoriteSongsCloud() &&
      Postable(favourite->songId, "favorite song"))
    Post(
        PlayerInfoRowData(PlayerInfoRowType::FavoriteSong, favourite->pp, favourite->songId),
        [songId = favourite->songId] { PlayerDataStore::SetFavoriteSongsCloud(songId); }, "favorite song");
}

}  // namespace tapline

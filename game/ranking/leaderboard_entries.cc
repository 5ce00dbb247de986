/*
 * Reads the fields that leaderboard entries pack into their `playerId` text. Descriptors are split
 * anew on every call and nothing is cached, so a changed `playerId` shows at once. For the
 * device's own player, name and avatar come from the stored selections, so the board shows the
 * current choice and not the posted one.
 */
#include "game/ranking/leaderboard_entries.h"

#include <algorithm>
#include <charconv>

#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/text/strings.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

bool IsOwnDevice(const std::string& id) {
  return id == engine::Services::Device().DeviceUniqueId();
}

std::string Piece(const std::vector<std::string>& pieces, size_t at) {
  return at < pieces.size() ? pieces[at] : std::string();
}

// The whole piece has to be a number: "12" gives 12, while "12x", "1.5" and an empty piece give 0.
int IntegerPiece(const std::vector<std::string>& pieces, size_t at) {
  const std::string text = Piece(pieces, at);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

const IPlayerSelectionStorage& Selections() {
  return StorageRegistry::Instance().PlayerSelections();
}

}  // namespace

std::vector<std::string> DescriptorPieces(const std::string& descriptor) {
  return engine::Strings::Split(descriptor, "_");
}

std::string LeaderboardPlayer::AvatarId() const {
  return IsMainPlayer() ? Selections().PlayerAvatarId() : avatarId;
}

void LeaderboardPlayer::Describe(engine::RecordBuilder<LeaderboardPlayer>& r) {
  r.Inherit<GamePlayer>().Field("score", &LeaderboardPlayer::score);
}

std::string PlayerDescriptor::PlayerId(const std::string& descriptor) {
  // front() relies on the split giving at least one piece, even for empty text.
  return DescriptorPieces(descriptor).front();
}

std::string PlayerDescriptor::Name(const std::string& descriptor) {
  const std::vector<std::string> pieces = DescriptorPieces(descriptor);
  if (IsOwnDevice(pieces.front())) return Selections().PlayerName();
  return Piece(pieces, 1);
}

std::string PlayerDescriptor::AvatarId(const std::string& descriptor) {
  const std::vector<std::string> pieces = DescriptorPieces(descriptor);
  if (IsOwnDevice(pieces.front())) return Selections().PlayerAvatarId();
  if (pieces.size() < 3) return {};
  // Cut from the full text, not taken from pieces[2], to keep any "_" in the avatar id:
  // "d1_Ann_cat_blue" skips 2 + 1 + 3 + 1 = 7 characters and gives "cat_blue".
  return descriptor.substr(pieces[0].size() + 1 + pieces[1].size() + 1);
}

void SongLeaderboardPlayer::Describe(engine::RecordBuilder<SongLeaderboardPlayer>& r) {
  r.Inherit<LeaderboardPlayer>();
}

void LeaderboardPlayerPP::Describe(engine::RecordBuilder<LeaderboardPlayerPP>& r) {
  r.Inherit<GamePlayer>()
      .Field("index", &LeaderboardPlayerPP::index)
      .Field("score", &LeaderboardPlayerPP::score);
}

std::string LeaderboardSongPP::PlayerId() const {
  std::string song = DescriptorPieces(playerId).front();
  // Undoes the swap that keeps the id in one piece: "my+song_2_350_1,5" gives "my_song".
  std::replace(song.begin(), song.end(), '+', '_');
  return song;
}

int LeaderboardSongPP::GameDifficult() const {
  return IntegerPiece(DescriptorPieces(playerId), 1);
}

int LeaderboardSongPP::MaxScore() const {
  return IntegerPiece(DescriptorPieces(playerId), 2);
}

std::string LeaderboardSongPP::Speed() const {
  const std::vector<std::string> pieces = DescriptorPieces(playerId);
  // The default covers a missing piece; one that is there but empty comes back empty.
  if (pieces.size() < 4) return "1";
  std::string speed = pieces[3];
  // In the same descriptor the fourth piece "1,5" becomes "1.5".
  std::replace(speed.begin(), speed.end(), ',', '.');
  return speed;
}

void LeaderboardSongPP::Describe(engine::RecordBuilder<LeaderboardSongPP>& r) {
  r.Inherit<GamePlayer>().Field("score", &LeaderboardSongPP::score).Field("index", &LeaderboardSongPP::index);
}

}  // namespace tapline

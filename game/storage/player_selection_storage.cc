/*
 * Reads and writes the player's choices and download stamps straight through the preference calls
 * of the base class, so no value is cached here and the clock is the one field. A getter supplies
 * its default when the key is absent, which lets a reset simply delete the key. Week-unlock keys
 * carry the current event id, so the same call reaches a different entry once the event changes.
 * Stamps are stored as text through StoredDate, and the expiry tests parse them back and measure
 * their age against the clock.
 */
#include "game/storage/player_selection_storage.h"

#include <string>

#include "engine/core/guid.h"
#include "engine/text/date_time.h"
#include "engine/text/number_format.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/storage/current_level_keys.h"
#include "game/storage/stored_date.h"

namespace tapline {
namespace {

// These strings name entries that persist between runs. Changing one makes the value saved under
// the old name unreachable, and the getter falls back to its default.
constexpr std::string_view kPlayerCharacterKey = "InUseCharacter";
constexpr std::string_view kCompanionCharacterKey = "SK-InUseCharacter";
constexpr std::string_view kOpponentCharacterKey = "OP-InUseCharacter";
constexpr std::string_view kNoteSkinKey = "NOTE-InUseCharacter";
constexpr std::string_view kHealthBarKey = "healthbar-InUseCharacter";
constexpr std::string_view kTouchEffectKey = "toucheffect-InUseCharacter";
constexpr std::string_view kComboTextKey = "combotext-InUseCharacter";
constexpr std::string_view kCountdownKey = "countdown-InUseCharacter";
constexpr std::string_view kComboTextEachTurnKey = "combotexteachturn-InUseCharacter";
constexpr std::string_view kMapKey = "MAP-InUseCharacter";
constexpr std::string_view kSongKey = "SONG-InUseCharacter";
constexpr std::string_view kPlayerNameKey = "PlayerNameKey";
constexpr std::string_view kPlayerAvatarIdKey = "PlayerAvatarIdKey";
constexpr std::string_view kPlayerAvatarKey = "PlayerAvatarKey";
constexpr std::string_view kBackupDataIdKey = "GetBackupDataIdKey";
constexpr std::string_view kSongAssetPrefix = "SongAssetKey_";
constexpr std::string_view kCachedSongDataKey = "CachedSongDataKey";
constexpr std::string_view kCachedSongDataAdsKey = "CachedSongDataAdsKey";
// Appended after the event id for one key, while the next constant goes before it for the other.
// With event id "e1" the keys are "e1current-week-unlock" and "current-week-unlock_e1note-up", so
// the two values never share an entry.
constexpr std::string_view kWeekUnlockSuffix = "current-week-unlock";
constexpr std::string_view kNoteUpWeekUnlockPrefix = "current-week-unlock_";
constexpr std::string_view kNoteUpSuffix = "note-up";

std::string CurrentEventId() {
  return CurrentLevelKeys::EventId();
}

}  // namespace

// An empty function is replaced here, so now_ is always callable and HoursSince needs no check.
PlayerSelectionStorage::PlayerSelectionStorage(std::function<engine::DateTime()> now)
    : now_(now ? std::move(now) : std::function<engine::DateTime()>(&engine::DateTime::Now)) {}

std::string PlayerSelectionStorage::WeekUnlockKey() {
  return CurrentEventId().append(kWeekUnlockSuffix);
}

std::string PlayerSelectionStorage::NoteUpWeekUnlockKey() {
  return std::string(kNoteUpWeekUnlockPrefix).append(CurrentEventId()).append(kNoteUpSuffix);
}

std::string PlayerSelectionStorage::SongAssetKey(std::string_view songId) {
  return std::string(kSongAssetPrefix).append(songId);
}

// Like the getters below, this returns the default id without storing it, so reading leaves an
// absent key absent.
std::string PlayerSelectionStorage::PlayerCharacterId() const {
  return GetValue(kPlayerCharacterKey, DEFAULT_PLAYER_CHARACTER);
}
std::string PlayerSelectionStorage::CompanionCharacterId() const {
  return GetValue(kCompanionCharacterKey, DEFAULT_COMPANION_CHARACTER);
}
std::string PlayerSelectionStorage::OpponentCharacterId() const {
  return GetValue(kOpponentCharacterKey, DEFAULT_OPPONENT_CHARACTER);
}
std::string PlayerSelectionStorage::NoteSkinId() const {
  return GetValue(kNoteSkinKey, DEFAULT_NOTE_SKIN);
}
std::string PlayerSelectionStorage::HealthBarId() const {
  return GetValue(kHealthBarKey, DEFAULT_HEALTH_BAR);
}
std::string PlayerSelectionStorage::TouchEffectId() const {
  return GetValue(kTouchEffectKey, DEFAULT_TOUCH_EFFECT);
}
std::string PlayerSelectionStorage::ComboTextId() const {
  return GetValue(kComboTextKey, DEFAULT_COMBO_TEXT);
}
std::string PlayerSelectionStorage::CountdownId() const {
  return GetValue(kCountdownKey, DEFAULT_COUNTDOWN);
}
std::string PlayerSelectionStorage::ComboTextEachTurnId() const {
  return GetValue(kComboTextEachTurnKey, DEFAULT_COMBO_TEXT_EACH_TURN);
}
std::string PlayerSelectionStorage::MapId() const {
  return GetValue(kMapKey, DEFAULT_MAP);
}

// The HasCustom tests compare the resolved id, so an absent key and a stored default id both count
// as not custom.
bool PlayerSelectionStorage::HasCustomPlayerCharacter() const {
  return PlayerCharacterId() != DEFAULT_PLAYER_CHARACTER;
}
bool PlayerSelectionStorage::HasCustomCompanionCharacter() const {
  return CompanionCharacterId() != DEFAULT_COMPANION_CHARACTER;
}
bool PlayerSelectionStorage::HasCustomOpponentCharacter() const {
  return OpponentCharacterId() != DEFAULT_OPPONENT_CHARACTER;
}
bool PlayerSelectionStorage::HasCustomNoteSkin() const {
  return NoteSkinId() != DEFAULT_NOTE_SKIN;
}
bool PlayerSelectionStorage::HasCustomHealthBar() const {
  return HealthBarId() != DEFAULT_HEALTH_BAR;
}
bool PlayerSelectionStorage::HasCustomTouchEffect() const {
  return TouchEffectId() != DEFAULT_TOUCH_EFFECT;
}
bool PlayerSelectionStorage::HasCustomComboText() const {
  return ComboTextId() != DEFAULT_COMBO_TEXT;
}
bool PlayerSelectionStorage::HasCustomCountdown() const {
  return CountdownId() != DEFAULT_COUNTDOWN;
}
bool PlayerSelectionStorage::HasCustomComboTextEachTurn() const {
  return ComboTextEachTurnId() != DEFAULT_COMBO_TEXT_EACH_TURN;
}

// Deleting the keys makes the three getters return their defaults again. Note skin, health bar and
// the other cosmetic choices stay as they are.
void PlayerSelectionStorage::ResetCharacterSelections() {
  DeleteKey(kPlayerCharacterKey);
  DeleteKey(kOpponentCharacterKey);
  DeleteKey(kCompanionCharacterKey);
}

void PlayerSelectionStorage::ResetMapSelection() {
  DeleteKey(kMapKey);
}

std::string PlayerSelectionStorage::SongId() const {
  return GetValue(kSongKey, DEFAULT_SONG);
}

// Afterwards SongId returns "default-song" until the key is written again.
void PlayerSelectionStorage::ResetSongSelection() {
  DeleteKey(kSongKey);
}

// Returns 0 when nothing is stored for the current event, so that case looks the same as a stored
// 0. Values of earlier events remain under their own keys.
int PlayerSelectionStorage::WeekUnlock() const {
  return GetValue(WeekUnlockKey(), 0);
}
void PlayerSelectionStorage::SetWeekUnlock(int value) {
  SetValue(WeekUnlockKey(), value);
}
int PlayerSelectionStorage::NoteUpWeekUnlock() const {
  return GetValue(NoteUpWeekUnlockKey(), 0);
}
// Writes under the event current at the moment of the call; a value read before an event change
// and written after it lands under the new event.
void PlayerSelectionStorage::SetNoteUpWeekUnlock(int value) {
  SetValue(NoteUpWeekUnlockKey(), value);
}

std::string PlayerSelectionStorage::PlayerName() const {
  return GetValue(kPlayerNameKey, DEFAULT_PLAYER_NAME);
}
// A player who saves the name "Anonymous" is treated as having none, since the test compares text
// and does not look for the key.
bool PlayerSelectionStorage::HasPlayerName() const {
  return PlayerName() != DEFAULT_PLAYER_NAME;
}
void PlayerSelectionStorage::SetPlayerName(std::string_view name) {
  SetValue(kPlayerNameKey, name);
}

// Empty text means no avatar id is stored. The explicit string_view selects the typed GetValue
// overload, which returns plain text instead of a Result.
std::string PlayerSelectionStorage::PlayerAvatarId() const {
  return GetValue(kPlayerAvatarIdKey, std::string_view());
}
void PlayerSelectionStorage::SetPlayerAvatarId(std::string_view avatarId) {
  SetValue(kPlayerAvatarIdKey, avatarId);
}
int PlayerSelectionStorage::PlayerAvatarIndex() const {
  return GetValue(kPlayerAvatarKey, 0);
}
// The index and the avatar id live under separate keys; setting one leaves the other unchanged.
void PlayerSelectionStorage::SetPlayerAvatarIndex(int index) {
  SetValue(kPlayerAvatarKey, index);
}

// Not const because the first read may write. The new id is stored before it is returned, so later
// calls give the same one; empty stored text is treated as missing.
std::string PlayerSelectionStorage::BackupDataId() {
  std::string id = GetValue(kBackupDataIdKey, std::string_view());
  if (!id.empty()) return id;
  id = engine::Guid::NewText();
  SetValue(kBackupDataIdKey, id);
  return id;
}

// The time must be on the same local clock as now_, because HoursSince subtracts the two directly.
// Storing again for the same song replaces its earlier stamp.
void PlayerSelectionStorage::SetSongAssetTime(std::string_view songId, engine::DateTime localTime) {
  SetValue(SongAssetKey(songId), StoredDate::ToText(localTime));
}
// With the stamp gone, IsSongAssetExpired answers false for this song.
void PlayerSelectionStorage::DeleteSongAssetTime(std::string_view songId) {
  DeleteKey(SongAssetKey(songId));
}
void PlayerSelectionStorage::SetSongDataTime(engine::DateTime localTime) {
  SetValue(kCachedSongDataKey, StoredDate::ToText(localTime));
}
void PlayerSelectionStorage::SetSongDataAdsTime(engine::DateTime localTime) {
  SetValue(kCachedSongDataAdsKey, StoredDate::ToText(localTime));
}

// The result keeps fractions of an hour and is negative for a stamp later than the clock, which
// the expiry tests then read as not expired. Callers rule out an empty stamp first.
double PlayerSelectionStorage::HoursSince(const std::string& stamp) const {
  return (now_() - StoredDate::Parse(stamp)).TotalHours();
}

bool PlayerSelectionStorage::IsSongDataStampExpired(std::string_view key, int limitHours) const {
  const std::string stamp = GetValue(key, std::string_view());
  // The empty check comes first so that missing text is never parsed. The limit itself still
  // counts as fresh: with a limit of 24, an age of 24.0 hours is not expired and 24.5 is.
  return stamp.empty() || HoursSince(stamp) > limitHours;
}

bool PlayerSelectionStorage::IsSongDataExpired() const {
  return IsSongDataStampExpired(kCachedSongDataKey, GameConfig::NUM_HOUR_EXPIRE_SONGDATA);
}

bool PlayerSelectionStorage::IsSongDataAdsExpired() const {
  return IsSongDataStampExpired(kCachedSongDataAdsKey, GameConfig::NUM_HOUR_EXPIRE_SONGDATA_ADS);
}

bool PlayerSelectionStorage::IsSongAssetExpired(std::string_view songId) const {
  const std::string stamp = GetValue(SongAssetKey(songId), std::string_view());
  // The opposite answer to IsSongDataStampExpired for a missing stamp, which is why this test does
  // not go through that helper.
  if (stamp.empty()) return false;
  const double hours = HoursSince(stamp);
  const int limit = GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA;
  // The invariant culture keeps the logged numbers in one format whatever the device's language.
  DebugLogger::Log("IsSongAssetExpired  " + std::string(songId) + " : " +
                   engine::NumberFormat::ToString(hours, engine::CultureInfo::Invariant()) + " - " +
                   engine::NumberFormat::ToString(limit, engine::CultureInfo::Invariant()));
  return hours > limit;
}

// A coroutine: each key is built when the body reaches its yield, so the event id is read at that
// point. The type codes must match what the setters store, text for the avatar id and name,
// integers for the unlock values.
LazySequence<BackupData> PlayerSelectionStorage::GetBackupData() {
  co_yield BackupData::FromPrefs(kPlayerAvatarIdKey, static_cast<int>(TypeCode::String));
  co_yield BackupData::FromPrefs(WeekUnlockKey(), static_cast<int>(TypeCode::Int32));
  co_yield BackupData::FromPrefs(NoteUpWeekUnlockKey(), static_cast<int>(TypeCode::Int32));
  co_yield BackupData::FromPrefs(kPlayerNameKey, static_cast<int>(TypeCode::String));
}

}  // namespace tapline

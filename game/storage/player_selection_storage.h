#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"
#include "game/storage/prefs_storage.h"

namespace tapline {

// The player's selections (the cosmetic item in use of each kind), the current event's week-unlock
// values, name and avatar, the backup id and the download time stamps with their expiry tests.
class IPlayerSelectionStorage : public virtual IApplicationStorage {
 public:
  virtual bool HasCustomCompanionCharacter() const = 0;
  virtual bool HasPlayerName() const = 0;
  virtual std::string ComboTextEachTurnId() const = 0;
  virtual std::string NoteSkinId() const = 0;
  virtual std::string HealthBarId() const = 0;
  virtual bool IsSongDataAdsExpired() const = 0;
  virtual void SetPlayerAvatarIndex(int index) = 0;
  virtual void SetNoteUpWeekUnlock(int value) = 0;
  virtual std::string CompanionCharacterId() const = 0;
  virtual std::string MapId() const = 0;
  virtual void ResetCharacterSelections() = 0;
  virtual bool HasCustomComboText() const = 0;
  virtual void SetSongAssetTime(std::string_view songId, engine::DateTime localTime) = 0;
  virtual bool HasCustomOpponentCharacter() const = 0;
  virtual bool HasCustomPlayerCharacter() const = 0;
  virtual void SetSongDataTime(engine::DateTime localTime) = 0;
  virtual void SetPlayerAvatarId(std::string_view avatarId) = 0;
  virtual bool HasCustomComboTextEachTurn() const = 0;
  virtual bool HasCustomNoteSkin() const = 0;
  virtual int WeekUnlock() const = 0;
  virtual std::string PlayerCharacterId() const = 0;
  virtual void DeleteSongAssetTime(std::string_view songId) = 0;
  virtual std::string ComboTextId() const = 0;
  virtual std::string OpponentCharacterId() const = 0;
  virtual std::string PlayerAvatarId() const = 0;
  virtual std::string PlayerName() const = 0;
  virtual bool IsSongAssetExpired(std::string_view songId) const = 0;
  virtual std::string BackupDataId() = 0;
  virtual bool HasCustomHealthBar() const = 0;
  virtual void SetPlayerName(std::string_view name) = 0;
  virtual bool IsSongDataExpired() const = 0;
  virtual std::string CountdownId() const = 0;
  virtual bool HasCustomTouchEffect() const = 0;
  virtual std::string TouchEffectId() const = 0;
  virtual void SetSongDataAdsTime(engine::DateTime localTime) = 0;
  virtual void SetWeekUnlock(int value) = 0;
  virtual void ResetMapSelection() = 0;
  virtual bool HasCustomCountdown() const = 0;
  virtual int PlayerAvatarIndex() const = 0;
  virtual int NoteUpWeekUnlock() const = 0;
  // The custom song chosen to play over the next song's chart and music; one-shot like the custom stage.
  virtual std::string SongId() const = 0;
  virtual void ResetSongSelection() = 0;
};

class PlayerSelectionStorage final : public PrefsStorage, public IPlayerSelectionStorage {
 public:
  static constexpr std::string_view DEFAULT_PLAYER_CHARACTER = "default-dv";
  static constexpr std::string_view DEFAULT_COMPANION_CHARACTER = "default-sk";
  static constexpr std::string_view DEFAULT_OPPONENT_CHARACTER = "default-op";
  static constexpr std::string_view DEFAULT_NOTE_SKIN = "default-note";
  static constexpr std::string_view DEFAULT_HEALTH_BAR = "default-health-bar";
  static constexpr std::string_view DEFAULT_TOUCH_EFFECT = "default-touch-effect";
  static constexpr std::string_view DEFAULT_COMBO_TEXT = "default-combo-text";
  static constexpr std::string_view DEFAULT_COUNTDOWN = "default-count-down-start-game";
  static constexpr std::string_view DEFAULT_COMBO_TEXT_EACH_TURN = "default-combo-text-each-turn";
  static constexpr std::string_view DEFAULT_MAP = "default-map";
  static constexpr std::string_view DEFAULT_SONG = "default-song";
  static constexpr std::string_view DEFAULT_PLAYER_NAME = "Anonymous";

  // `now` is the clock the expiry tests measure against (the game clock unless a test gives another).
  explicit PlayerSelectionStorage(std::function<engine::DateTime()> now = {});

  // The current event's keys, built from the current event id (CurrentLevelKeys) at each call (empty without
  // one).
  static std::string WeekUnlockKey();
  static std::string NoteUpWeekUnlockKey();
  static std::string SongAssetKey(std::string_view songId);

  bool HasCustomCompanionCharacter() const override;
  bool HasPlayerName() const override;
  std::string ComboTextEachTurnId() const override;
  std::string NoteSkinId() const override;
  std::string HealthBarId() const override;
  bool IsSongDataAdsExpired() const override;
  void SetPlayerAvatarIndex(int index) override;
  void SetNoteUpWeekUnlock(int value) override;
  std::string CompanionCharacterId() const override;
  std::string MapId() const override;
  void ResetCharacterSelections() override;
  bool HasCustomComboText() const override;
  void SetSongAssetTime(std::string_view songId, engine::DateTime localTime) override;
  bool HasCustomOpponentCharacter() const override;
  bool HasCustomPlayerCharacter() const override;
  void SetSongDataTime(engine::DateTime localTime) override;
  void SetPlayerAvatarId(std::string_view avatarId) override;
  bool HasCustomComboTextEachTurn() const override;
  bool HasCustomNoteSkin() const override;
  int WeekUnlock() const override;
  std::string PlayerCharacterId() const override;
  void DeleteSongAssetTime(std::string_view songId) override;
  std::string ComboTextId() const override;
  std::string OpponentCharacterId() const override;
  std::string PlayerAvatarId() const override;
  std::string PlayerName() const override;
  // Without a stamp: not expired. The hours since the stamp go to the debug log.
  bool IsSongAssetExpired(std::string_view songId) const override;
  // Made as a new lower-case GUID and stored on the first read after the key is gone.
  std::string BackupDataId() override;
  bool HasCustomHealthBar() const override;
  void SetPlayerName(std::string_view name) override;
  // Without a stamp: expired.
  bool IsSongDataExpired() const override;
  std::string CountdownId() const override;
  bool HasCustomTouchEffect() const override;
  std::string TouchEffectId() const override;
  void SetSongDataAdsTime(engine::DateTime localTime) override;
  void SetWeekUnlock(int value) override;
  void ResetMapSelection() override;
  bool HasCustomCountdown() const override;
  int PlayerAvatarIndex() const override;
  int NoteUpWeekUnlock() const override;
  std::string SongId() const override;
  void ResetSongSelection() override;

  // The avatar id, the two week-unlock values of the current event and the player name.
  LazySequence<BackupData> GetBackupData() override;

 private:
  bool IsSongDataStampExpired(std::string_view key, int limitHours) const;
  double HoursSince(const std::string& stamp) const;

  std::function<engine::DateTime()> now_;
};

}  // namespace tapline

/*
 * Gives the debug console its commands for changing progress, coins, the clock and the running
 * game. Start sets the test objects by the debug flag and then registers the commands. The
 * handlers are static and keep no state of their own: they write to the player data, the
 * selections, the clock or the live controllers. The unlock commands collect ids from the loaded
 * catalogues first, so what they reach depends on what is loaded at that moment.
 */
#include "game/devtools/debug_list.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/debug/debug_console.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/culture.h"
#include "engine/text/date_time.h"
#include "engine/text/number_format.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_mode.h"
#include "game/core/settings_store.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/map_data.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/player_selection_storage.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

// Used both to parse the typed time and to name the expected form in the error, so the two cannot
// differ.
constexpr std::string_view kDebugTimePattern = "dd/MM/yyyy HH:mm:ss";

// Completes and unlocks weeks 0 to `last` of the mode: the numbers with no week are passed over.
void UnlockWeeksUpTo(GameMode mode, int last) {
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  // A negative `last` changes nothing, as the loop does not run.
  for (int number = 0; number <= last; ++number) {
    for (const WeekInfo& week : level->weeksInfo) {
      // Weeks are matched by their number, not their place in the list. With weeks 0, 2 and 3 and
      // `last` 2, weeks 0 and 2 are marked. The break takes the first entry if a number occurs
      // twice.
      if (week.week != number) continue;
      PlayerDataStore::SetWeekComplete(mode, week.weekId, 1);
      PlayerDataStore::SetWeekUnlocked(mode, week.weekId, 1);
      break;
    }
  }
}

// An unset collection gives an empty list, and empty entries are skipped, so the caller simply
// unlocks fewer items.
std::vector<std::string> CharacterIds(const engine::Ref<CharacterResourceCollection>& collection) {
  std::vector<std::string> ids;
  if (const CharacterResourceCollection* live = collection.Get())
    for (const auto& item : live->Resources())
      if (item) ids.push_back(item->Id());
  return ids;
}

std::vector<std::string> ItemIds(const CustomObjectService& service) {
  std::vector<std::string> ids;
  if (CustomObjectCollection* collection = service.Collection())
    for (const auto& item : collection->collection)
      if (item) ids.push_back(item->Id());
  return ids;
}

std::vector<std::string> SongIds() {
  std::vector<std::string> ids;
  const LevelController* level = LevelController::ins.Get();
  // Both the controller and its song data may be absent; either case gives no ids.
  if (const SongData* songs = level ? level->songData.Get() : nullptr)
    for (const SongPtr& song : songs->listSong)
      if (song) ids.push_back(song->id);
  return ids;
}

// One row of the unlock table: the prefix the ids are stored under, the line logged afterwards and
// the source of the ids.
struct UnlockKind {
  const char* prefix;
  const char* message;
  // A function rather than a list, so the ids are collected when the command runs and not when the
  // table is built.
  std::function<std::vector<std::string>()> ids;
};

// The position of a row is the number typed with the command, so a new kind belongs at the end;
// inserting one earlier would renumber those after it. Songs fill two rows with the same ids: kind
// 4 stores them under "MAP-", kind 5 under "SONG-". The table is built once, on the first call.
const std::vector<UnlockKind>& UnlockKinds() {
  static const std::vector<UnlockKind> kinds = {
      {"", "Unlock all DV character",
       [] { return CharacterIds(SelectedCharacterResource::Instance()->dorvins); }},
      {"SK-", "Unlock all SK character",
       [] { return CharacterIds(SelectedCharacterResource::Instance()->selkas); }},
      {"OP-", "Unlock all OP character",
       [] { return CharacterIds(SelectedCharacterResource::Instance()->opponents); }},
      {"NOTE-", "Unlock all note theme", [] { return ItemIds(*SelectedNoteResource::Instance()); }},
      {"MAP-", "Unlock all custom map", SongIds},
      {"SONG-", "Unlock all custom song", SongIds},
      {"healthbar-", "Unlock all health bar", [] { return ItemIds(*SelectedHealthBarResource::Instance()); }},
      {"toucheffect-", "Unlock all touch effect",
       [] { return ItemIds(*SelectedTouchEffectResource::Instance()); }},
      {"combotext-", "Unlock all combotext", [] { return ItemIds(*SelectedComboTextResource::Instance()); }},
      {"countdown-", "Unlock all count down start game",
       [] { return ItemIds(*SelectedCountDownStartGameResource::Instance()); }},
      {"combotexteachturn-", "Unlock all combo text each turn",
       [] { return ItemIds(*SelectedComboTextEachTurnResource::Instance()); }},
  };
  return kinds;
}

}  // namespace

void DebugList::Describe(engine::TypeBuilder<DebugList>& type) {
  type.Field("listTestObjects", &DebugList::listTestObjects);
}

void DebugList::Start() {
  // Objects are switched both on and off here, so one saved as active is hidden when debug mode is
  // off.
  for (const engine::Ref<engine::GameObject>& test : listTestObjects)
    if (engine::GameObject* object = test.Get()) object->SetActive(PlayerDataStore::IsDebugMode);
  RegisterCommands();
}

void DebugList::RegisterCommands() {
  using engine::DebugConsole;
  using IntCommand = std::function<void(int)>;
  using TextCommand = std::function<void(const std::string&)>;
  using PlainCommand = std::function<void()>;
  // The wrappers state what each handler takes: a whole number, the typed text or nothing.
  DebugConsole::Register("kc", "Khong chet", IntCommand(&NotDie));
  DebugConsole::Register("uw", "Unlock Story Mode", IntCommand(&UnlockStoryModeWeek));
  DebugConsole::Register("un", "Unlock Note Up Mode", IntCommand(&UnlockNoteUpModeWeek));
  DebugConsole::Register("sc", "Swap Character", PlainCommand(&SwapCharacter));
  DebugConsole::Register("uac", "Unlock all Challenge", PlainCommand(&UnlockAllChallenge));
  DebugConsole::Register("dct", "Debug Change Time", TextCommand(&DebugChangeTime));
  DebugConsole::Register("drt", "Debug Reset Time", PlainCommand(&DebugResetTime));
  DebugConsole::Register("dsc", "Debug Set Player Coin", IntCommand(&DebugSetPlayerCoin));
  DebugConsole::Register("dgpp", "Debug Get PlayerPref", TextCommand(&DebugGetPlayerPrefInfo));
  DebugConsole::Register("duac", "Debug Unlock All Character", IntCommand(&DebugUnlockAllCharacter));
  DebugConsole::Register("dgvi", "Debug Log Volume Info", PlainCommand(&DebugLogVolumeInfo));
}

void DebugList::NotDie(int n) {
  // Zero and above switch it on, and a negative number switches it off.
  GameController::notDie = n >= 0;
}

void DebugList::UnlockStoryModeWeek(int n) {
  // The selection storage and the per-week records are separate, so both are written with the same
  // number.
  StorageRegistry::Instance().PlayerSelections().SetWeekUnlock(n);
  UnlockWeeksUpTo(GameMode::StoryMode, n);
}

void DebugList::UnlockNoteUpModeWeek(int n) {
  // Works like the story command, with its own selection value and mode, so neither mode's weeks
  // affect the other.
  StorageRegistry::Instance().PlayerSelections().SetNoteUpWeekUnlock(n);
  UnlockWeeksUpTo(GameMode::StoryModeNoteUp, n);
}

void DebugList::SwapCharacter() {
  LevelController* level = LevelController::ins.Get();
  // The flag is flipped even when no game runs; a running game's stage is swapped at once as well.
  // Each part is skipped by itself when its object is absent.
  if (level) level->isSwapCharacter = !level->isSwapCharacter;
  if (GameController* running = GameController::THIS.Get())
    if (MapData* stage = running->mapData.Get()) stage->SwapCharacter();
}

void DebugList::UnlockAllChallenge() {
  StorageRegistry::Instance().Challenges().UnlockAll();
}

void DebugList::DebugChangeTime(const std::string& text) {
  // The day comes before the month, and all parts down to the seconds are needed.
  const engine::Result<engine::DateTime> moment = engine::DateTime::ParseExact(text, kDebugTimePattern);
  if (!moment) {
    engine::Log::Error("dct: \"" + text + "\" is not a time of the form " + std::string(kDebugTimePattern));
    return;
  }
  GameClock::SetDebugNow(moment.Value());
}

void DebugList::DebugResetTime() {
  GameClock::ClearDebugOffset();
}

void DebugList::DebugSetPlayerCoin(int n) {
  PlayerDataStore::SetCoins(n);
}

void DebugList::DebugGetPlayerPrefInfo(const std::string& key) {
  using engine::PlayerPrefs;
  const engine::CultureInfo& invariant = engine::CultureInfo::Invariant();
  // The key is read as all three types, since its stored type is not known here. A missing key
  // shows 0, 0 and an empty text, so a 0 does not prove that the key exists.
  engine::Log::Info("(int)" + key + "=" + std::to_string(PlayerPrefs::GetInt(key, 0)));
  // The invariant culture keeps a decimal point whatever the player's language.
  engine::Log::Info("(float)" + key + "=" +
                    engine::NumberFormat::ToString(PlayerPrefs::GetFloat(key, 0), invariant));
  engine::Log::Info("(string)" + key + "=" + PlayerPrefs::GetString(key, ""));
}

void DebugList::DebugUnlockAllCharacter(int kind) {
  const std::vector<UnlockKind>& kinds = UnlockKinds();
  // Tested while still signed: -1 turned into a size_t would be a huge index.
  if (kind < 0 || kind >= static_cast<int>(kinds.size())) return;
  const UnlockKind& chosen = kinds[static_cast<size_t>(kind)];
  // The same setter serves every kind, and only the prefix tells them apart: kind 3 stores each
  // note id under "NOTE-".
  for (const std::string& id : chosen.ids()) PlayerDataStore::SetCharacterUnlocked(chosen.prefix, id, 1);
  engine::Log::Info(chosen.message);
}

void DebugList::DebugLogVolumeInfo() {
  // The phone's music stream volume comes through the Android bridge, which the desktop has none of.
  engine::Log::Info("gameVolume = " + engine::NumberFormat::ToString(SettingsStore::CurrentVolume,
                                                                     engine::CultureInfo::Invariant()));
}

}  // namespace tapline

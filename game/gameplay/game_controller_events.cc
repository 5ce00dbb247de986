// GameController: the in-song events of the stage.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "engine/tween/ease.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/settings_store.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character.h"
#include "game/stage/character_type.h"
#include "game/stage/map_data.h"

namespace tapline {

namespace {

// An event value in the invariant culture, any number style; empty, unreadable or not finite text takes
// the action's default.
float EventNumber(const std::string& text, float fallback) {
  const float value = engine::NumberParse::FloatOr(text, fallback, engine::CultureInfo::Invariant());
  return std::isfinite(value) ? value : fallback;
}

// The ease named by the text in any letter case, or by its number; linear otherwise.
engine::Ease EventEase(const std::string& text) {
  const std::string_view trimmed = engine::Strings::Trim(text);
  // The number is tried first, so "3" is taken as an index and only text that is no integer is
  // looked up as a name.
  if (const auto index = engine::NumberParse::TryParseInt32(trimmed, engine::CultureInfo::Invariant()))
    return engine::Easing::FromIndex(*index);
  return engine::Easing::FromName(trimmed);
}

// Without a level controller the sides count as unswapped.
bool IsSwapped() {
  const LevelController* level = LevelController::ins.Get();
  return level && level->isSwapCharacter;
}

// The main character of the player's or the opponent's side, the sides changing places on a swapped song.
engine::Ref<Character>& SideMain(MapData& map, bool opponentSide) {
  // The inequality works as an exclusive or: the opponent side gives opPlayer on a normal song and
  // myPlayer on a swapped one, and the player's side the reverse.
  return opponentSide != IsSwapped() ? map.opPlayer : map.myPlayer;
}

// Uses the same test as SideMain, so that a slot's character and its list of candidates come from
// the same side. The two must change together.
std::vector<engine::Ref<Character>>& SideList(MapData& map, bool opponentSide) {
  return opponentSide != IsSwapped() ? map.opPlayers : map.myPlayers;
}

// Shows the member of `list` named `wanted` in place of `current` and hands it to the slot's change.
void ChangeSlotCharacter(MapData& map, Character* current, std::vector<engine::Ref<Character>>& list,
                         const std::string& wanted, void (MapData::*change)(engine::GameObject*)) {
  // Nothing happens when the slot is empty or already shows the wanted character, so a repeated
  // event has no effect.
  if (!current || Character::GetCharacterName(current->GetGameObject()->Name()) == wanted) return;
  // The current character joins the list before it is replaced; otherwise a later event could not
  // find it by name to bring it back.
  if (std::none_of(list.begin(), list.end(),
                   [current](const engine::Ref<Character>& entry) { return entry.Get() == current; }))
    list.emplace_back(current);
  const auto found = std::find_if(list.begin(), list.end(), [&wanted](const engine::Ref<Character>& entry) {
    // Empty handles in the list are passed over, and the first matching name wins.
    return entry && Character::GetCharacterName(entry->GetGameObject()->Name()) == wanted;
  });
  if (found == list.end()) {
    DebugLogger::Log("Can not find character name " + wanted);
    return;
  }
  Character* next = found->Get();
  next->GetGameObject()->SetActive(true);
  // The newcomer takes over the transparency, so a character that was faded is replaced by one
  // equally faded.
  next->SetAlpha(current->GetAlpha());
  current->GetGameObject()->SetActive(false);
  (map.*change)(next->GetGameObject());
}

}  // namespace

// Fires the item's own trigger, then carries out its built-in action from up to three text values.
// Empty or unreadable numbers fall back to the default given at each call.
void GameController::HandleEvent(NoteEventItem& item) {
  const bool flashTag =
      item.noteTag.find("Flash") != std::string::npos || item.noteTag.find("flash") != std::string::npos;
  // Turning note splashes off silences only the trigger of items tagged as flashes. The action in
  // the switch below still runs for them.
  if (SettingsStore::IsShowNoteSplash() || !flashTag) item.onTrigger.Invoke();
  const std::string& value1 = item.mappingEventData1;
  const std::string& value2 = item.mappingEventData2;
  const std::string& value3 = item.mappingEventData3;
  const MusicController* music = musicController.Get();
  // Length of a beat, used as the default duration of the zooms. With no music controller, or a
  // beat that is not above zero, 0.5 stands in.
  const float beat = music && music->timePerBeat > 0 ? music->timePerBeat : 0.5f;
  switch (item.triggerType) {
    case NoteTriggerType::Add_Camera_Zoom:
      AddCameraZoom(EventNumber(value1, 0.015f), EventNumber(value2, 0), EventNumber(value3, beat));
      break;
    case NoteTriggerType::Play_Animation:
      PlayEventAnimation(value1, value2);
      break;
    case NoteTriggerType::Change_Character:
      ChangeEventCharacter(value1, value2);
      break;
    case NoteTriggerType::Lyric:
      ShowLyric(item);
      break;
    case NoteTriggerType::Screen_Shake: {
      const DataEventHandler* events = DataEventHandler::ins.Get();
      // Without a DataEventHandler only the position shakes; rotation and scale stay off.
      ScreenShake(value1, value2, events ? events->isShakePostion : true, events && events->isShakeRotation,
                  events && events->isShakeScale);
      break;
    }
    case NoteTriggerType::Change_Scroll_Speed:
      ChangeScrollSpeed(EventNumber(value1, 1), EventNumber(value2, 0));
      break;
    case NoteTriggerType::Add_Map_Zoom: {
      const float a = EventNumber(value1, 0.015f);
      const float b = EventNumber(value2, 0.03f);
      // With both texts empty this gives 0.015 - 0.03 / 1.03, about -0.014.
      SetMapZoom(a - b / (b + 1), beat);
      break;
    }
    case NoteTriggerType::Set_Cam_Zoom:
      SetCameraZoom(EventNumber(value1, 1), EventNumber(value2, beat), EventEase(value3));
      break;
    default:
      break;
  }
}

// Every slot other than Selka and Dorvin, unrecognized ones included, plays on the opponent's
// side. On a swapped song, SideMain turns Dorvin into opPlayer.
void GameController::PlayEventAnimation(const std::string& animation, const std::string& slotWord) {
  DebugLogger::Log("Anim to play: " + animation + " character " + slotWord);
  MapData* map = mapData.Get();
  Character* character = nullptr;
  if (map) {
    const int slot = Character::GetCharacterType(slotWord);
    if (slot == static_cast<int>(CharacterType::Selka))
      character = map->selkaPlayer.Get();
    else
      character = SideMain(*map, slot != static_cast<int>(CharacterType::Dorvin)).Get();
  }
  if (!character) {
    engine::Log::Warning("Can not find character to play animation");
    return;
  }
  character->PlayAnimationByName(animation);
}

void GameController::ChangeEventCharacter(const std::string& slotWord, const std::string& name) {
  const int slot = Character::GetCharacterType(slotWord);
  // Reduced by the same function as the names of the candidates, since ChangeSlotCharacter
  // compares the two for equality.
  const std::string wanted = Character::GetCharacterName(name);
  static constexpr const char* kSlotNames[] = {"Dorvin", "Opponent", "Selka"};
  // Guards the index into kSlotNames, whose order has to follow the numbers of CharacterType. A
  // slot outside the range is logged as a number.
  const bool named = slot >= 0 && slot <= static_cast<int>(CharacterType::Selka);
  DebugLogger::Log("Auto Change_Character: " + slotWord + " to " + wanted + " Char type " +
                   (named ? std::string(kSlotNames[slot]) : std::to_string(slot)));
  MapData* map = mapData.Get();
  if (!map) return;
  switch (static_cast<CharacterType>(slot)) {
    case CharacterType::Selka:
      ChangeSlotCharacter(*map, map->selkaPlayer.Get(), map->selkaPlayers, wanted,
                          &MapData::ChangeSelkaInMap);
      break;
    case CharacterType::Opponent:
      ChangeSlotCharacter(*map, SideMain(*map, true).Get(), SideList(*map, true), wanted,
                          &MapData::ChangeOpPlayerInMap);
      break;
    case CharacterType::Dorvin:
      ChangeSlotCharacter(*map, SideMain(*map, false).Get(), SideList(*map, false), wanted,
                          &MapData::ChangeMyPlayerInMap);
      break;
    // Unlike PlayEventAnimation, an unrecognized slot changes nobody here.
    default:
      break;
  }
}

// Looks for the event data on the stage object, then among its children, and last in the handler
// already registered. When none is found, or there is no EventHandler, nothing is appended.
void GameController::HookUpStageEvents() {
  EventHandler* handler = EventHandler::ins.Get();
  if (!handler) return;
  DataEventHandler* stageEvents = nullptr;
  if (const MapData* stage = mapData.Get()) {
    stageEvents = stage->GetGameObject()->GetComponent<DataEventHandler>();
    if (!stageEvents) stageEvents = stage->GetGameObject()->GetComponentInChildren<DataEventHandler>();
  }
  if (!stageEvents) stageEvents = DataEventHandler::ins.Get();
  if (!stageEvents) return;
  // The stage's handler becomes the shared instance, so that the shake flags read in HandleEvent
  // come from the same object as the events appended here.
  DataEventHandler::ins = stageEvents;
  handler->AppendNoteEventListener(stageEvents->listNoteEvents);
}

// Items are altered in place and stay in the list, so nothing here restores their old type. Empty
// entries and other event types are left as they are, and a second call finds nothing more to
// change among the same items.
void GameController::DisableNoteHitEvents() {
  EventHandler* handler = EventHandler::ins.Get();
  if (!handler) return;
  for (const NoteEventItemPtr& item : handler->noteEvents) {
    if (!item ||
        (item->eventType != NoteEventType::TOUCHED_NOTE && item->eventType != NoteEventType::MISS_NOTE))
      continue;
    item->eventType = NoteEventType::NONE;
    item->ignoreGenerateNote = true;
  }
}

}  // namespace tapline

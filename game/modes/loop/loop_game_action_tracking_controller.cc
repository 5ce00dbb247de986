/*
 * Records what the player does on the loop stage as a timed list and plays such a list back. While
 * tracking, Update only advances the clock and AddActionTrackingData stamps the actions that slots
 * report. While replaying, the same clock and list are read instead, and PlayAction repeats the
 * entries through the scene, its slots and its icons. Init starts a replay from a recording kept
 * by the level controller. `isPreviewingRecorded` stays set after the last entry, until
 * StopReplaying, and keeps slots and the drag layer from reading touches.
 */
#include "game/modes/loop/loop_game_action_tracking_controller.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/text/number_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"

namespace tapline {

namespace {

std::string Describe(const char* what, LoopGameActionType type, int slot, int icon, float time) {
  return std::string(what) + engine::EnumToName(type) + " slot: " + std::to_string(slot) +
         " icon: " + std::to_string(icon) + " time: " + engine::NumberFormat::ToString(time);
}

// Entries without a slot or icon carry -1, and a recorded index may lie beyond the present list.
// Both give null, which PlayAction tests for.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get()
                                                             : nullptr;
}

}  // namespace

void LoopGameActionTrackingController::Describe(engine::TypeBuilder<LoopGameActionTrackingController>& type) {
  type.Field("isTracking", &LoopGameActionTrackingController::isTracking)
      .Field("isReplaying", &LoopGameActionTrackingController::isReplaying)
      .Field("currentTime", &LoopGameActionTrackingController::currentTime);
}

// The component is added to the scene's object on first use. The result is null only when there is
// neither a live instance nor a scene.
LoopGameActionTrackingController* LoopGameActionTrackingController::Instance() {
  if (LoopGameActionTrackingController* cached = cachedInstance_.Get()) return cached;
  MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  if (!scene) return nullptr;
  cachedInstance_ = scene->GetGameObject()->AddComponent<LoopGameActionTrackingController>();
  return cachedInstance_.Get();
}

// Reads the cached instance without creating one, as slots and the drag layer ask this in their
// Update.
bool LoopGameActionTrackingController::IsPreviewing() {
  const LoopGameActionTrackingController* cached = cachedInstance_.Get();
  return cached && cached->isPreviewingRecorded;
}

bool LoopGameActionTrackingController::HasRecordedData(const LoopGameActionTrackingDataWrapper* wrapper) {
  const LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  // A recording counts only for the song now chosen, and only if it holds at least one action.
  return wrapper && song && wrapper->songId == song->id && !wrapper->actionTrackingDatas.empty();
}

float LoopGameActionTrackingController::RoundTime(float seconds) {
  // Keeps hundredths of a second: 1.234 becomes 1.23. In the default rounding mode a tie goes to
  // the even neighbour, so 0.125 becomes 0.12 and 0.375 becomes 0.38.
  return static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 100.0) / 100.0);
}

void LoopGameActionTrackingController::Update() {
  const float frame = engine::Time::DeltaTime();
  if (isTracking) {
    currentTime += frame;
    return;
  }
  if (!isReplaying) return;
  if (actionIndex >= static_cast<int>(trackingDatas.size())) {
    isReplaying = false;
    return;
  }
  currentTime += frame;
  // At most one action is played per frame. Entries with the same time, such as those
  // StartTracking writes at 0, come out in list order over successive frames.
  if (currentTime >= trackingDatas[static_cast<size_t>(actionIndex)].time) {
    const size_t next = static_cast<size_t>(actionIndex++);
    PlayAction(trackingDatas[next]);
  }
}

void LoopGameActionTrackingController::StartTracking() {
  // Must be set before the entries below are added, since AddActionTrackingData ignores calls
  // while it is false.
  isTracking = true;
  trackingDatas.clear();
  currentTime = 0;
  const MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  if (!scene) return;
  // What is already on stage is written as actions at time 0, so a replay can rebuild it. A muted
  // character of icon 5 in slot 2 gives OnClick (2, 5) followed by ToggleMute (2, 5).
  if (scene->isHorror) AddActionTrackingData(LoopGameActionType::OnHorror, -1, -1);
  for (size_t i = 0; i < scene->loopCharacterSlots.size(); ++i) {
    const LoopCharacterSlot* slot = scene->loopCharacterSlots[i].Get();
    if (!slot || slot->IsDefaultCharacter()) continue;
    const int slotIndex = static_cast<int>(i);
    const int iconIndex = scene->IndexOfIcon(slot->icon.Get());
    AddActionTrackingData(LoopGameActionType::OnClick, slotIndex, iconIndex);
    if (slot->isMute) AddActionTrackingData(LoopGameActionType::ToggleMute, slotIndex, iconIndex);
  }
}

void LoopGameActionTrackingController::AddActionTrackingData(LoopGameActionType type, int slotIndex,
                                                             int characterIndex) {
  if (!isTracking) return;
  const float time = RoundTime(currentTime);
  // The qualified name is needed because the class's own static Describe hides the helper of the
  // same name.
  DebugLogger::Log(::tapline::Describe("AddActionTrackingData: ", type, slotIndex, characterIndex, time));
  trackingDatas.push_back({type, time, slotIndex, characterIndex});
}

bool LoopGameActionTrackingController::CanStopTracking() const {
  return isTracking && currentTime >= static_cast<float>(GameConfig::MIN_TIME_RECORD);
}

void LoopGameActionTrackingController::StopTracking() {
  // Added while tracking is still on, or it would be dropped. As the last entry it gives the
  // recording its length, which StartReplaying reads into `maxTime`.
  AddActionTrackingData(LoopGameActionType::Finish, -1, -1);
  isTracking = false;
}

void LoopGameActionTrackingController::StartReplaying() {
  // An empty list leaves all flags alone, and `back()` below needs at least one entry.
  if (trackingDatas.empty()) return;
  currentTime = 0;
  isPreviewingRecorded = true;
  isReplaying = true;
  actionIndex = 0;
  maxTime = trackingDatas.back().time;
  MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  if (!scene) return;
  scene->UnSelectAllIcons();
  scene->DisableAllIconClick();
  // A replay starts from the normal stage, because a recording begun in horror has OnHorror as its
  // first entry.
  if (scene->isHorror) scene->OnNormal();
}

void LoopGameActionTrackingController::StopReplaying() {
  isPreviewingRecorded = false;
  isReplaying = false;
  if (MusicLoopGameController* scene = MusicLoopGameController::instance.Get()) scene->EnableAllIconClick();
}

// `action` refers into `trackingDatas` and is written to after the scene calls, so nothing they
// reach may clear or grow that list.
void LoopGameActionTrackingController::PlayAction(LoopGameActionTrackingData& action) {
  DebugLogger::Log(::tapline::Describe("PlayAction: ", action.actionType, action.slotIndex,
                                       action.characterIndex, action.time));
  MusicLoopGameController* scene = MusicLoopGameController::instance.Get();
  if (scene) {
    LoopCharacterSlot* slot = At(scene->loopCharacterSlots, action.slotIndex);
    switch (action.actionType) {
      case LoopGameActionType::OnClick:
        if (LoopCharacterIcon* icon = At(scene->loopCharacterIcons, action.characterIndex); icon && slot) {
          icon->tempSlot = slot;
          icon->InvokeAllOnClickEvent();
        }
        break;
      case LoopGameActionType::ToggleMute:
        if (slot) slot->ToggleMute();
        break;
      case LoopGameActionType::ToggleSolo:
        if (slot) {
          // OnButtonSoloClick takes no slot, so the target is handed over through `selectedSlot`
          // first.
          scene->selectedSlot = slot;
          scene->OnButtonSoloClick();
        }
        break;
      case LoopGameActionType::OnHorror:
        scene->OnHorror();
        break;
      case LoopGameActionType::RestartAll:
        scene->OnRestartAll();
        break;
      // Finish does nothing by itself. Its time keeps the replay running to the end of the
      // recording.
      case LoopGameActionType::Finish:
        break;
    }
  }
  action.isPlay = true;
}

void LoopGameActionTrackingController::Init() {
  LevelController* level = LevelController::ins.Get();
  if (!level || !IsRecordActionTrackingEnable() || !HasRecordedData(level->previewRecordedData.get())) return;
  trackingDatas = level->previewRecordedData->actionTrackingDatas;
  StartReplaying();
  // The actions were copied above, so the stored recording can be dropped. A later Init then does
  // not play it again.
  level->previewRecordedData.reset();
  isPreviewingRecorded = true;
}

}  // namespace tapline

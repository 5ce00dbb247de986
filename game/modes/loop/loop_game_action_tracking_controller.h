#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "game/core/game_config.h"
#include "game/storage/loop_game_action_tracking_data.h"

namespace tapline {

// The recorder of a loop-mixing scene: records the player's actions against its own clock (frame time,
// running on while the scene is paused), replays such a list into the scene one action per frame, and
// replays a recording handed over by the song list when the scene starts. It lives on the scene
// controller's object.
class LoopGameActionTrackingController : public engine::Component {
 public:
  bool isTracking = false;
  bool isReplaying = false;
  float currentTime = 0;
  float maxTime = 0;
  int actionIndex = 0;
  std::vector<LoopGameActionTrackingData> trackingDatas;
  // From the start of a replay until StopReplaying, also once every action is played.
  bool isPreviewingRecorded = false;

  static bool IsRecordActionTrackingEnable() { return GameConfig::ENABLE_RECORDED_ACTION_TRACKING > 0; }
  // The open scene's recorder, added to the scene controller's object on first use; null without one.
  static LoopGameActionTrackingController* Instance();
  // Whether the open scene replays a recording, without making a recorder.
  static bool IsPreviewing();
  // The wrapper belongs to the current song (ids compared exactly) and holds an action.
  static bool HasRecordedData(const LoopGameActionTrackingDataWrapper* wrapper);
  // A recording id is the decimal text of its saving time: digits only, so that no stored or pasted list
  // can name another file.
  static bool IsRecordedId(std::string_view id);
  // Two decimals, half to even, in double precision.
  static float RoundTime(float seconds);

  static void Describe(engine::TypeBuilder<LoopGameActionTrackingController>& type);

  void Update() override;

  // Starts a recording with a snapshot of the stage at time 0.
  void StartTracking();
  void AddActionTrackingData(LoopGameActionType type, int slotIndex, int characterIndex);
  bool CanStopTracking() const;
  void StopTracking();
  // Replays trackingDatas from empty slots in the normal state.
  void StartReplaying();
  void StopReplaying();
  void PlayAction(LoopGameActionTrackingData& action);
  // Replays the recording the song list left for this song, once.
  void Init();

  // Stores trackingDatas as a new recording of the song: its id (the milliseconds of now) joins the
  // song's list only once the file is written.
  engine::Status SaveRecordedAction(const std::string& songId);
  void ShareRecordedAction(const std::string& songId) { ShareRecordedAction(songId, trackingDatas); }
  // Copies the shared text of the list to the clipboard and says so; rounds the list's times in place.
  static void ShareRecordedAction(const std::string& songId,
                                  std::vector<LoopGameActionTrackingData>& actions);
  // One line of JSON with short keys, without any space; rounds the list's times in place.
  static std::string CompressActionTrackingData(const std::string& songId,
                                                std::vector<LoopGameActionTrackingData>& actions);
  // The reader of shared texts; an error for a text that is no recording.
  static engine::Result<LoopGameActionTrackingDataWrapper> DecompressActionTrackingData(std::string text);

 private:
  inline static engine::Ref<LoopGameActionTrackingController> cachedInstance_;
};

}  // namespace tapline

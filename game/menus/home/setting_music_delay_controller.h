#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/home/calibration_backdrop.h"
#include "game/menus/home/music_note_ui.h"

namespace tapline {

// The music delay calibration screen: the "tutorial" song plays under a timeline whose notes scroll from
// right to left, passing the middle of the view near their time, and fall toward the tap line so as to
// reach it at their time plus the slider's offset. Each tap is matched to the nearest untouched note within
// maxOffset and its deviation recorded; the mean is shown, may be copied into the slider, and the slider's
// value saved as the note delay of the output being edited (SettingController's
// CurrentAudioOutputDeviceSelected). The timeline's tap line is its local height 0; notes start 500 above.
class SettingMusicDelayController : public engine::Component {
 public:
  using State = GameController::GameState;
  static constexpr float kNoteStartHeight = 500;

  // --- Set in the screen's template -------------------------------------------------------------------
  engine::Ref<LevelData> levelData;
  engine::Ref<MusicPlayer> musicPlayer;
  // Inactive templates of one timeline note and of the start dot, copied onto the timeline.
  engine::Ref<engine::GameObject> musicNoteUIPrefab;
  engine::Ref<engine::GameObject> dotObjectPrefab;
  // The scrolled content and, inside it, the timeline that holds the notes (its origin at its left edge).
  engine::Ref<engine::RectTransform> listNoteContainer;
  engine::Ref<engine::RectTransform> timeLineRect;
  engine::Ref<engine::ScrollRect> listNoteScrollRect;
  engine::Ref<engine::RectTransform> listNoteViewPortRect;
  // Its local height is the notes' start height on a replay.
  engine::Ref<engine::Transform> defaultNotePosition;
  engine::Ref<engine::UiText> offsetText;
  engine::Ref<engine::Slider> offsetTimeSlider;
  engine::Ref<engine::UiText> currentOffsetTimeSliderText;
  engine::Ref<engine::UiText> minOffsetTimeSliderText;
  engine::Ref<engine::UiText> maxOffsetTimeSliderText;
  engine::Ref<engine::GameObject> btnStart;
  engine::Ref<engine::GameObject> btnTouch;
  engine::Ref<engine::GameObject> btnSave;
  engine::Ref<engine::GameObject> btnReplay;
  // Units per second of both the scrolling and the falling.
  float timeLineSpeed = 150;

  // --- Run time ---------------------------------------------------------------------------------------
  // The song's audio is loaded and the timeline built.
  bool isLoaded = false;
  // PREPARING, PLAYING, or PAUSE once the song has (all but) ended.
  State state = State::PREPARING;
  // Milliseconds, positive for a tap after its note's time.
  std::vector<float> tapDeviations;
  // The timeline notes in chart order.
  std::vector<engine::Ref<MusicNoteUI>> notes;
  // The slider's value, milliseconds.
  float offsetTime = 0;
  // Seconds a note takes to fall kNoteStartHeight.
  float timeMoving = 0;
  // The slider's bound, milliseconds; divided by 1000, the half-width of a tap's matching window.
  float maxOffset = 1000;
  CalibrationBackdrop backdrop;

  static void Describe(engine::TypeBuilder<SettingMusicDelayController>& type);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  void StartChecking();
  // A tap: matched to the nearest untouched note within the window, ties to the earlier in the chart.
  void HandleTouchInput();
  void OnOffsetTimeSliderChanged();
  // The mean deviation, to the nearest millisecond, into the slider.
  void ApplyOffsetTimeToSlider();
  void OnReplay();
  // Stores the slider's value, rounded down to a whole millisecond.
  void SaveOffsetTime();
  void OnClose();

  // The mean of tapDeviations; 0 without a tap.
  float MeanDeviation() const;
  // When a note of this music time reaches the tap line: with the slider's offset, as in play (HeardTime).
  float ArrivalOf(float startTime) const;

 private:
  void LoadSong();
  void OnMusicLoaded();
  void BuildTimeline();
  float MusicTime();
  void SetSliderValue(float milliseconds);

  engine::Ref<engine::GameObject> dot_;
  // The song's audio is being loaded; its load was cut short by a hiding.
  bool loadPending_ = false;
  bool loadStopped_ = false;
};

}  // namespace tapline

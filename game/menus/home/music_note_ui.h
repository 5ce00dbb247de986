#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class SettingMusicDelayController;

// One note on the music delay screen's timeline: its chart index and time, and the deviation of the tap
// matched to it.
class MusicNoteUI : public engine::Component {
 public:
  int id = 0;
  // Seconds in the music.
  float startTime = 0;
  engine::Ref<engine::UiText> offsetTimeText;
  bool isTouched = false;
  engine::Ref<SettingMusicDelayController> owner;

  static void Describe(engine::TypeBuilder<MusicNoteUI>& type);

  // Places the note afresh: untouched, its text empty.
  void SetInfo(SettingMusicDelayController* screen, int noteId, float noteStartTime,
               engine::Vector3 localPosition);
  // Falling toward the line: untouched, and at `musicTime` it has begun its fall, which ends on the line
  // at its time plus the screen's offset.
  bool IsMoving(float musicTime) const;
  // Matched to a tap at `musicTime`: it stops and shows the deviation in whole milliseconds.
  void OnTouchedNote(float musicTime);
};

}  // namespace tapline

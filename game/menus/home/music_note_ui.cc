/*
 * Holds one note's state on the delay screen: SetInfo resets it, IsMoving tells whether it should
 * be falling at a given music time, and OnTouchedNote ends the fall.
 */
#include "game/menus/home/music_note_ui.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/menus/home/delay_text.h"
#include "game/menus/home/setting_music_delay_controller.h"

namespace tapline {

void MusicNoteUI::Describe(engine::TypeBuilder<MusicNoteUI>& type) {
  type.Field("id", &MusicNoteUI::id)
      .Field("startTime", &MusicNoteUI::startTime)
      .Field("offsetTimeText", &MusicNoteUI::offsetTimeText)
      .Field("isTouched", &MusicNoteUI::isTouched)
      .Field("owner", &MusicNoteUI::owner);
}

void MusicNoteUI::SetInfo(SettingMusicDelayController* screen, int noteId, float noteStartTime,
                          engine::Vector3 localPosition) {
  owner = screen;
  id = noteId;
  startTime = noteStartTime;
  GetTransform()->SetLocalPosition(localPosition);
  if (engine::UiText* text = offsetTimeText.Get()) text->SetText("");
  isTouched = false;
}

bool MusicNoteUI::IsMoving(float musicTime) const {
  const SettingMusicDelayController* screen = owner.Get();
  if (isTouched || !screen) return false;
  // With an arrival at 10.5 s and a `timeMoving` of 2, the note moves from 8.5 s on. There is no
  // upper limit: an untouched note still counts as moving after its arrival.
  return musicTime >= screen->ArrivalOf(startTime) - screen->timeMoving;
}

void MusicNoteUI::OnTouchedNote(float musicTime) {
  isTouched = true;
  // Measured from `startTime`, without the screen's offset. Floor rounds early taps away from
  // zero: for a note at 10 s, a tap at 10.0625 shows 62 and one at 9.9375 shows -63.
  if (engine::UiText* text = offsetTimeText.Get())
    text->SetText(DelayText(std::floor((musicTime - startTime) * 1000)));
}

}  // namespace tapline

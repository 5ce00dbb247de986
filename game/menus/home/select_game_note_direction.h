#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/catalogue/song.h"
#include "game/core/note_direction.h"

namespace tapline {

class SongUI;
class TabHeader;

// The pair of note-direction tabs on a song cell, shown only for songs with a note-up layout. The choice
// lives in `noteDirection` for as long as the selector and survives a refill with another song; it starts
// on the settings' stored direction. A song whose note-up layout is still locked shows its lock and plays
// down until the layout is unlocked. Choosing
// up for a song whose note-up layout is still locked for the cell's mode plays a rewarded ad first; its
// reward unlocks the layout for that song and mode.
class SelectGameNoteDirection : public engine::Component {
 public:
  NoteDirection noteDirection = NoteDirection::UP_TO_DOWN;
  engine::Ref<TabHeader> tabNoteUp;
  engine::Ref<TabHeader> tabNoteDown;
  engine::Ref<engine::GameObject> iconNoteUpLock;
  SongPtr song;
  engine::Ref<SongUI> songUI;

  static void Describe(engine::TypeBuilder<SelectGameNoteDirection>& type);

  void Awake() override;
  // Run by the cell at each fill.
  void Init(SongPtr shown, SongUI* cell);
  void SelectGameNoteDown();
  // Without a song or cell (before the first Init) there is nothing to choose for.
  void SelectGameNoteUp();
  void SwapGameNote();
  void OnNoteUpRewarded();
  // The shown song's note-up layout is the player's in the cell's mode.
  bool IsNoteUpUnlocked() const;

 private:
  void ShowDirection(NoteDirection direction);
};

}  // namespace tapline

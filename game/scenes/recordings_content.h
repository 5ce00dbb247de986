#pragma once

#include "engine/core/transform.h"

namespace tapline {

class SongUI;

void RegisterRecordingsContent();

// The recordings list of the song lists, hidden until a row's recordings button opens it: the song's name,
// a row per stored recording (its date and a play button) and a close button. Placed as the last child of
// `parent`, over what it shows.
void ComposeRecordingsPanel(engine::Transform* parent);

// The row's recordings button, hidden until the row has a recording to list.
void AddPreviewRecordedButton(SongUI& cell);

}  // namespace tapline

#pragma once

#include "engine/core/transform.h"

namespace tapline {

class SongOptionPopup;
class SongUI;

// The song option popup over `screen`, hidden until a song row opens it.
SongOptionPopup* ComposeSongOptionPopup(engine::Transform* screen);
// The free-play row's offline download button (with its busy spinner) and its song option button.
void AddSongRowDownloadAndOptions(SongUI* row);

void RegisterSongOptionContent();

}  // namespace tapline

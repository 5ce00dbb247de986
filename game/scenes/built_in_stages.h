#pragma once

#include "engine/core/transform.h"

namespace tapline {

class MapData;
struct Song;

// The stages of the build are data documents, the format downloaded stages come in: one per week,
// "maps/<week id>.json" under the assets, drawn by tools/make_art. Each song of the built-in catalogue is
// registered as the template "maps/<song id>" of its week's document, which is read and parsed when the
// first of its week's templates is built. Call once at start-up.
void RegisterBuiltInStages();

// A copy of the song's built-in stage under `parent`, or null when the song has none.
MapData* PlaceBuiltInStage(const Song& song, engine::Transform* parent);

}  // namespace tapline

#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"

namespace tapline {

class SelectMode;
class SongUI;

// The mode-select scene: its mode buttons and difficulty choice, the week select ("StoryMode") and the
// free-play screen ("FreePlay") with its tab strip, song list, song-cell templates and music player.
void ComposeModeSelect();
// Registers the types that the mode-select scene and its templates name.
void RegisterModeSelectContent();
// The free-play song row as a hidden template under `parent`, its cell added by `addCell` (a SongUI when
// none is given); the result screen's recommended songs use it too.
SongUI* MakeSongTemplate(engine::Transform* parent, SongUI* (*addCell)(engine::GameObject&) = nullptr);
// The row that tells the player how the songs below it unlock, as a hidden template under `parent`.
SongUI* MakeNoticeTemplate(engine::Transform* parent);
// A scrolling list over the rect, its cells clipped to it.
engine::RecyclingListView* MakeList(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                    engine::ListDirection direction, float spacing);
// A hidden template object under `parent`, sized as one row.
engine::RectTransform* MakeTemplateRoot(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 size, engine::Color color);
// The difficulty selector in the rect: the shared difficulty between its previous and next arrows.
SelectMode* ComposeDifficulty(engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax);

}  // namespace tapline

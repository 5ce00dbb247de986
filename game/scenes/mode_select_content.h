#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class FreePlayController;
class ListSongController;
class SelectMode;
class SongUI;

// The mode-select scene: its mode buttons and difficulty choice, the week select ("StoryMode") and the
// free-play screen ("FreePlay") with its tab strip, song list, song-cell templates and music player, and the
// practice screen ("PracticeFreePlay").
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
// A column that scrolls vertically inside `view`, clipped to it: its content, `width` wide, hangs from the
// view's top at `anchorX` (0 its left, 0.5 its centre), stacks its children from the top `spacing` apart at
// their own sizes and grows with them. Returns the content.
engine::RectTransform* MakeScrollColumn(engine::RectTransform* view, float anchorX, float width,
                                        float spacing);
// A hidden template object under `parent`, sized as one row.
engine::RectTransform* MakeTemplateRoot(const std::string& name, engine::Transform* parent,
                                        engine::Vector2 size, engine::Color color);
// The pieces of a tab cell template: a hidden, clear root that takes touches, with its button, its idle and
// selected pictures (null when the kit lacks them), and either an icon or a bold label.
struct TabTemplateParts {
  engine::RectTransform* root = nullptr;
  engine::Button* button = nullptr;
  engine::UiImage* idle = nullptr;
  engine::UiImage* selected = nullptr;
  engine::UiImage* icon = nullptr;
  engine::UiText* label = nullptr;
};
TabTemplateParts MakeTabTemplateParts(const std::string& name, engine::Transform* parent,
                                      const std::string& label, bool withIcon);
// The child of a free-play screen that holds its hidden templates.
inline constexpr const char* kTemplatesHolder = "Templates";
// A free-play screen named `name`, hidden until the mode select opens it: a full panel with its title, its
// back button and the holder of its templates.
FreePlayController* MakeFreePlayScreen(const std::string& name, engine::Transform* canvas,
                                       const std::string& title);
// The screen's song list over the rect, rows `rowHeight` high, with its no-result text.
ListSongController* MakeSongList(FreePlayController* screen, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, float rowHeight);
// The difficulty selector in the rect: the shared difficulty between its previous and next arrows.
SelectMode* ComposeDifficulty(engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax);

}  // namespace tapline

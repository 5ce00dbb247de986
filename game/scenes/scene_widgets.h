#pragma once

#include <string>

#include "engine/core/persistent_call.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/menu_kit.h"

namespace tapline {

// The background of every menu screen.
inline constexpr engine::Color kScreenColor{0.08f, 0.09f, 0.14f, 1};
// Titles, highlights and borders of the menus.
inline constexpr engine::Color kAccentColor{1, 0.82f, 0.3f, 1};
// A menu row or cell the player can use.
inline constexpr engine::Color kCellColor{0.2f, 0.23f, 0.4f, 1};
// A field the player types into.
inline constexpr engine::Color kFieldColor{0.18f, 0.2f, 0.3f, 1};
// The dimmed screen behind a popup.
inline constexpr engine::Color kShadeColor{0, 0, 0, 0.7f};
// A popup's box where the kit's panel cannot be had.
inline constexpr engine::Color kPopupBoxColor{0.12f, 0.13f, 0.22f, 1};

// Small builders for the compositions of the screens and their templates. Sizes are canvas units of the
// portrait reference resolution kScreenReference.
inline constexpr engine::Vector2 kScreenReference{720, 1280};

// The scene's "Main Camera" (tagged so): orthographic at z -10, clearing to `background`.
engine::Camera* MakeMainCamera(engine::Color background);
// An overlay canvas scaled to the reference resolution, drawn at `sortingOrder`.
engine::Canvas* MakeScreenCanvas(const std::string& name, int sortingOrder);
// A rect spanning the parent between the anchors (fractions of the parent's rect).
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax);
// A rect filled with a solid colour; it takes touches only when asked, so it can block the screen below.
engine::RectTransform* MakePanel(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Color color,
                                 bool blocksTouches);
// A centred white label filling its rect. A text with letters is shown in the chosen language (its
// translation looked up by it); labels that code fills start empty.
engine::UiText* MakeLabel(engine::RectTransform* rect, const std::string& text, int fontSize);
// The same, aligned to the left.
engine::UiText* MakeLeftLabel(engine::RectTransform* rect, const std::string& text, int fontSize);
// A one-line text field on a panel of `color`; the dimmed `hint` shows while it is empty, so an empty field
// still says what it is for.
engine::InputField* MakeTextField(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Color color,
                                  const std::string& hint, int fontSize);
// An image of the menu kit filling its rect, keeping the picture's proportions; nothing is drawn when the
// picture cannot be had.
engine::UiImage* MakeMenuImage(engine::RectTransform* rect, const std::string& name);
// The same for a sprite by its resource path ("Sprites/...").
engine::UiImage* MakeSpriteImage(engine::RectTransform* rect, const std::string& path);
// The kit's panel, 9-sliced over the rect; a rect in `fallback` colour when the picture cannot be had.
engine::RectTransform* MakeMenuPanel(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                     engine::Color fallback);
// The loading spinner: the kit's eight frames turning on an image in the rect.
void MakeSpinner(engine::RectTransform* rect);
// A button of the menu kit, showing the kit's pressed and disabled pictures in those states (a tinted
// coloured one when its pictures cannot be had), with a centred label and the common click sound.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, const std::string& label);

// The label of a button made by MakeButton, also under an inactive parent.
engine::UiText* LabelOf(engine::Button* button);

// A square-ish tile of the menu kit: a picture (a sprite path) over a small wrapped caption, for the side
// columns of a menu where a full-width button does not fit.
engine::Button* MakeIconTile(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, const std::string& label, const std::string& sprite);

// Shrinks a one-line label's text, down to half of `maxSize`, until it fits its box: for captions whose
// translations run longer than the English.
void FitToBox(engine::UiText* label, int maxSize);

// Calls an operation of `target` by name on a click, so that copies of a template call their own copy.
void Bind(engine::Button* button, engine::Object* target, const std::string& operation,
          engine::Argument argument = {});

}  // namespace tapline

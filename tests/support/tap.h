#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine::testing {

// Taps a widget as a finger would: at the centre of the part of it that shows on screen (its rect cut by
// the masks above it and the screen), raycast as the event system does. When a finger there would not
// reach the widget (inactive, invisible, off screen, clipped, covered by another object, not interactable
// or with no listener), the result fails with the reason and the path of the object hit. Otherwise it
// sends a real press and, a frame later, the release through the input system, stepping the world a
// frame after each.
::testing::AssertionResult Tap(World& world, GameObject* widget, double frameSeconds = 1.0 / 60.0);
// The same for the first active object with this name or root path (GameObject::Find), or the object at
// `path` below `root`.
::testing::AssertionResult Tap(World& world, std::string_view nameOrPath, double frameSeconds = 1.0 / 60.0);
::testing::AssertionResult Tap(World& world, GameObject& root, std::string_view path,
                               double frameSeconds = 1.0 / 60.0);

// Taps the field, erases what it holds with Backspace, types `text` as a keyboard would and ends the edit
// with Return, stepping a frame after each key; fails as Tap does when the field cannot be reached.
::testing::AssertionResult TypeOver(World& world, GameObject* field, std::string_view text,
                                    double frameSeconds = 1.0 / 60.0);

// A finger pressed at `from`, moved in `steps` frames to `to`, held there a moment and lifted (a scroll that
// stops where it was dragged to).
void Drag(World& world, Vector2 from, Vector2 to, int steps = 8, double frameSeconds = 1.0 / 60.0);

// Where a tap on the widget would press, in screen pixels; fails as Tap does. Sends nothing (for input
// scripts that replay a tap in another run).
::testing::AssertionResult TapPoint(GameObject* widget, Vector2& at);

// Whether a tap on the widget would reach it, with the reason when not; sends nothing.
::testing::AssertionResult Reachable(GameObject* widget);

// The widget's whole rect in screen pixels, cut by nothing.
Rect WholeScreenRect(GameObject& widget);

// Drags the scrolling view until the widget shows whole (to a tenth of its height) inside it, as a player
// scrolls to a row; fails when it never does.
::testing::AssertionResult ScrollIntoView(World& world, GameObject& widget, GameObject& view);
// The same with each drag made by `drag` (an input script's, say).
using DragBy = std::function<::testing::AssertionResult(Vector2 from, Vector2 to)>;
::testing::AssertionResult ScrollIntoView(World& world, GameObject& widget, GameObject& view,
                                          const DragBy& drag);

// The part of the widget's rect that shows on screen, in screen pixels; none when nothing of it shows.
std::optional<Rect> VisibleScreenRect(GameObject& widget);

// "Root/child/widget", for messages.
std::string PathOf(const GameObject* object);

}  // namespace engine::testing

#pragma once

// A skeleton for tests: an arm of one unit along its bone with a dot on the hand at its end, at 100 pixels
// a unit, its bar the atlas's top 20 rows and its dot the 20x20 corner below. "Wave" turns the arm a
// quarter round over a second and hides the dot halfway; "Reach" moves and stretches it once.
namespace engine::testing {

inline constexpr const char* kArmSkeleton = R"({
  "skeleton": 1, "pixelsPerUnit": 100,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}, {"name": "hand", "parent": "arm", "x": 1}],
  "regions": [{"name": "bar", "x": 0, "y": 0, "width": 100, "height": 20, "pivotX": 0, "pivotY": 10},
              {"name": "dot", "x": 0, "y": 20, "width": 20, "height": 20, "pivotX": 10, "pivotY": 10}],
  "slots": [{"name": "arm", "bone": "arm", "attachment": "bar"},
            {"name": "hand", "bone": "hand", "attachment": "dot"}],
  "animations": [
    {"name": "Wave", "duration": 1, "bones": [{"bone": "arm", "rotate": [[0, 0], [1, 90]]}],
     "slots": [{"slot": "hand", "attachment": [[0, "dot"], [0.5, null]]}]},
    {"name": "Reach", "duration": 2, "loop": false,
     "bones": [{"bone": "arm", "translate": [[0, 0, 0], [2, 1, 0]], "scale": [[0, 1, 1], [2, 2, 1]]}]}]})";

}  // namespace engine::testing

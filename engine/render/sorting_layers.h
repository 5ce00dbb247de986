#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers in drawing order: a renderer on a later layer draws over one on an earlier
// layer, whatever their orders in layer.
class SortingLayers {
 public:
  static constexpr std::string_view kDefault = "Default";

  static const std::vector<std::string>& Names();
  // Replaces the list. "Default" is put first when the list does not name it; repeats are dropped.
  static void Define(const std::vector<std::string>& names);
  // The layer's place in the drawing order; a name no layer has counts as "Default".
  static int Order(std::string_view name);
  static bool Exists(std::string_view name);
  // Back to the single "Default" layer.
  static void Reset();
};

}  // namespace engine

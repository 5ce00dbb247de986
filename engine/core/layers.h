#pragma once

#include <string>
#include <string_view>

namespace engine {

// The 32 render and collision layers by name. The built-in ones are fixed; the game names the rest
// ("Map" and so on) at start-up.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kUI = 5;

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for a layer without a name or out of range.
  static const std::string& LayerToName(int layer);
  // Names a free user layer (8 and above); false when the index is built-in or out of range.
  static bool Define(int layer, std::string name);
  static int Mask(int layer) { return layer >= 0 && layer < kCount ? 1 << layer : 0; }
};

}  // namespace engine

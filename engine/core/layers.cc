/*
 * Keeps one process-wide table from layer index to name, filled with the built-in names on first
 * use. Lookups scan it and Define writes to it, without locking.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
constexpr int kFirstUserLayer = 8;
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

bool Layers::Define(int layer, std::string name) {
  // Refuses all of 0 to 7, including the unnamed 3, 6 and 7.
  if (layer < kFirstUserLayer || layer >= kCount) return false;
  Names()[layer] = std::move(name);
  return true;
}

}  // namespace engine

/*
 * Keeps one process-wide list of unique names whose index is the drawing order, starting as just
 * the default layer.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{std::string(SortingLayers::kDefault)};
  return names;
}
int Find(std::string_view name) {
  const auto& names = List();
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
  return List();
}

void SortingLayers::Define(const std::vector<std::string>& names) {
  std::vector<std::string> list;
  // {"Back", "Front"} becomes Default, Back, Front, while {"Back", "Default"} keeps its order, so
  // Back draws first.
  if (std::find(names.begin(), names.end(), kDefault) == names.end()) list.emplace_back(kDefault);
  for (const std::string& name : names)
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
  // Moved in only once built, so `names` may be the very list Names returned.
  List() = std::move(list);
}

int SortingLayers::Order(std::string_view name) {
  const int order = Find(name);
  // The fallback finds an entry because Define and Reset both keep the default name listed.
  return order >= 0 ? order : Find(kDefault);
}

bool SortingLayers::Exists(std::string_view name) {
  return Find(name) >= 0;
}

void SortingLayers::Reset() {
  List() = {std::string(kDefault)};
}

}  // namespace engine

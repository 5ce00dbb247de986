#pragma once

#include <string>
#include <vector>

namespace engine {

class Transform;

// A loaded scene: its name and its root objects in order. Two scenes always exist beside the loaded
// one: the scene of objects kept across loads, and the hidden store of templates.
struct Scene {
  enum class Kind { Loaded, KeptAcrossLoads, TemplateStore };

  int handle = 0;
  std::string name;
  Kind kind = Kind::Loaded;
  std::vector<Transform*> roots;

  bool IsLoaded() const { return kind == Kind::Loaded; }
};

}  // namespace engine

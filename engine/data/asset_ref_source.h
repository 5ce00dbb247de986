#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

#include "engine/core/object.h"

namespace engine {

// Where a resource reference ({"asset": path} on a field of a resource type) is looked for before the
// built-in resources: while a scope is open, its finder is asked first (the innermost scope only), so a
// document read out of an asset bundle reaches the bundle's own texts and clips. A finder answers null for
// a path it does not hold. Main thread only.
class AssetRefSource {
 public:
  using Finder = std::function<Object*(std::string_view path, std::type_index type)>;

  class Scope {
   public:
    explicit Scope(Finder finder);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // The innermost open scope's answer; null without a scope.
  static Object* Find(std::string_view path, std::type_index type);
};

}  // namespace engine

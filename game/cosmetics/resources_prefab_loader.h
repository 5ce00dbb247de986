#pragma once

#include <string>

#include "game/downloads/resource_loader.h"

namespace tapline {

// The built-in templates: the last source of every local item load.
class ResourcesPrefabLoader : public IResourceLoader {
 public:
  explicit ResourcesPrefabLoader(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // One step: the template at the path, its wanted object handed to `onSuccess` and yielded (empty when the
  // template lacks the wanted component); no template, or a path that would leave the resources (its parts
  // come from stored ids), is logged and fails with `onFailed`.
  engine::Routine Load(LoadTarget target, Success onSuccess = {}, Failed onFailed = {}) override;
  // Whether the template exists, under the same path rules.
  static bool Exists(const std::string& path);

 private:
  std::string path_;
};

}  // namespace tapline

/*
 * Keeps a stack of finders: a Scope pushes one, its destructor pops it, and Find asks the top one
 * alone.
 */
#include "engine/data/asset_ref_source.h"

#include <vector>

namespace engine {

namespace {

std::vector<AssetRefSource::Finder>& Finders() {
  static std::vector<AssetRefSource::Finder> finders;
  return finders;
}

}  // namespace

AssetRefSource::Scope::Scope(Finder finder) {
  Finders().push_back(std::move(finder));
}

AssetRefSource::Scope::~Scope() {
  // Pops whatever is on top, so scopes must close in reverse order.
  Finders().pop_back();
}

Object* AssetRefSource::Find(std::string_view path, std::type_index type) {
  return Finders().empty() ? nullptr : Finders().back()(path, type);
}

}  // namespace engine

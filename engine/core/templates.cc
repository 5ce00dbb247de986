/*
 * Keeps a process-wide table from resource path to composition and runs a composition when Load
 * first asks for its template, then hands out the same object while it lives. Load, Release and
 * BuiltCount share the handle stored beside the composition. TemplateRequest only puts off its
 * call to Load until a later frame.
 */
#include "engine/core/templates.h"

#include <unordered_map>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

namespace {
struct Entry {
  Templates::Composition compose;
  Ref<GameObject> built;  // reads null again in a new World, which rebuilds it
};

std::unordered_map<std::string, Entry>& Entries() {
  static std::unordered_map<std::string, Entry> entries;
  return entries;
}
}  // namespace

// Registering a path again replaces its composition and forgets the built handle, so the next Load
// composes anew.
void Templates::Register(const std::string& path, Composition compose) {
  Entries()[path] = Entry{std::move(compose), {}};
}

Templates::Registrations Templates::Registered() {
  Registrations registrations;
  for (const auto& [path, entry] : Entries()) registrations.emplace(path, entry.compose);
  return registrations;
}

void Templates::RestoreRegistrations(const Registrations& registrations) {
  Entries().clear();
  for (const auto& [path, compose] : registrations) Register(path, compose);
}

bool Templates::Exists(const std::string& path) {
  return Entries().count(path) > 0;
}

GameObject* Templates::Load(const std::string& path) {
  auto it = Entries().find(path);
  if (it == Entries().end()) return nullptr;
  // This reference holds even if the composition registers or loads other templates, because
  // unordered_map keeps element addresses through a rehash.
  Entry& entry = it->second;
  if (GameObject* built = entry.built.Get()) return built;
  World& world = World::Current();
  GameObject* root = nullptr;
  world.BeginComposition(true);
  Guarded("template composition", [&] { root = entry.compose(); });
  world.EndComposition();
  if (root && !root->IsTemplate()) {
    Log::Error("Template '" + path + "' was not composed into the template store");
    return nullptr;
  }
  // A null root is stored too, so after a composition that gave nothing the next Load tries again.
  entry.built = root;
  return root;
}

void Templates::Release(const std::string& path) {
  auto it = Entries().find(path);
  if (it == Entries().end()) return;
  if (GameObject* built = it->second.built.Get()) DestroyImmediate(built);
  it->second.built = nullptr;
}

size_t Templates::BuiltCount() {
  size_t built = 0;
  for (const auto& [path, entry] : Entries()) built += entry.built.Get() ? 1 : 0;
  return built;
}

std::shared_ptr<TemplateRequest> Templates::LoadAsync(std::string path) {
  return std::make_shared<TemplateRequest>(std::move(path));
}

TemplateRequest::TemplateRequest(std::string path)
    : path_(std::move(path)), startFrame_(Time::FrameCount()) {}

bool TemplateRequest::IsDone() const {
  // Started in frame 7, it answers false throughout frame 7, and the first poll in frame 8 or
  // later runs Load inside this call. done_ is set even when Load gives null, so a failed load is
  // not repeated.
  if (!done_ && Time::FrameCount() > startFrame_) {
    asset_ = Templates::Load(path_);
    done_ = true;
  }
  return done_;
}

GameObject* TemplateRequest::Asset() const {
  // Asking for the asset is itself a poll and may build the template.
  return IsDone() ? asset_.Get() : nullptr;
}

}  // namespace engine

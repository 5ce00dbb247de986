#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/result.h"

namespace engine {

// Templates and scenes as data. An object document:
//
//   {"name": "Note", "id": "o1", "tag": "Note", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],   // local; rotation in Euler degrees
//    "components": [{"type": "BoxBase", "id": "c1", "enabled": true, "fields": {"speed": 3}}],
//    "children": [ …object documents… ]}
//
// Every key is optional ("name" defaults to "GameObject"). Component types are found by their registered
// name (ComponentType::Find); fields are read as component_json.h reads them, and {"id": …} names any
// object or component of the same document, wherever it sits. A scene document is {"objects": [ … ]},
// one id space for all its roots.
//
// Errors (the document fails and nothing of it is left): malformed JSON, a value of the wrong kind, an
// unknown component type, a duplicate id, an id no object or component has. Warnings (skipped): unknown
// keys and unknown fields. A missing asset reads as a null reference with a warning.
class DataDocuments {
 public:
  // What a template's document may hold, from a file or a bundle: a few hundred objects take tens of
  // kilobytes, and a parsed document takes several times its text in memory.
  static constexpr size_t kMaxTemplateBytes = size_t{4} << 20;

  // Builds the objects into the scene being composed (a template's store, a scene), else the loaded
  // scene. Fields are set before any component wakes; active components wake when the outermost
  // composition ends, which is on return when no composition is open.
  static Result<GameObject*> BuildObject(const nlohmann::json& document);
  static Result<std::vector<GameObject*>> BuildScene(const nlohmann::json& document);
  // Builds template `path` from its document with the assets it loads held in the template's name, so
  // ReleaseTemplate drops them; for templates whose document is read on their first build.
  static Result<GameObject*> BuildTemplate(const std::string& path, const nlohmann::json& document);

  // Registers a template (Templates::Register) or a scene (SceneManager::Register) built from a document.
  // The text is parsed now, so malformed JSON fails here; the rest is checked when it is built, and a
  // failing build is logged (the template loads as null, the scene stays empty).
  static Status RegisterTemplate(const std::string& path, std::string_view text);
  // Registers template `path` whose document is `file`, read and parsed at each build of it rather than
  // now, so a start reads no document it does not build. A file that does not read or parse is logged at
  // the build, and the template loads as null.
  static void RegisterTemplateFile(const std::string& path, const std::filesystem::path& file);
  // Destroys such a template's build (Templates::Release) and drops the assets it loaded that nothing else
  // holds (Resources::Release), so its pictures leave memory; the next Load builds and reads them anew.
  static void ReleaseTemplate(const std::string& path);
  static Status RegisterScene(const std::string& name, std::string_view text);

  // The document of a live object or template that BuildObject reads back. Ids are given to the objects
  // and components that fields reference; references outside the hierarchy are written as asset paths
  // when they came from one, else as null with a warning.
  static nlohmann::json ToJson(const GameObject& root);
};

}  // namespace engine

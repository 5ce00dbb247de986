// Records a stage's video colours as the authoring editor does, and saves them with the stage:
//
//   record_video_colors CLIP STAGE_DOCUMENT COMPONENT_ID
//
// The clip plays once, one frame period per step, through a ColorFromVideo that starts with no colours
// on an editor device; the colours and video times it records become the fields "Colors" and
// "ColorTimes" of the document's component with that id. The rest of the document stays as it is.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/math/color.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/video/video_clip.h"
#include "game/devtools/video_color_recorder.h"

namespace {

using Json = nlohmann::ordered_json;

// The component of that id anywhere in the document's object tree; null when there is none.
Json* FindComponent(Json& object, const std::string& id) {
  if (!object.is_object()) return nullptr;
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (Json& component : *components)
      if (component.is_object() && component.value("id", "") == id) return &component;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (Json& child : *children)
      if (Json* found = FindComponent(child, id)) return found;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: record_video_colors CLIP STAGE_DOCUMENT COMPONENT_ID\n");
    return 2;
  }
  const std::filesystem::path document = argv[2];
  auto clip = engine::VideoClip::FromFile(argv[1]);
  if (!clip) {
    std::fprintf(stderr, "record_video_colors: %s\n", clip.ErrorMessage().c_str());
    return 1;
  }
  auto text = engine::Files::ReadAllText(document);
  if (!text) {
    std::fprintf(stderr, "record_video_colors: %s\n", text.ErrorMessage().c_str());
    return 1;
  }
  Json stage = Json::parse(text.Value(), nullptr, false);
  Json* component = stage.is_discarded() ? nullptr : FindComponent(stage, argv[3]);
  if (!component) {
    std::fprintf(stderr, "record_video_colors: %s has no component '%s'\n", document.c_str(), argv[3]);
    return 1;
  }
  auto device = std::make_shared<engine::DesktopDevice>();
  device->SetEditor(true);
  engine::Services::SetDevice(device);
  engine::World world;
  auto recorded = tapline::RecordVideoColors(world, *clip.Value());
  if (!recorded) {
    std::fprintf(stderr, "record_video_colors: %s\n", recorded.ErrorMessage().c_str());
    return 1;
  }
  Json colors = Json::array(), times = Json::array();
  for (const engine::Color& c : recorded->colors) colors.push_back({c.r, c.g, c.b, c.a});
  for (const double t : recorded->times) times.push_back(t);
  Json& fields = (*component)["fields"];
  fields["Colors"] = std::move(colors);
  fields["ColorTimes"] = std::move(times);
  if (engine::Status written =
          engine::Files::WriteAllText(document, stage.dump(2) + "\n", engine::Files::FolderOf(document));
      !written) {
    std::fprintf(stderr, "record_video_colors: %s\n", written.ErrorMessage().c_str());
    return 1;
  }
  std::printf("%zu colours recorded into %s\n", fields["Colors"].size(), document.c_str());
  return 0;
}

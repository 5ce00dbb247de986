// Records a stage's video colours as the authoring editor does, and saves them with the stage:
//
//   record_video_colors CLIP STAGE_DOCUMENT COMPONENT_ID
//
// The clip plays once, one frame period per step, through a ColorFromVideo that starts with no colours
// on an editor device; the colours and video times it records become the fields "Colors" and
// "ColorTimes" of the document's component with that id. The rest of the document stays as it is.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/stage/effects/color_from_video.h"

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

// The colours and times a recording ColorFromVideo keeps over one play of the clip; null (said why) when
// the clip does not play to its end.
std::optional<std::pair<Json, Json>> Record(engine::VideoClip& clip) {
  engine::World world;
  auto device = std::make_shared<engine::DesktopDevice>();
  device->SetEditor(true);
  engine::Services::SetDevice(device);
  auto* player = engine::GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
  player->SetPlayOnAwake(false);
  player->SetRenderMode(engine::VideoRenderMode::ApiOnly);
  player->SetClip(&clip);
  auto* recorder = engine::GameObject::Create("recorder")->AddComponent<tapline::ColorFromVideo>();
  recorder->videoPlayer = player;
  world.Step(0);
  player->Play();
  // Preparing runs on a worker: wait for it in real time, without moving the video clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!player->IsPlaying()) {
    if (std::chrono::steady_clock::now() > deadline || (!player->IsPreparing() && !player->IsPrepared())) {
      std::fprintf(stderr, "record_video_colors: the clip does not start playing\n");
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step(0);
  }
  const double period = 1 / clip.FrameRate();
  for (int step = 0; player->IsPlaying(); ++step) {
    if (step > clip.FrameCount() + 10) {
      std::fprintf(stderr, "record_video_colors: the clip does not end\n");
      return std::nullopt;
    }
    world.Step(period);
  }
  Json colors = Json::array(), times = Json::array();
  for (const engine::Color& c : recorder->Colors) colors.push_back({c.r, c.g, c.b, c.a});
  for (const double t : recorder->ColorTimes) times.push_back(t);
  engine::Services::Reset();
  return std::pair{std::move(colors), std::move(times)};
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
  auto recorded = Record(*clip.Value());
  if (!recorded) return 1;
  Json& fields = (*component)["fields"];
  fields["Colors"] = std::move(recorded->first);
  fields["ColorTimes"] = std::move(recorded->second);
  if (engine::Status written = engine::Files::WriteAllText(document, stage.dump(2) + "\n"); !written) {
    std::fprintf(stderr, "record_video_colors: %s\n", written.ErrorMessage().c_str());
    return 1;
  }
  std::printf("%zu colours recorded into %s\n", fields["Colors"].size(), document.c_str());
  return 0;
}

#include "game/devtools/icon_capture_tool.h"

#include <memory>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "game/core/common_util.h"
#include "game/downloads/load_results.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/ui/animation/show_animation.h"

namespace tapline {
namespace {

constexpr const char* kResourcesFolder = "Assets/Resources";

}  // namespace

void CustomObjectCollectionManagerTool::Describe(
    engine::TypeBuilder<CustomObjectCollectionManagerTool>& type) {
  type.Field("listHealthBars", &CustomObjectCollectionManagerTool::listHealthBars)
      .Field("hudContainer", &CustomObjectCollectionManagerTool::hudContainer)
      .Operation("MakeListHealthBarAvatar", &CustomObjectCollectionManagerTool::MakeListHealthBarAvatar);
}

std::filesystem::path CustomObjectCollectionManagerTool::Base() const {
  return rootFolder.empty() ? engine::DataFolder::Path() : rootFolder;
}

std::filesystem::path CustomObjectCollectionManagerTool::Root() const {
  return Base() / kResourcesFolder;
}

bool CustomObjectCollectionManagerTool::IsFileNameId(const std::string& id) {
  return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos &&
         id.find('\0') == std::string::npos;
}

void CustomObjectCollectionManagerTool::MakeListHealthBarAvatar() {
  MakeResourceFolders("healthbars");
  StartCoroutine(MakeListAvatar(listHealthBars, Root() / "healthbars" / "avatars"));
}

void CustomObjectCollectionManagerTool::MakeResourceFolders(const std::string& kind) const {
  for (const char* folder : {"items", "prefabs", "avatars"})
    if (const engine::Status made = engine::Files::CreateDirectories(Root() / kind / folder, Base());
        !made.Ok())
      engine::Log::Error("Icon capture: " + made.ErrorMessage());
}

engine::Routine CustomObjectCollectionManagerTool::MakeListAvatar(
    engine::Ref<CustomObjectCollection> collection, std::filesystem::path avatars) {
  running_ = true;
  if (engine::GameObject* hud = hudContainer.Get()) hud->SetActive(false);
  co_yield engine::Wait::Seconds(0.5f);
  std::vector<std::shared_ptr<CustomObjectResource>> items;
  if (collection) items = collection->collection;
  for (const std::shared_ptr<CustomObjectResource>& item : items) {
    if (!item) continue;
    const std::string id = item->Id();
    engine::Log::Info("Start make avatar for object :: " + id);
    if (!IsFileNameId(id)) {
      engine::Log::Error("Icon capture: the id \"" + id + "\" does not name a file in " + avatars.string());
      continue;
    }
    engine::Routine load = item->Load();
    while (load.MoveNext()) {
      const engine::RoutineItem& step = load.Current();
      if (step.Value().As<LoadFailedResult>()) {
        co_yield engine::Wait::NextFrame();
        continue;
      }
      const auto* loaded = step.Value().As<LoadedObjectResult>();
      if (!loaded) {
        co_yield engine::Wait::Same(step);
        continue;
      }
      const auto* original = dynamic_cast<const engine::GameObject*>(loaded->loadedObject.Get());
      if (!original) continue;
      engine::GameObject* copy = engine::Instantiate(original, GetTransform());
      // Shown at once, without its show tween.
      CommonUtil::DestroyComponentImmediate<ShowAnimation>(copy);
      copy->GetTransform()->SetLocalScale({1, 1, 1});
      copy->GetTransform()->SetLocalPosition({0, 0, 0});
      copy->SetActive(true);
      if (HealthBar* bar = copy->GetComponent<HealthBar>()) bar->Init();
      co_yield engine::Wait::Seconds(0.5f);
      co_yield Capture(engine::Ref<engine::GameObject>(copy), avatars / (id + ".png"), Base(), kIconWidth,
                       kIconHeight);
      co_yield engine::Wait::Seconds(1.0f);
      engine::Log::Info("Make avatar for " + id + " COMPLETED!");
      engine::DestroyImmediate(copy);
      co_yield engine::Wait::Seconds(0.5f);
    }
  }
  if (engine::GameObject* hud = hudContainer.Get()) hud->SetActive(true);
  running_ = false;
}

engine::Routine CustomObjectCollectionManagerTool::Capture(engine::Ref<engine::GameObject> object,
                                                           std::filesystem::path file,
                                                           std::filesystem::path root, int w, int h) {
  if (!object) co_return;
  const engine::Vector3 centre = object->GetTransform()->Position();
  const int halfWidth = static_cast<int>(static_cast<float>(w) * 0.5f);
  const int halfHeight = static_cast<int>(static_cast<float>(h) * 0.5f);
  auto picture = std::make_unique<engine::Texture2D>(2 * halfWidth, 2 * halfHeight);
  co_yield engine::Wait::EndOfFrame();
  picture->ReadPixels({centre.x - static_cast<float>(halfWidth), centre.y - static_cast<float>(halfHeight),
                       static_cast<float>(2 * halfWidth), static_cast<float>(2 * halfHeight)},
                      0, 0);
  picture->Apply();
  const engine::Result<std::vector<uint8_t>> png = engine::EncodePng(picture->Pixels());
  const engine::Status written = png ? engine::Files::WriteAllBytes(file, png.Value(), root)
                                     : engine::Status(engine::Error{png.ErrorMessage()});
  if (!written.Ok()) engine::Log::Error("Icon capture: " + file.string() + ": " + written.ErrorMessage());
}

}  // namespace tapline

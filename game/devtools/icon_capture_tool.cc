/*
 * Makes icons by photographing live objects: a coroutine loads each item, instantiates it under
 * the tool, lets it settle, reads the screen around it and writes a PNG. MakeListHealthBarAvatar
 * creates the folders and then starts MakeListAvatar, which yields to Capture for each copy and
 * destroys the copy afterwards, so the tool shows one copy at a time. The HUD is hidden and
 * running_ is true from the start of the run to its end. Ids are checked before they become file
 * names, and Base() is passed along as the root of each write.
 */
#include "game/devtools/icon_capture_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "game/core/common_util.h"
#include "game/downloads/load_results.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/ui/animation/show_animation.h"

namespace tapline {
namespace {

constexpr const char* kResourcesFolder = "Assets/Resources";
constexpr float kDesignScreenWidth = 1080;

// `source` drawn over a picture of w × h, each pixel taken between its four nearest source pixels.
engine::Image Resampled(const engine::Image& source, int w, int h) {
  engine::Image out(w, h);
  // An empty source has no pixel to read, and the clamps below would get an upper bound of -1.
  if (source.Empty()) return out;
  const float sx = static_cast<float>(source.width) / static_cast<float>(w);
  const float sy = static_cast<float>(source.height) / static_cast<float>(h);
  for (int y = 0; y < h; ++y) {
    // Pixel centres are matched, hence the two half-pixel shifts. Growing 2 rows to 4 gives sy =
    // 0.5: row 0 maps to -0.25 and is clamped to 0, row 1 maps to 0.25, a quarter of the way from
    // source row 0 to row 1.
    const float fy =
        std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    // At the last row y1 stays on the edge, so the blend uses that row twice instead of reading
    // past the picture.
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, source.height - 1);
    const float ty = fy - static_cast<float>(y0);
    for (int x = 0; x < w; ++x) {
      const float fx =
          std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(source.width - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, source.width - 1);
      const float tx = fx - static_cast<float>(x0);
      uint8_t* to = out.At(x, y);
      for (int c = 0; c < 4; ++c) {
        const float top = source.At(x0, y0)[c] * (1 - tx) + source.At(x1, y0)[c] * tx;
        const float bottom = source.At(x0, y1)[c] * (1 - tx) + source.At(x1, y1)[c] * tx;
        // A weighted mean lies between its inputs, so the rounded value still fits a byte.
        to[c] = static_cast<uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
      }
    }
  }
  return out;
}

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
  // An id such as "a/b" or ".." would lead out of the icon folder, and a NUL would cut the name
  // short wherever the system takes paths as C strings.
  return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos &&
         id.find('\0') == std::string::npos;
}

void CustomObjectCollectionManagerTool::MakeListHealthBarAvatar() {
  // The kind given here and the one in the path below must agree, so that the icons go to the
  // "avatars" folder just made.
  MakeResourceFolders("healthbars");
  StartCoroutine(MakeListAvatar(listHealthBars, Root() / "healthbars" / "avatars"));
}

void CustomObjectCollectionManagerTool::MakeResourceFolders(const std::string& kind) const {
  // A folder that cannot be made is logged and the others are still tried.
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
  // The loop walks its own copy of the list: the run is suspended many times, and a change to the
  // collection in between must not disturb the iteration. The shared pointers also keep the items
  // alive.
  if (collection) items = collection->collection;
  for (const std::shared_ptr<CustomObjectResource>& item : items) {
    if (!item) continue;
    const std::string id = item->Id();
    engine::Log::Info("Start make avatar for object :: " + id);
    if (!IsFileNameId(id)) {
      engine::Log::Error("Icon capture: the id \"" + id + "\" does not name a file in " + avatars.string());
      continue;
    }
    // The load is stepped by hand so that its results can be looked at. A failure costs one frame
    // and the stepping goes on, a loaded object is photographed, and anything else is a wait
    // passed on unchanged.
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
      // Only a GameObject can be put on show; another kind of asset gets no icon.
      if (!original) continue;
      engine::GameObject* copy = engine::Instantiate(original, GetTransform());
      // Shown at once, without its show tween.
      CommonUtil::DestroyComponentImmediate<ShowAnimation>(copy);
      copy->GetTransform()->SetLocalScale({1, 1, 1});
      // At local position zero under the tool the copy stands exactly at the tool's place, which
      // Capture then takes as the centre of its rectangle.
      copy->GetTransform()->SetLocalPosition({0, 0, 0});
      copy->SetActive(true);
      if (HealthBar* bar = copy->GetComponent<HealthBar>()) {
        bar->Init();
        // The icon shows the bar's own look; no character plays here, so the portraits would be blank discs.
        for (engine::UiImage* portrait : {bar->myIcon.Get(), bar->opIcon.Get()})
          if (portrait) portrait->GetGameObject()->SetActive(false);
      }
      co_yield engine::Wait::Seconds(0.5f);
      // Yielding the capture holds this loop until the picture is written, so the copy is still
      // there when the pixels are read.
      co_yield Capture(engine::Ref<engine::GameObject>(copy), avatars / (id + ".png"), Base(), kIconWidth,
                       kIconHeight);
      co_yield engine::Wait::Seconds(1.0f);
      engine::Log::Info("Make avatar for " + id + " COMPLETED!");
      // Destroyed at once, so that it cannot appear in the next item's picture.
      engine::DestroyImmediate(copy);
      co_yield engine::Wait::Seconds(0.5f);
    }
  }
  // The reference is read again, since the HUD may have been destroyed during the waits.
  if (engine::GameObject* hud = hudContainer.Get()) hud->SetActive(true);
  running_ = false;
}

engine::Routine CustomObjectCollectionManagerTool::Capture(engine::Ref<engine::GameObject> object,
                                                           std::filesystem::path file,
                                                           std::filesystem::path root, int w, int h) {
  if (!object) co_return;
  const engine::Vector3 centre = object->GetTransform()->Position();
  // The icon's size is that of a screen kDesignScreenWidth pixels wide, on which the bar lays itself out:
  // a narrower screen has the same part read in fewer pixels and drawn up to the icon's size, so no part
  // of it lies off the screen.
  const float scale = std::min(1.0f, static_cast<float>(engine::Screen::Width()) / kDesignScreenWidth);
  // On a screen 1080 or more wide the halves are 450 and 170, and the 900 × 340 picture is written
  // as read. At 540 wide the scale is 0.5, the halves are 225 and 85, and the 450 × 170 pixels are
  // resampled up. The lower bound of 1 keeps a very narrow screen from giving a picture without
  // pixels.
  const int halfWidth = std::max(1, static_cast<int>(static_cast<float>(w) * 0.5f * scale));
  const int halfHeight = std::max(1, static_cast<int>(static_cast<float>(h) * 0.5f * scale));
  auto picture = std::make_unique<engine::Texture2D>(2 * halfWidth, 2 * halfHeight);
  co_yield engine::Wait::EndOfFrame();
  picture->ReadPixels({centre.x - static_cast<float>(halfWidth), centre.y - static_cast<float>(halfHeight),
                       static_cast<float>(2 * halfWidth), static_cast<float>(2 * halfHeight)},
                      0, 0);
  picture->Apply();
  const engine::Image& read = picture->Pixels();
  const engine::Result<std::vector<uint8_t>> png =
      engine::EncodePng(read.width == w && read.height == h ? read : Resampled(read, w, h));
  // An encoding error is turned into a Status, so both kinds of failure reach the one log line
  // below and the run goes on with the next item.
  const engine::Status written = png ? engine::Files::WriteAllBytes(file, png.Value(), root)
                                     : engine::Status(engine::Error{png.ErrorMessage()});
  if (!written.Ok()) engine::Log::Error("Icon capture: " + file.string() + ": " + written.ErrorMessage());
}

}  // namespace tapline

#include "game/ui/layout/canvas_helper.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/text/number_format.h"

namespace tapline {
namespace {

const char* OrientationName(engine::ScreenOrientation orientation) {
  switch (orientation) {
    case engine::ScreenOrientation::Portrait:
      return "Portrait";
    case engine::ScreenOrientation::PortraitUpsideDown:
      return "PortraitUpsideDown";
    case engine::ScreenOrientation::LandscapeLeft:
      return "LandscapeLeft";
    case engine::ScreenOrientation::LandscapeRight:
      return "LandscapeRight";
  }
  return "Unknown";
}

engine::Vector2 ScreenSize() {
  return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}

}  // namespace

CanvasHelper::SharedState& CanvasHelper::Shared() {
  static SharedState state;
  return state;
}

CanvasHelper* CanvasHelper::First() {
  // Helpers of a World that ended without destroying them are passed over.
  for (const engine::Ref<CanvasHelper>& entry : Shared().registeredCanvases)
    if (CanvasHelper* helper = entry.Get()) return helper;
  return nullptr;
}

void CanvasHelper::Awake() {
  SharedState& shared = Shared();
  std::vector<engine::Ref<CanvasHelper>>& list = shared.registeredCanvases;
  if (std::find(list.begin(), list.end(), engine::Ref<CanvasHelper>(this)) == list.end())
    list.emplace_back(this);
  canvas = GetComponent<engine::Canvas>();
  rectTransform = GetComponent<engine::RectTransform>();
  for (engine::Transform* child : GetTransform()->Children())
    if (child->GetGameObject()->Name() == "SafeArea") {
      safeArea = child->GetGameObject()->GetComponent<engine::RectTransform>();
      break;
    }
  if (!shared.screenChangeVarsInitialized) {
    engine::Log::Info("CanvasHelper :: screenChangeVarsInitialized");
    shared.lastOrientation = engine::Screen::Orientation();
    shared.lastScreenSize = ScreenSize();
    shared.lastSafeArea = engine::Screen::SafeArea();
    shared.screenChangeVarsInitialized = true;
  }
}

void CanvasHelper::Start() {
  ApplySafeArea();
}

void CanvasHelper::OnDestroy() {
  std::vector<engine::Ref<CanvasHelper>>& list = Shared().registeredCanvases;
  // Dead entries (helpers of a World that ended) go too, so the next live helper takes over the polling.
  std::erase_if(list, [this](const engine::Ref<CanvasHelper>& e) { return !e || e.Get() == this; });
}

void CanvasHelper::ApplySafeArea() {
  engine::RectTransform* area = safeArea.Get();
  const engine::Canvas* own = canvas.Get();
  if (!area || !own) return;
  // The canvas is fitted to the screen first: its pixel size is that of its last layout pass, which
  // predates a resize made since (the headless start sets its picture size after the first scene is built).
  own->RootCanvas()->FitToScreen();
  const engine::ScreenRect s = engine::Screen::SafeArea();
  const engine::Rect p = own->PixelRect();
  if (!(p.width > 0) || !(p.height > 0)) return;
  area->SetAnchorMin({s.x / p.width, s.y / p.height});
  area->SetAnchorMax({(s.x + s.width) / p.width, (s.y + s.height) / p.height});
}

void CanvasHelper::Update() {
  if (First() != this) return;
  SharedState& shared = Shared();
  if (!engine::Services::Device().IsMobile()) {
    if (ScreenSize() != shared.lastScreenSize) ResolutionChange();
    return;
  }
  if (engine::Screen::Orientation() != shared.lastOrientation) OrientationChange();
  if (!(engine::Screen::SafeArea() == shared.lastSafeArea)) SafeAreaChange();
}

void CanvasHelper::OrientationChange() {
  SharedState& shared = Shared();
  const engine::ScreenOrientation now = engine::Screen::Orientation();
  engine::Log::Info(std::string("Orientation changed from ") + OrientationName(shared.lastOrientation) +
                    " to " + OrientationName(now) + " at " +
                    engine::NumberFormat::ToString(engine::Time::GameTime()));
  shared.lastOrientation = now;
  shared.lastScreenSize = ScreenSize();
  shared.isLandscape =
      now == engine::ScreenOrientation::LandscapeLeft || now == engine::ScreenOrientation::LandscapeRight;
  shared.onOrientationChange.Invoke("CanvasHelper.onOrientationChange");
}

void CanvasHelper::ResolutionChange() {
  SharedState& shared = Shared();
  const engine::Vector2 size = ScreenSize();
  if (size == shared.lastScreenSize) return;
  shared.lastScreenSize = size;
  shared.isLandscape = size.x > size.y;
  // A fit made for the old size would keep the content in the old share of the new screen.
  RefitAll();
  shared.onResolutionChange.Invoke("CanvasHelper.onResolutionChange");
}

void CanvasHelper::RefitAll() {
  // Over a copy: a fitted canvas's layout code may not register or unregister helpers, but stay safe.
  const std::vector<engine::Ref<CanvasHelper>> canvases = Shared().registeredCanvases;
  for (const engine::Ref<CanvasHelper>& entry : canvases)
    if (CanvasHelper* helper = entry.Get()) helper->ApplySafeArea();
}

void CanvasHelper::SafeAreaChange() {
  SharedState& shared = Shared();
  const engine::ScreenRect area = engine::Screen::SafeArea();
  if (area == shared.lastSafeArea) return;
  shared.lastSafeArea = area;
  RefitAll();
}

engine::Vector2 CanvasHelper::GetCanvasSize() {
  const CanvasHelper* first = First();
  const engine::RectTransform* rect = first ? first->rectTransform.Get() : nullptr;
  return rect ? rect->SizeDelta() : engine::Vector2{};
}

engine::Vector2 CanvasHelper::GetSafeAreaSize() {
  for (const engine::Ref<CanvasHelper>& entry : Shared().registeredCanvases)
    if (const CanvasHelper* helper = entry.Get())
      if (const engine::RectTransform* area = helper->safeArea.Get()) return area->SizeDelta();
  return GetCanvasSize();
}

}  // namespace tapline

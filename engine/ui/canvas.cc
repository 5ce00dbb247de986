/*
 * Fits a root canvas to the screen or to its camera's view, and answers nested canvases' questions
 * from their ancestors. Enabling a canvas registers it with the CanvasSystem and fits it at once.
 * FitToScreen stores the scale and pixel size on the root only, and ScaleFactor and PixelRect read
 * them there through RootCanvas. Sorting is looked up separately, since a nested canvas may
 * override it.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The local scale that makes the transform's world scale `world` under its parent, so a root canvas fills
// the screen wherever it hangs (a stage's dialogue box under a scaled stage).
Vector3 LocalScaleFor(const Transform& t, float world) {
  const Transform* parent = t.Parent();
  const Vector3 above = parent ? parent->LossyScale() : Vector3::One();
  // Under a parent scaled 4, a world scale of 2 needs a local 0.5. A parent axis of 0 cannot be
  // divided by, so `world` is used as it is.
  const auto part = [world](float s) { return s != 0 ? world / s : world; };
  return {part(above.x), part(above.y), part(above.z)};
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("renderMode", &Canvas::renderMode_)
      .Field("worldCamera", &Canvas::worldCamera_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("sortingLayerName", &Canvas::sortingLayerName_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Operation<int>("SetSortingOrder", &Canvas::SetSortingOrder)
      .Operation<bool>("SetEnabled", &Canvas::SetEnabled);
}

void Canvas::OnEnable() {
  GetGameObject()->GetOrAddComponent<RectTransform>();
  CanvasSystem::Current().Register(*this);
  FitToScreen();
}

void Canvas::OnDisable() {
  // Disabling can happen when no World is current, and then there is no system to leave.
  if (World::HasCurrent()) CanvasSystem::Current().Unregister(*this);
}

// Disabled canvases above do not count, so disabling an outer canvas can turn a nested one into a
// root.
bool Canvas::IsRootCanvas() const {
  for (const GameObject* go = GetGameObject()->ParentObject(); go; go = go->ParentObject())
    for (const Canvas* c : go->GetComponents<Canvas>())
      if (c->Enabled()) return false;
  return true;
}

// Keeps the last match on the way up, hence the outermost. This canvas counts even when disabled,
// so the result is never null, which ScaleFactor, PixelRect and ViewCamera rely on.
Canvas* Canvas::RootCanvas() const {
  Canvas* root = nullptr;
  for (GameObject* go = GetGameObject(); go; go = go->ParentObject())
    for (Canvas* c : go->GetComponents<Canvas>())
      if (c == this || c->Enabled()) root = c;
  return root;
}

// The nearest canvas wins, starting with this one: the first that overrides sorting or is a root.
Canvas* Canvas::SortingCanvas() const {
  for (GameObject* go = GetGameObject(); go; go = go->ParentObject())
    for (Canvas* c : go->GetComponents<Canvas>())
      if ((c == this || c->Enabled()) && (c->overrideSorting_ || c->IsRootCanvas())) return c;
  return RootCanvas();
}

SortKey Canvas::Key() const {
  const Canvas* sorting = SortingCanvas();
  return {SortingLayers::Order(sorting->sortingLayerName_), sorting->sortingOrder_};
}

float Canvas::ScaleFactor() const {
  return RootCanvas()->scaleFactor_;
}

Rect Canvas::PixelRect() const {
  const Vector2 size = RootCanvas()->pixelSize_;
  return {0, 0, size.x, size.y};
}

Camera* Canvas::ViewCamera() const {
  const Canvas* root = RootCanvas();
  if (root->renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
  return root->worldCamera_.Get();
}

void Canvas::FitToScreen() {
  if (!IsRootCanvas()) return;
  RectTransform* rect = GetGameObject()->GetOrAddComponent<RectTransform>();
  // Null also when a ScreenSpaceCamera canvas has no camera; it is then laid out like an overlay.
  Camera* camera = ViewCamera();
  const Vector2 pixels =
      camera ? Vector2(static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight()))
             : Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->Enabled() ? scaler->ScaleFor(pixels) : 1.0f;
  scaleFactor_ = scale;
  pixelSize_ = pixels;

  // The rect is measured in canvas units: 1920 x 1080 pixels at scale 1.5 give 1280 x 720. Values
  // are set only when they differ, so a repeated fit leaves the rect untouched.
  if (rect->AnchorMin() != Vector2::Zero()) rect->SetAnchorMin(Vector2::Zero());
  if (rect->AnchorMax() != Vector2::Zero()) rect->SetAnchorMax(Vector2::Zero());
  if (rect->Pivot() != Vector2(0.5f, 0.5f)) rect->SetPivot({0.5f, 0.5f});
  if (rect->SizeDelta() != pixels / scale) rect->SetSizeDelta(pixels / scale);

  Transform* t = GetTransform();
  const Vector3 centre{pixels.x / 2, pixels.y / 2, 0};
  if (!camera) {
    t->SetPosition(centre);
    t->SetRotation(Quaternion::Identity());
    t->SetLocalScale(LocalScaleFor(*t, scale));
    return;
  }
  // Fills the camera's view at the plane distance: one canvas unit covers `scale` pixels there.
  const float distance = planeDistance_;
  const Vector3 middle = camera->ScreenToWorldPoint(Vector3(centre.x, centre.y, distance));
  // The world distance between two points one pixel apart at the plane distance. If that is 0.01
  // and the scale 1.5, a canvas unit measures 0.015 in the world.
  const float perPixel =
      (camera->ScreenToWorldPoint(Vector3(centre.x + 1, centre.y, distance)) - middle).Magnitude();
  t->SetPosition(middle);
  t->SetRotation(camera->GetTransform()->Rotation());
  t->SetLocalScale(LocalScaleFor(*t, perPixel * scale));
}

void Canvas::ForceUpdateCanvases() {
  CanvasSystem::Current().UpdateLayout();
}

Canvas* Canvas::CreateOverlay(std::string name, Vector2 referenceResolution, float matchWidthOrHeight) {
  GameObject* go = CreateUiObject(std::move(name));
  auto* canvas = go->AddComponent<Canvas>();
  canvas->SetSortingOrder(100);
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(referenceResolution);
  scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
  go->AddComponent<GraphicRaycaster>();
  return canvas;
}

}  // namespace engine

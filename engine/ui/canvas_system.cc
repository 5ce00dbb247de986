/*
 * Lays out the canvases, walks their widget trees and turns what it meets into draw items or
 * pointer hits. Draw runs UpdateLayout when needed, takes the canvases from SortingCanvases bottom
 * first, gathers graphics with WalkGraphics and then populates them; Raycast uses the same order
 * and walk, but reverses the result. The walk hands each subtree its own copy of WalkState, so
 * alpha, clip and raycast blocking flow from parent to child and not between siblings. Canvases
 * are held as Ref and checked before use, since one may be gone while still listed.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>
#include <tuple>

#include "engine/core/guard.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/draw_cover.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

// Sibling indices from the scene down, the scene's kind first: canvases compare in hierarchy order.
std::vector<int> HierarchyPath(const GameObject& go) {
  // Built from the leaf up, then reversed, so vectors compare from the scene down: the second
  // child of the first root gives {kind, 0, 1}. A parent's path is a prefix of its child's and so
  // sorts before it.
  std::vector<int> path;
  const Transform* t = go.GetTransform();
  for (; t->Parent(); t = t->Parent()) path.push_back(t->GetSiblingIndex());
  const Scene* scene = go.GetScene();
  const auto& roots = scene->roots;
  path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
  path.push_back(static_cast<int>(scene->kind));
  std::reverse(path.begin(), path.end());
  return path;
}

Vector2 ToView(const Camera* camera, Vector3 world) {
  return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

// The view-pixel rectangle around a widget.
Rect ViewRect(RectTransform& rect, const Camera* camera) {
  // Every corner counts, since a rotated widget's extremes may lie at any of them; the result is
  // then the upright box around it, larger than the widget.
  const auto corners = rect.GetWorldCorners();
  Vector2 lo = ToView(camera, corners[0]), hi = lo;
  for (const Vector3& c : corners) {
    const Vector2 p = ToView(camera, c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

void ApplyGroups(const GameObject& go, CanvasSystem::WalkState& state) {
  for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
    if (!g->Enabled()) continue;
    // Reset, not multiplied: under an inherited alpha of 0.5, a group of 0.8 gives 0.8 here and
    // 0.4 in the other branch.
    if (g->IgnoreParentGroups()) {
      state.alpha = g->Alpha();
      state.blocksRaycasts = g->BlocksRaycasts();
    } else {
      state.alpha *= g->Alpha();
      state.blocksRaycasts = state.blocksRaycasts && g->BlocksRaycasts();
    }
  }
}

// The clip the object's masks give its children, and whether its own graphics are hidden by a mask.
void ApplyMasks(GameObject& go, const Camera* camera, CanvasSystem::WalkState& state, bool* hideOwn) {
  RectTransform* rect = RectTransform::Of(go);
  if (!rect) return;
  bool clips = false;
  for (const Mask* m : go.GetComponents<Mask>()) {
    if (!m->MaskEnabled()) continue;
    clips = true;
    if (hideOwn && !m->ShowMaskGraphic()) *hideOwn = true;
  }
  for (const RectMask2D* m : go.GetComponents<RectMask2D>()) clips = clips || m->Enabled();
  if (!clips) return;
  const Rect area = ViewRect(*rect, camera);
  state.clip = state.clip ? state.clip->Intersect(area) : area;
}

bool SortsOnItsOwn(const GameObject& go) {
  for (const Canvas* c : go.GetComponents<Canvas>())
    if (c->Enabled() && c->OverrideSorting()) return true;
  return false;
}

void WalkNode(GameObject& go, const Camera* camera, CanvasSystem::WalkState state, bool batchRoot,
              const std::function<void(Graphic&, const CanvasSystem::WalkState&)>& visit) {
  if (!go.ActiveInHierarchy()) return;
  // Such a canvas gets a walk of its own from SortingCanvases; batchRoot exempts the canvas this
  // walk started from, which would otherwise skip itself.
  if (!batchRoot && SortsOnItsOwn(go)) return;
  ApplyGroups(go, state);
  // Copied after the groups but before the masks: a mask clips the children, not the graphics on
  // its own object.
  CanvasSystem::WalkState own = state;
  bool hideOwn = false;
  ApplyMasks(go, camera, state, &hideOwn);
  // A hidden mask graphic still takes touches: it draws at alpha 0, which adds nothing.
  if (hideOwn) own.alpha = 0;
  for (Graphic* g : go.GetComponents<Graphic>())
    if (g->Enabled()) visit(*g, own);
  for (Transform* child : go.GetTransform()->Children())
    WalkNode(*child->GetGameObject(), camera, state, false, visit);
}

void FitTree(GameObject& go) {
  if (!go.ActiveInHierarchy()) return;
  // Children first, because a parent's fitted size can depend on theirs.
  for (Transform* child : go.GetTransform()->Children()) FitTree(*child->GetGameObject());
  for (ContentSizeFitter* f : go.GetComponents<ContentSizeFitter>())
    if (f->Enabled()) f->Fit();
}

void ArrangeTree(GameObject& go) {
  if (!go.ActiveInHierarchy()) return;
  // The parent is placed and its groups have arranged the children before the recursion reaches
  // them, so each child computes its placement from settled values.
  if (RectTransform* rect = RectTransform::Of(go)) rect->UpdatePlacement();
  for (LayoutGroup* g : go.GetComponents<LayoutGroup>())
    if (g->Enabled()) g->Arrange();
  for (Transform* child : go.GetTransform()->Children()) ArrangeTree(*child->GetGameObject());
}

bool ContainsInclusive(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

// A graphic met on the walk, populated once the walk knows what shows.
struct Visit {
  Graphic* graphic;
  CanvasSystem::WalkState state;
  SortKey key;
};

// The graphics before the last plain opaque panel over the whole view would not show (the device skips
// what such a panel covers), so they are not populated: under Home's black intro cover, its texts are
// neither laid out nor rendered until the cover goes.
size_t FirstUncovered(const RenderView& view, const std::vector<Visit>& visits) {
  for (size_t i = visits.size(); i-- > 0;) {
    const auto* panel = dynamic_cast<const UiImage*>(visits[i].graphic);
    if (!panel || panel->ActiveSprite()) continue;
    // Populated into a scratch list to see what the panel really draws: exactly one untextured
    // item covering the view. Its own index is returned, so with such a panel at 3 of 0 to 5,
    // graphics 0 to 2 are dropped and the panel stays.
    DrawList drawn;
    UiDrawContext context(view, drawn, visits[i].key, visits[i].state.clip, visits[i].state.alpha);
    Guarded("Graphic::Populate", [&] { panel->Populate(context); });
    if (drawn.Size() == 1 && !drawn.Items().front().texture.Key() &&
        CoversWhole(drawn.Items().front(), view.Area()))
      return i;
  }
  return 0;
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : world_(world) {
  // Services go down together with their World, after its hooks; the renderer never calls the source
  // again, so it is not removed.
  world_.Service<Renderer>().AddDrawSource(
      [this](const RenderView& view, DrawList& out) { Draw(view, out); });
  world_.Service<EventSystem>();
}

CanvasSystem& CanvasSystem::Current() {
  return World::Current().Service<CanvasSystem>();
}

void CanvasSystem::Register(Canvas& canvas) {
  // Removing the canvas first keeps a second registration from listing it twice; dead references
  // go in the same sweep.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
  canvases_.emplace_back(&canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void CanvasSystem::UpdateLayout() {
  // A copy, so that a canvas registered or unregistered during layout cannot invalidate the loop;
  // refs that die meanwhile are skipped.
  const std::vector<Ref<Canvas>> canvases = canvases_;
  for (const Ref<Canvas>& ref : canvases) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
    canvas->FitToScreen();
    FitTree(*canvas->GetGameObject());
    ArrangeTree(*canvas->GetGameObject());
  }
}

std::vector<Canvas*> CanvasSystem::SortingCanvases() const {
  struct Entry {
    Canvas* canvas;
    std::tuple<int, float, SortKey, std::vector<int>> order;
  };
  std::vector<Entry> entries;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || !(c->IsRootCanvas() || c->OverrideSorting())) continue;
    const Camera* camera = c->ViewCamera();
    // Compared field by field: overlays (1) come after camera canvases (0), then camera depth,
    // then key. The hierarchy path settles what is still equal, which std::sort alone would leave
    // in no fixed order.
    entries.push_back(
        {c, {camera ? 0 : 1, camera ? camera->Depth() : 0.0f, c->Key(), HierarchyPath(*c->GetGameObject())}});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  std::vector<Canvas*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

void CanvasSystem::WalkGraphics(Canvas& canvas, const Camera* camera,
                                const std::function<void(Graphic&, const WalkState&)>& visit) {
  // A canvas sorting on its own still fades and clips with the groups and masks above it.
  std::vector<GameObject*> above;
  // Collected upwards but applied downwards, because a group that ignores its parents must
  // overwrite what the groups above it contributed.
  for (GameObject* go = canvas.GetGameObject()->ParentObject(); go; go = go->ParentObject())
    above.push_back(go);
  WalkState state;
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    ApplyGroups(**it, state);
    ApplyMasks(**it, camera, state, nullptr);
  }
  const Ref<Canvas> root(canvas.RootCanvas());
  WalkNode(*canvas.GetGameObject(), camera, state, true, [&](Graphic& graphic, const WalkState& at) {
    // Set before the visitor runs, so the graphic already holds its current root when visited.
    graphic.rootCanvas_ = root;
    visit(graphic, at);
  });
}

void CanvasSystem::Draw(const RenderView& view, DrawList& out) {
  // Within a frame only the first view drawn pays for layout; outside one, each call lays out
  // again.
  if (!world_.InFrame() || drawLayoutFrame_ != Time::FrameCount()) {
    UpdateLayout();
    drawLayoutFrame_ = Time::FrameCount();
  }
  // Gathering comes first because a panel met late in the walk can make earlier graphics needless.
  std::vector<Visit> visits;
  for (Canvas* canvas : SortingCanvases()) {
    if (canvas->ViewCamera() != view.camera) continue;
    const SortKey key = canvas->Key();
    WalkGraphics(*canvas, view.camera, [&](Graphic& graphic, const WalkState& state) {
      visits.push_back({&graphic, state, key});
    });
  }
  for (size_t i = FirstUncovered(view, visits); i < visits.size(); ++i) {
    const Visit& visit = visits[i];
    UiDrawContext context(view, out, visit.key, visit.state.clip, visit.state.alpha);
    Guarded("Graphic::Populate", [&] { visit.graphic->Populate(context); });
  }
}

std::vector<RaycastResult> CanvasSystem::Raycast(Vector2 screen) {
  std::vector<RaycastResult> hits;
  const std::vector<Canvas*> canvases = SortingCanvases();
  for (size_t rank = 0; rank < canvases.size(); ++rank) {
    Canvas* canvas = canvases[rank];
    // Asked of the root, so an overriding canvas below it takes touches by the root's raycaster.
    const GraphicRaycaster* raycaster = canvas->RootCanvas()->GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->Enabled()) continue;
    Camera* camera = canvas->ViewCamera();
    int depth = 0;
    WalkGraphics(*canvas, camera, [&](Graphic& graphic, const WalkState& state) {
      // Counted before any filter, so depth is the graphic's place in the canvas's walk even when
      // graphics in between are no targets.
      const int at = depth++;
      if (!graphic.RaycastTarget() || !state.blocksRaycasts) return;
      if (state.clip && !ContainsInclusive(*state.clip, screen)) return;
      if (!graphic.HitTest(screen, camera)) return;
      RaycastResult hit;
      hit.gameObject = graphic.GetGameObject();
      hit.canvas = canvas;
      hit.camera = camera;
      hit.screenPosition = screen;
      if (RectTransform* rect = graphic.GetRectTransform())
        if (auto local = rect->ScreenPointToLocalPoint(screen, camera))
          hit.worldPosition = rect->GetTransform()->TransformPoint(*local);
      hit.canvasRank = static_cast<int>(rank);
      hit.depth = at;
      hits.push_back(std::move(hit));
    });
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // Descending on both: rank 1 depth 0 comes before rank 0 depth 7, since a higher canvas draws
    // over a lower one.
    return std::tie(a.canvasRank, a.depth) > std::tie(b.canvasRank, b.depth);
  });
  return hits;
}

}  // namespace engine

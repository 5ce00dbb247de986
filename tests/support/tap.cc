/*
 * Finds where a finger can touch a widget and plays taps, drags and typing through the shared
 * input state, stepping the world so that each event is seen. Taps go through Aim, which checks in
 * turn that the widget is shown, has a visible area, takes the touch at that area's centre, is
 * interactable and has a listener; the first check to fail gives the message. TapPoint and
 * Reachable run the same checks without sending input. Drag takes raw screen points and checks
 * nothing, and ScrollIntoView repeats drags until the widget lies within the view.
 */
#include "tests/support/tap.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::testing {

namespace {

// A finger of its own, so a tap never mixes with the mouse's hover or the lane keys.
constexpr int kTapFinger = 7;

std::string Describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
  return text;
}

// The screen rectangle around a rect, through the camera of its canvas when it has one.
Rect ScreenRect(RectTransform& rect, const Camera* camera) {
  const auto corners = rect.GetWorldCorners();
  auto toScreen = [&](const Vector3& world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
  };
  // Grows from the first corner over all of them, so a turned rect gives its upright bounding box:
  // a square of side 10 turned by 45 degrees comes out about 14 wide.
  Vector2 lo = toScreen(corners[0]), hi = lo;
  for (const Vector3& corner : corners) {
    const Vector2 p = toScreen(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// A mask that is present but disabled does not count as clipping.
bool Clips(const GameObject& go) {
  for (const Mask* mask : go.GetComponents<Mask>())
    if (mask->MaskEnabled()) return true;
  for (const RectMask2D* mask : go.GetComponents<RectMask2D>())
    if (mask->Enabled()) return true;
  return false;
}

// Null when there is no canvas or it has no camera; ScreenRect then takes world coordinates as
// screen pixels.
const Camera* CameraOf(const GameObject& widget) {
  const Canvas* canvas = widget.GetComponentInParent<Canvas>(true);
  return canvas ? canvas->ViewCamera() : nullptr;
}

struct Visible {
  std::optional<Rect> area;
  std::string why;  // when nothing shows
};

// Cuts the widget's rectangle by each clipping ancestor and last by the screen, keeping the reason
// when nothing is left. A widget spanning x 0 to 100 under a mask spanning 50 to 200 keeps 50 to
// 100, so a tap aims at 75 instead of the edge at 50. The widget's own mask plays no part, as the
// walk starts at its parent.
Visible FindVisible(GameObject& widget) {
  RectTransform* rect = RectTransform::Of(widget);
  if (!rect) return {std::nullopt, "has no rect"};
  const Camera* camera = CameraOf(widget);
  Rect area = ScreenRect(*rect, camera);
  if (area.Empty()) return {std::nullopt, "has no size " + Describe(area)};
  for (GameObject* above = widget.ParentObject(); above; above = above->ParentObject()) {
    RectTransform* clip = RectTransform::Of(*above);
    if (!clip || !Clips(*above)) continue;
    const Rect cut = area.Intersect(ScreenRect(*clip, camera));
    if (cut.Empty()) return {std::nullopt, "is clipped away by " + PathOf(above) + " at " + Describe(area)};
    area = cut;
  }
  const Rect screen(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  const Rect onScreen = area.Intersect(screen);
  if (onScreen.Empty()) return {std::nullopt, "is off screen at " + Describe(area)};
  return {onScreen, ""};
}

// The first object from the widget up that hides it: inactive, or under a canvas group at alpha 0.
const GameObject* Hider(const GameObject& widget, std::string& why) {
  // Looks at each object's own switch, so the message can name the one that is off and not just
  // say the widget is hidden. Each group's alpha is judged by itself, not multiplied with those
  // above.
  for (const GameObject* go = &widget; go; go = go->ParentObject()) {
    if (!go->ActiveSelf()) {
      why = "is inactive (" + PathOf(go) + " is off)";
      return go;
    }
    for (const CanvasGroup* group : go->GetComponents<CanvasGroup>())
      if (group->Enabled() && group->Alpha() <= 0.01f) {
        why = "is invisible (" + PathOf(go) + " fades it out)";
        return go;
      }
  }
  return nullptr;
}

bool HasListener(const GameObject& widget) {
  const Button* button = widget.GetComponent<Button>();
  if (!button) return true;  // other handlers act by themselves
  if (button->onClick.ListenerCount() > 0) return true;
  // One persistent listener that is not Off is enough; a button fails only with none of these and
  // none added at run time.
  for (const auto& listener : button->onClick.PersistentListeners())
    if (listener.state != ListenerState::Off) return true;
  return false;
}

// The centre of the visible part when a finger there reaches the widget, else the failure.
::testing::AssertionResult Aim(GameObject* widget, Vector2& at) {
  if (!widget) return ::testing::AssertionFailure() << "no widget to tap";
  const std::string name = PathOf(widget);
  std::string why;
  if (Hider(*widget, why)) return ::testing::AssertionFailure() << name << " " << why;
  const Visible visible = FindVisible(*widget);
  if (!visible.area) return ::testing::AssertionFailure() << name << " " << visible.why;
  // Written before the remaining checks, so `at` holds a usable point only when the result is a
  // success.
  at = visible.area->Center();
  const std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll(at);
  if (hits.empty()) return ::testing::AssertionFailure() << name << ": nothing takes a touch at its centre";
  GameObject* hit = hits.front().gameObject.Get();
  // The press handler is looked for only when there is no click handler, so widgets that act on
  // the press alone can be aimed at too.
  GameObject* handler = EventSystem::FindHandler<IPointerClickHandler>(hit);
  if (!handler) handler = EventSystem::FindHandler<IPointerDownHandler>(hit);
  // The widget itself must handle the touch. If the object hit is the widget or lies under it, the
  // touch went to another handler from inside; otherwise something else is in front.
  if (handler != widget) {
    const bool inside = hit == widget || hit->GetTransform()->IsChildOf(widget->GetTransform());
    return ::testing::AssertionFailure()
           << name << (inside ? " passes its touch on" : " is covered") << ": a tap at its centre "
           << Describe(Rect(at.x, at.y, 0, 0)) << " hits " << PathOf(hit) << " (handled by "
           << (handler ? PathOf(handler) : std::string("nothing")) << ")";
  }
  if (const Selectable* selectable = widget->GetComponent<Selectable>();
      selectable && !selectable->IsInteractable())
    return ::testing::AssertionFailure() << name << " is not interactable";
  if (!HasListener(*widget)) return ::testing::AssertionFailure() << name << " has no listener";
  return ::testing::AssertionSuccess();
}

}  // namespace

// Built from the object upwards, each parent put in front, as in "Canvas/Panel/Button". Null gives
// a text as well, so failure messages need no check of their own.
std::string PathOf(const GameObject* object) {
  if (!object) return "(none)";
  std::string path = object->Name();
  for (const GameObject* go = object->ParentObject(); go; go = go->ParentObject())
    path = go->Name() + "/" + path;
  return path;
}

// Not cut by masks or the screen, unlike VisibleScreenRect, so scrolling can measure a row that is
// still out of sight. Without a rect it is an empty Rect.
Rect WholeScreenRect(GameObject& widget) {
  RectTransform* rect = RectTransform::Of(widget);
  return rect ? ScreenRect(*rect, CameraOf(widget)) : Rect{};
}

::testing::AssertionResult ScrollIntoView(World& world, GameObject& widget, GameObject& view) {
  return ScrollIntoView(world, widget, view, [&world](Vector2 from, Vector2 to) {
    Drag(world, from, to);
    return ::testing::AssertionSuccess();
  });
}

::testing::AssertionResult ScrollIntoView(World& world, GameObject& widget, GameObject& view,
                                          const DragBy& drag) {
  // Measured once, as the view is taken to stay put; the widget is measured again on each attempt
  // because the drags move it.
  const Rect area = WholeScreenRect(view);
  for (int attempt = 0; attempt < 30; ++attempt) {
    const Rect whole = WholeScreenRect(widget);
    // Whole within a tenth of its height: a list's elastic end may leave a row a pixel or two short.
    const float slack = std::max(1.0f, whole.height * 0.1f);
    if (whole.y >= area.y - slack && whole.YMax() <= area.YMax() + slack)
      return ::testing::AssertionSuccess();
    // The content follows the finger: a row below the view comes up with an upward drag.
    const float wanted = area.Center().y - whole.Center().y;
    // At most 40% of the view's height a drag, centred on the view, so both ends stay inside it.
    // In a view 500 high, a wanted move of 900 becomes 200, from 100 before the centre to 100 past
    // it, and later attempts do the rest.
    const float step = std::clamp(wanted, -area.height * 0.4f, area.height * 0.4f);
    const Vector2 from = area.Center() - Vector2(0, step / 2);
    if (::testing::AssertionResult dragged = drag(from, from + Vector2(0, step)); !dragged) return dragged;
    // Half a second of frames for the content to come to rest; measuring while it still moves
    // would aim the next drag wrongly.
    for (int settle = 0; settle < 30; ++settle) world.Step(1.0 / 60.0);
  }
  return ::testing::AssertionFailure()
         << PathOf(&widget) << " at " << Describe(WholeScreenRect(widget)) << " never scrolled into "
         << PathOf(&view) << " at " << Describe(area);
}

std::optional<Rect> VisibleScreenRect(GameObject& widget) {
  // Geometry only: inactive objects and faded groups are looked at by Aim, not here.
  return FindVisible(widget).area;
}

::testing::AssertionResult TapPoint(GameObject* widget, Vector2& at) {
  return Aim(widget, at);
}

::testing::AssertionResult Reachable(GameObject* widget) {
  Vector2 at;
  return Aim(widget, at);
}

::testing::AssertionResult Tap(World& world, GameObject* widget, double frameSeconds) {
  Vector2 at;
  ::testing::AssertionResult aimed = Aim(widget, at);
  if (!aimed) return aimed;
  InputState& input = Input::State();
  // Press and release each get a frame of their own, so the world steps once with the finger down.
  input.PushPointerDown(kTapFinger, at);
  world.Step(frameSeconds);
  input.PushPointerUp(kTapFinger, at);
  world.Step(frameSeconds);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TypeOver(World& world, GameObject* field, std::string_view text,
                                    double frameSeconds) {
  ::testing::AssertionResult tapped = Tap(world, field, frameSeconds);
  if (!tapped) return tapped;
  InputState& input = Input::State();
  const auto press = [&](KeyCode key) {
    input.PushKeyDown(key);
    world.Step(frameSeconds);
    input.PushKeyUp(key);
    world.Step(frameSeconds);
  };
  // `field` cannot be null here, as the tap would have failed. The length is read once before the
  // first Backspace, and an object without an InputField gets none.
  const InputField* edited = field->GetComponent<InputField>();
  for (size_t i = edited ? edited->Text().size() : 0; i > 0; --i) press(KeyCode::Backspace);
  // The whole text goes in within one frame, and Return follows only after that frame has run.
  input.PushText(std::string(text));
  world.Step(frameSeconds);
  press(KeyCode::Return);
  return ::testing::AssertionSuccess();
}

void Drag(World& world, Vector2 from, Vector2 to, int steps, double frameSeconds) {
  InputState& input = Input::State();
  input.PushPointerDown(kTapFinger, from);
  world.Step(frameSeconds);
  // Starting at 1 leaves out the point already pressed and ends exactly on `to`: four steps from 0
  // to 100 give 25, 50, 75 and 100.
  for (int i = 1; i <= steps; ++i) {
    input.PushPointerMove(kTapFinger,
                          from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    world.Step(frameSeconds);
  }
  // Held still before the lift, so a list stops where the finger left it instead of flying on.
  for (int i = 0; i < 3; ++i) world.Step(frameSeconds);
  input.PushPointerUp(kTapFinger, to);
  world.Step(frameSeconds);
}

::testing::AssertionResult Tap(World& world, std::string_view nameOrPath, double frameSeconds) {
  GameObject* widget = GameObject::Find(nameOrPath);
  if (!widget) return ::testing::AssertionFailure() << "no active object " << nameOrPath;
  return Tap(world, widget, frameSeconds);
}

::testing::AssertionResult Tap(World& world, GameObject& root, std::string_view path, double frameSeconds) {
  // Searched from `root`, so a widget of the same name elsewhere is not picked up.
  Transform* found = root.GetTransform()->Find(path);
  if (!found) return ::testing::AssertionFailure() << "no " << path << " under " << PathOf(&root);
  return Tap(world, found->GetGameObject(), frameSeconds);
}

}  // namespace engine::testing

#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Writes every pointer event it gets into a shared log as "name:event".
class UiPointerLog : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  std::vector<std::string>* log = nullptr;

  void OnPointerDown(PointerEventData&) override { Write("down"); }
  void OnPointerUp(PointerEventData&) override { Write("up"); }
  void OnPointerClick(PointerEventData&) override { Write("click"); }
  void OnPointerEnter(PointerEventData&) override { Write("enter"); }
  void OnPointerExit(PointerEventData&) override { Write("exit"); }
  void OnBeginDrag(PointerEventData&) override { Write("begin-drag"); }
  void OnDrag(PointerEventData&) override { Write("drag"); }
  void OnEndDrag(PointerEventData&) override { Write("end-drag"); }

 private:
  void Write(const char* event) { log->push_back(ObjectName() + ":" + event); }
};

class UiEventSystemTest : public testing::UiTest {
 protected:
  Button* MakeButton(const std::string& name, Transform* parent, Vector2 at, Vector2 size, int* clicks) {
    UiImage* image = MakeImage(name, parent, at, size);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    button->onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }

  static std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->Name());
    return names;
  }
};

TEST_F(UiEventSystemTest, RaycastsListTargetsTopmostFirst) {
  Canvas* popups = MakeCanvas("Popups", 5);
  MakeImage("back", Root(), {0, 0}, {200, 200});
  MakeImage("front", Root(), {50, 50}, {100, 100});
  MakeImage("decoration", Root(), {50, 50}, {100, 100})->SetRaycastTarget(false);
  MakeImage("panel", popups->GetTransform(), {0, 0}, {100, 100});
  // A later canvas of the same order draws over an earlier one.
  Canvas* late = MakeCanvas("Late", 5);
  MakeImage("late", late->GetTransform(), {90, 90}, {20, 20});
  // A canvas without a raycaster is drawn but not hit.
  Canvas* silent = MakeCanvas("Silent", 9);
  silent->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  MakeImage("silent", silent->GetTransform(), {0, 0}, {400, 800});

  EventSystem& events = EventSystem::Current();
  EXPECT_EQ(Names(events.RaycastAll({95, 95})), (std::vector<std::string>{"late", "panel", "front", "back"}));
  EXPECT_EQ(Names(events.RaycastAll({120, 120})), (std::vector<std::string>{"front", "back"}));
  EXPECT_TRUE(events.RaycastAll({300, 300}).empty());

  Input::State().PushPointerDown(3, {120, 120});
  Step();
  EXPECT_TRUE(events.IsPointerOverUI(3));
  Input::State().PushPointerMove(3, {300, 300});
  Step();
  EXPECT_FALSE(events.IsPointerOverUI(3));
}

TEST_F(UiEventSystemTest, TouchGoesToTheTopmostTargetOnly) {
  int under = 0, over = 0;
  MakeButton("under", Root(), {0, 0}, {200, 200}, &under);
  MakeButton("over", Root(), {100, 100}, {200, 200}, &over);
  Tap({150, 150});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap({50, 50});
  EXPECT_EQ(under, 1);

  // An overlay panel with a raycast-target image swallows the touch, though it has no handler.
  Canvas* overlay = MakeCanvas("Overlay", 10);
  UiImage* panel = MakeImage("panel", overlay->GetTransform(), {0, 0}, {400, 800}, Color::Clear());
  Tap({50, 50});
  EXPECT_EQ(under, 1);

  // A canvas group that does not block raycasts lets it through to what is below.
  auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  Tap({50, 50});
  EXPECT_EQ(under, 2);
  // ...and so does a panel outside the clip of a mask above it.
  group->SetBlocksRaycasts(true);
  RectTransform* clip = MakeRect("clip", overlay->GetTransform(), {300, 700}, {10, 10});
  clip->GetGameObject()->AddComponent<RectMask2D>();
  panel->GetTransform()->SetParent(clip->GetTransform());
  Tap({50, 50});
  EXPECT_EQ(under, 3);
}

TEST_F(UiEventSystemTest, LaneKeysAreNotPointers) {
  int clicks = 0;
  MakeButton("pause", Root(), {0, 0}, {100, 100}, &clicks);
  ASSERT_TRUE(Input::LaneKeys().SetLaneTapPoint(0, {50, 50}));
  Input::State().PushKeyDown(KeyCode::D);
  Step();
  Input::State().PushKeyUp(KeyCode::D);
  Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventSystemTest, RunTimeOverlayScalesAndTakesTouchesFirst) {
  int scene = 0, popup = 0;
  MakeButton("scene button", Root(), {0, 0}, {400, 800}, &scene);
  Canvas* overlay = Canvas::CreateOverlay("Toasts", {1080, 1920}, 0);
  EXPECT_EQ(overlay->SortingOrder(), 100);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(overlay->ScaleFactor(), 400.0f / 1080, 1e-5f);
  // 540×270 canvas units across the middle of the width: screen x 100..300, y 306..406.
  RectTransform* area = MakeRect("toast", overlay->GetTransform(), {270, 825}, {540, 270});
  area->GetGameObject()
      ->AddComponent<UiImage>()
      ->GetGameObject()
      ->AddComponent<Button>()
      ->onClick.AddListener([&] { ++popup; });
  Tap({200, 400});
  Tap({50, 400});
  EXPECT_EQ(popup, 1);
  EXPECT_EQ(scene, 1);
}

TEST_F(UiEventSystemTest, EventsReachTheFirstHandlerUpTheHierarchyInOrder) {
  std::vector<std::string> log;
  UiImage* outer = MakeImage("outer", Root(), {0, 0}, {300, 300});
  outer->GetGameObject()->AddComponent<UiPointerLog>()->log = &log;
  // The inner image has no handlers: presses bubble up to the outer object, hover reaches both.
  MakeImage("inner", outer->GetTransform(), {10, 10}, {100, 100});
  UiImage* side = MakeImage("side", Root(), {310, 0}, {80, 80});
  side->GetGameObject()->AddComponent<UiPointerLog>()->log = &log;

  Tap({50, 50});
  EXPECT_EQ(log,
            (std::vector<std::string>{"outer:enter", "outer:down", "outer:up", "outer:click", "outer:exit"}));

  // Released over another object: no click; the hover moves.
  log.clear();
  Input::State().PushPointerDown(0, {50, 50});
  Step();
  Input::State().PushPointerMove(0, {350, 50});
  Step();
  Input::State().PushPointerUp(0, {350, 50});
  Step();
  // The press started a drag of the outer object (its drag handler), which ends at the release.
  EXPECT_EQ(log, (std::vector<std::string>{"outer:enter", "outer:down", "outer:exit", "side:enter",
                                           "outer:begin-drag", "outer:drag", "outer:up", "outer:end-drag",
                                           "side:exit"}));
}

TEST_F(UiEventSystemTest, DragPastTheThresholdEndsThePressOfAnotherObject) {
  std::vector<std::string> log;
  UiImage* list = MakeImage("list", Root(), {0, 0}, {400, 400});
  auto* dragLog = list->GetGameObject()->AddComponent<UiPointerLog>();
  dragLog->log = &log;
  int clicks = 0;
  MakeButton("row", list->GetTransform(), {0, 0}, {400, 50}, &clicks);

  // A small move stays a click.
  Drag({100, 20}, {105, 20}, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(std::find(log.begin(), log.end(), "list:begin-drag") == log.end());

  log.clear();
  Drag({100, 20}, {100, 120}, 4);
  EXPECT_EQ(clicks, 1);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(std::count(log.begin(), log.end(), "list:begin-drag"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "list:drag"), 4);
  EXPECT_EQ(log.back(), "list:exit");
  EXPECT_EQ(log[log.size() - 2], "list:end-drag");
}

}  // namespace
}  // namespace engine

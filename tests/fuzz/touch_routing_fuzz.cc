#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/modes/landscape/landscape_game_controller.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/landscape_scene_content.h"
#include "game/scenes/two_player_scene_content.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace {

using tapline::testing::GameplayScene;

void Check(bool condition) {
  if (!condition) std::abort();
}

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t Int() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | Byte();
    return static_cast<int32_t>(v);
  }
  // Mostly positions near the lanes; sometimes any float, NaN and infinities included.
  float Position() {
    const uint8_t kind = Byte();
    if (kind < 200) return (static_cast<float>(Byte()) - 128) / 16;
    const uint32_t bits = static_cast<uint32_t>(Int());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// One frame's events from the input: fingers, phases, positions, mouse edges, blockers and cancels.
void PushFrameEvents(Bytes& in, tapline::GameController* controller, engine::GameObject* blockerObject) {
  auto* blocker = blockerObject->GetComponent<engine::BoxCollider2D>();
  engine::InputState& input = engine::Input::State();
  const int events = in.Byte() % 8;
  for (int e = 0; e < events; ++e) {
    const uint8_t op = in.Byte() % 10;
    const int finger = (in.Byte() & 1) ? in.Int() : in.Byte() % 24;
    const engine::Vector2 at(in.Position(), in.Position());
    switch (op) {
      case 0:
      case 1:
        input.PushPointerDown(finger, at);
        break;
      case 2:
      case 3:
        input.PushPointerMove(finger, at);
        break;
      case 4:
        input.PushPointerUp(finger, at);
        break;
      case 5:
        input.PushMouseMove(at);
        (in.Byte() & 1) ? input.PushMouseButtonDown(0) : input.PushMouseButtonUp(0);
        break;
      case 6:
        input.SetMouseAsTouch(!input.MouseAsTouch());
        break;
      case 7:
        blockerObject->GetTransform()->SetPosition({at.x, at.y, 0});
        (in.Byte() & 1) ? controller->PushObjectPreventTouchDown(blocker)
                        : controller->PushObjectPreventTouchUp(blocker);
        break;
      case 8:
        input.PushCancelAll();
        break;
      default:
        controller->RemoveObjectPreventTouchDown(blocker);
        break;
    }
  }
}

// Judged hits of a side.
int Judged(const tapline::TwoMarlixPlayerStats& side) {
  return side.PerfectCount() + side.GoodCount() + side.CoolCount() + side.BadCount();
}

// The two-player controller over notes on both boards: no crash, no note hit twice, and each side's
// judged hits are the touched notes of its own board.
void RouteTwoPlayerTouches(Bytes& in) {
  struct Scene {
    engine::World world;
    tapline::TwoMarlixGameController* controller = nullptr;
    engine::GameObject* blockerObject = nullptr;
  };
  static Scene* shared = [] {
    auto* made = new Scene;
    engine::GameObject::Create("LevelController")->AddComponent<tapline::LevelController>();
    made->world.Step(1.0 / 60);
    made->controller = static_cast<tapline::TwoMarlixGameController*>(
        tapline::ComposeTwoPlayerGameScene(nullptr).controller);
    made->controller->mainCamera = nullptr;  // fingers in world units
    made->controller->LoadConfig();
    made->controller->StartCoroutine(made->controller->LoadNoteThemeCor());
    made->blockerObject = engine::GameObject::Create("Blocker");
    made->blockerObject->AddComponent<engine::BoxCollider2D>();
    made->world.Step(1.0 / 60);
    return made;
  }();
  tapline::TwoMarlixGameController* controller = shared->controller;
  tapline::LevelController::ins->isSelectPlayer1 = (in.Byte() & 1) != 0;
  controller->ClearNotePools(false);
  controller->touchDownBlockers.clear();
  controller->touchUpBlockers.clear();
  controller->baseBoxSpeed = tapline::GameConfig::DEFAULT_BOX_SPEED;
  controller->ChangeSpeed(tapline::GameConfig::DEFAULT_BOX_SPEED);
  controller->gameState = tapline::GameController::GameState::PLAYING;
  controller->timeWaitBeforStart = 1 << 30;
  auto first = std::make_shared<tapline::TwoMarlixPlayerStats>("P1", nullptr, 6, 1);
  auto second = std::make_shared<tapline::TwoMarlixPlayerStats>("P2", nullptr, 6, 1);
  controller->gamePlay = std::make_shared<tapline::TwoMarlixGamePlay>(first, second);
  std::vector<std::unique_ptr<tapline::BoxBaseData>> records;
  std::vector<tapline::BoxBase*> notes;
  for (int i = 0; i < 12; ++i) {
    records.push_back(std::make_unique<tapline::BoxBaseData>());
    records.back()->note_id = i % 4;
    const bool playerCharacter = i % 2 == 0;
    records.back()->mustHitSection = playerCharacter;
    const float length = i % 3 == 0 ? 1.5f : 0;
    tapline::BoxBase* note =
        controller->SpawnNote(records.back().get(), 0, length,
                              std::max(tapline::GameConfig::DEFAULT_BOX_SIZE, length * controller->boxSpeed),
                              playerCharacter, i % 4, true, "", 0);
    const float line = controller->GetPerfectAreaPosition(note->isNoteDownToUp).y;
    const float along = -1 + 0.5f * static_cast<float>(i / 2);
    note->GetTransform()->SetPosition({GameplayScene::kLaneX[static_cast<size_t>(i % 4)],
                                       note->isNoteDownToUp ? line - along : line + along, 0});
    notes.push_back(note);
  }
  shared->world.Step(1.0 / 60);
  for (int frame = 0; frame < 64 && !in.Empty(); ++frame) {
    PushFrameEvents(in, controller, shared->blockerObject);
    shared->world.Step(1.0 / 60);
    int touched[2] = {0, 0};
    for (const tapline::BoxBase* note : notes)
      if (note->isTouched) ++touched[controller->IsSecondSide(note->isNoteDownToUp) ? 1 : 0];
    Check(Judged(controller->gamePlay->FirstPlayer()) == touched[0]);
    Check(Judged(controller->gamePlay->SecondPlayer()) == touched[1]);
    Check(controller->heldNoteObjects.size() <= notes.size());
  }
  controller->ClearNotePools(false);
  controller->gamePlay.reset();
}

// The level choice the scenes read (the sides of two players, the sideways control mode); one for the
// process, made by whichever scene comes first.
void EnsureLevelController() {
  if (!tapline::LevelController::ins)
    engine::GameObject::Create("LevelController")->AddComponent<tapline::LevelController>();
}

// A one-board scene for every input of its kind (building it dominates a run); each input starts from
// fresh notes and input.
struct OneBoardScene {
  engine::World world;
  std::unique_ptr<GameplayScene> scene;
  engine::GameObject* blockerObject = nullptr;
};

OneBoardScene* MakeOneBoardScene(tapline::GameScene (*compose)()) {
  auto* made = new OneBoardScene;
  engine::Screen::SetResolution(8, 8);
  EnsureLevelController();
  made->world.Step(1.0 / 60);
  made->scene = std::make_unique<GameplayScene>(compose());
  made->blockerObject = engine::GameObject::Create("Blocker");
  made->blockerObject->AddComponent<engine::BoxCollider2D>();
  made->world.Step(1.0 / 60);
  return made;
}

int Judged(const tapline::GameController& controller) {
  return controller.perfectCount + controller.goodCount + controller.coolCount + controller.badCount;
}

// One board's notes under the scene's own lane and press rules: no crash, a finger's last lane is a lane
// or none, every press maps to a lane or none, the lists stay bounded and no note is judged twice.
void RouteOneBoardTouches(Bytes& in, OneBoardScene& shared) {
  engine::World& world = shared.world;
  tapline::GameController* controller = shared.scene->controller;
  controller->ClearNotePools(false);
  controller->touchDownBlockers.clear();
  controller->touchUpBlockers.clear();
  controller->baseBoxSpeed = tapline::GameConfig::DEFAULT_BOX_SPEED;
  controller->ChangeSpeed(tapline::GameConfig::DEFAULT_BOX_SPEED);
  controller->bottomLinePosition = {
      0, controller->isNoteDownToUp ? -GameplayScene::kBottomY : GameplayScene::kBottomY, 0};
  controller->topLinePosition = {0, controller->isNoteDownToUp ? -GameplayScene::kTopY : GameplayScene::kTopY,
                                 0};
  controller->gameState = tapline::GameController::GameState::PLAYING;
  const bool rise = controller->isNoteDownToUp;
  const float line = controller->GetPerfectAreaPosition(rise).y;
  std::vector<std::unique_ptr<tapline::BoxBaseData>> records;
  constexpr int kNotes = 12;
  for (int i = 0; i < kNotes; ++i) {
    records.push_back(std::make_unique<tapline::BoxBaseData>());
    records.back()->note_id = i % 4;
    records.back()->mustHitSection = true;
    const float length = i % 3 == 0 ? 1.5f : 0;
    tapline::BoxBase* note =
        controller->SpawnNote(records.back().get(), 0, length,
                              std::max(tapline::GameConfig::DEFAULT_BOX_SIZE, length * controller->boxSpeed),
                              true, i % 4, rise, "", 0);
    const std::vector<engine::Ref<engine::Transform>>& lanes = controller->GetDefaultBoxPos(rise, true);
    const engine::Transform* lane = static_cast<size_t>(i % 4) < lanes.size() ? lanes[i % 4].Get() : nullptr;
    const float x = lane ? lane->Position().x : GameplayScene::kLaneX[static_cast<size_t>(i % 4)];
    const float along = -1 + 0.5f * static_cast<float>(i);
    note->GetTransform()->SetPosition({x, rise ? line - along : line + along, 0});
  }
  world.Step(1.0 / 60);
  const int judgedBefore = Judged(*controller);
  for (int frame = 0; frame < 64 && !in.Empty(); ++frame) {
    PushFrameEvents(in, controller, shared.blockerObject);
    for (const engine::Touch& touch : engine::Input::Touches()) {
      const int lane = controller->GetLanePress(touch.position.x, 0);
      Check(lane >= -1 && lane <= 3);
    }
    world.Step(1.0 / 60);
    Check(controller->lastLaneOfFinger.size() <=
          static_cast<size_t>(tapline::GameController::kMaxFingerSlots));
    for (const int lane : controller->lastLaneOfFinger) Check(lane >= -1 && lane <= 3);
    Check(controller->touchDownBlockers.size() <= 1 && controller->touchUpBlockers.size() <= 1);
    Check(controller->heldNoteObjects.size() <= 3 * (engine::Input::Touches().size() + 1));
    Check(Judged(*controller) - judgedBefore <= kNotes);
  }
  // The records go with this input: no note may keep pointing at them.
  controller->ClearNotePools(false);
}

// The sideways scene under the control mode the input names (the four, or one out of range, which keeps
// the lanes and logs), with any strip width and any button places.
void RouteSidewaysTouches(Bytes& in) {
  static OneBoardScene* shared =
      MakeOneBoardScene([] { return tapline::ComposeLandscapeGameScene(nullptr); });
  auto* controller = static_cast<tapline::LandscapeGameController*>(shared->scene->controller);
  tapline::LevelController::ins->tapAreaControlMode = in.Byte() % 6;
  controller->ApplyControlModeLayout();
  controller->halfScreenWidth = in.Position();
  for (float* button : {&controller->buttonLeftX, &controller->buttonDownX, &controller->buttonUpX,
                        &controller->buttonRightX})
    *button = in.Position();
  RouteOneBoardTouches(in, *shared);
  tapline::LevelController::ins->tapAreaControlMode = 1;
}

}  // namespace

// Touches are outside input: any sequence of fingers, phases, positions and mouse edges is routed over a
// scene with short and long notes without a crash, inside the finger table, with bounded lists; the first
// byte picks the scene: odd the two-player one, else by its half the standard one, the sideways one or the
// rising notes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  (void)ready;
  Bytes in(data, size);
  engine::Input::Reset();
  const uint8_t scene = in.Byte();
  if (scene & 1) {
    RouteTwoPlayerTouches(in);
    return 0;
  }
  switch (scene / 2 % 3) {
    case 1:
      RouteSidewaysTouches(in);
      break;
    case 2: {
      static OneBoardScene* rising =
          MakeOneBoardScene([] { return tapline::ComposeGameScene(nullptr, tapline::NoteTravel::kUp); });
      RouteOneBoardTouches(in, *rising);
      break;
    }
    default: {
      static OneBoardScene* standard = MakeOneBoardScene([] { return tapline::ComposeGameScene(nullptr); });
      RouteOneBoardTouches(in, *standard);
      break;
    }
  }
  return 0;
}

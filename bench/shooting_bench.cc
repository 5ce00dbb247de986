#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/gameplay/notes/box_base.h"
#include "game/modes/shooting/shotting_game_controller.h"
#include "tests/game/gameplay/gameplay_scene.h"
#include "tests/game/modes/shooting/gun_fixture.h"

// Heap allocations of the whole process, for the per-frame check below.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// gcc takes the blocks for its own operator new's and warns of the free; they come from the malloc above.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace tapline {
namespace {

constexpr int kNotes = 300;
constexpr float kLineY = -2.2f;

// The shooting scene with 300 notes in use over the four lanes (every fifth a long one), spread from the
// tap line up the screen, the trigger's sight on lane 1 and the game playing with its clocks held.
struct ShootingWorld {
  ShootingWorld() {
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    engine::Screen::SetResolution(8, 8);
    scene = std::make_unique<testing::GameplayScene>([](engine::GameObject& object) -> GameController* {
      return object.AddComponent<ShottingGameController>();
    });
    controller = static_cast<ShottingGameController*>(scene->controller);
    controller->baseBoxSpeed = GameConfig::DEFAULT_BOX_SPEED;
    controller->ChangeSpeed(GameConfig::DEFAULT_BOX_SPEED);
    gun = testing::MakeTestGun();
    gun->gunSightTrans->SetPosition({testing::GameplayScene::kLaneX[1], kLineY, 0});
    controller->gun = gun;
    world->Step(1.0 / 60.0);
    records.resize(kNotes);
    for (int i = 0; i < kNotes; ++i) {
      BoxBaseData& record = records[static_cast<size_t>(i)];
      const int lane = i % 4;
      record.note_id = lane;
      record.mustHitSection = true;
      const float length = i % 5 == 0 ? 0.5f : 0;
      const float size = length > 0 ? length * controller->boxSpeed : GameConfig::DEFAULT_BOX_SIZE;
      BoxBase* note = controller->SpawnNote(&record, 0, length, size, true, lane, true, "", 0);
      note->GetTransform()->SetPosition({testing::GameplayScene::kLaneX[static_cast<size_t>(lane)],
                                         kLineY + 0.05f * static_cast<float>(i), 0});
      note->boxPosition = note->GetTransform()->Position();
    }
  }

  std::unique_ptr<engine::World> world;
  std::unique_ptr<testing::GameplayScene> scene;
  ShottingGameController* controller = nullptr;
  GunController* gun = nullptr;
  std::vector<BoxBaseData> records;
};

// One frame of a held trigger over 300 notes in use: both passes of hit tests, the shots, holds and
// releases. "allocations" counts heap allocations per frame after the first one, which should stay 0.
void BM_ShootingHandleTriggerDown(benchmark::State& state) {
  ShootingWorld w;
  w.controller->HandleTriggerDown();  // the first frame hits what is under the sight and warms the lists
  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    w.controller->HandleTriggerDown();
    ++frames;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames));
  state.counters["notes"] = kNotes;
}
BENCHMARK(BM_ShootingHandleTriggerDown);

}  // namespace
}  // namespace tapline

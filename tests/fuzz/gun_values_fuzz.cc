#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/menus/shooting/select_gun_controller.h"
#include "game/modes/shooting/gun_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/storage/player_data_store.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Mostly a gun of the build; sometimes any text, names that leave the folder included.
  std::string Id() {
    const uint8_t kind = Byte();
    if (kind < 160) return "gun-" + std::to_string(kind % 5);
    std::string text;
    for (int n = Byte() % 12; n > 0; --n) text.push_back(static_cast<char>(Byte()));
    return text;
  }
  // Mostly sight positions; sometimes any float, NaN and infinities included.
  float Number() {
    if (Byte() < 200) return (static_cast<float>(Byte()) - 128) / 16;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | Byte();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

// Whatever gun id is stored, whatever the configuration lists (unknown ids, gaps) and whatever sight range a
// gun carries: the template lookup, the chooser's load and paging and the gun's aim run without a crash,
// the chooser's page stays on a listed gun, and a plausible range aims within the body's limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static const bool ready = (engine::Log::SetMinimumLevel(engine::LogLevel::kNone),
                             engine::PlayerPrefs::Use(nullptr), RegisterGameContent(), true);
  (void)ready;
  Bytes in(data, size);
  engine::World world;
  engine::PlayerPrefs::DeleteAll();
  PlayerDataStore::CurrentGunId() = in.Id();

  auto* config = engine::GameObject::Create("GunsConfig")->AddComponent<GunsConfig>();
  for (int n = in.Byte() % 6; n > 0; --n) config->listGuns.emplace_back(GunsConfig::LoadTemplate(in.Id()));

  engine::GameObject* chooserObject = engine::GameObject::Create("SelectGun");
  chooserObject->SetActive(false);
  auto* chooser = chooserObject->AddComponent<SelectGunController>();
  chooser->gunsConfig = config;
  chooser->container = engine::GameObject::Create("Guns")->GetTransform();
  chooser->Show();
  for (int n = in.Byte() % 8; n > 0; --n) {
    (in.Byte() & 1) ? chooser->NextGun() : chooser->PrevGun();
    if (chooser->gunCount > 0) Check(chooser->currentIndex >= 0 && chooser->currentIndex < chooser->gunCount);
  }

  GunController* model = GunsConfig::LoadTemplate(PlayerDataStore::CurrentGunId());
  if (!model) model = GunsConfig::LoadTemplate("gun-1");
  if (!model) return 0;
  engine::GameObject* copy = engine::Instantiate(model->GetGameObject());
  copy->SetActive(true);
  auto* gun = copy->GetComponent<GunController>();
  const float minX = in.Number(), maxX = in.Number();
  gun->SetGunPosXConfig(minX, maxX);
  for (int n = in.Byte() % 4; n > 0; --n) {
    gun->MoveSight(in.Number() * 100);
    world.Step(1.0 / 60);
  }
  const float x = in.Number();
  const float yaw = gun->YawForSightX(x);
  // World positions: any value a screen could give.
  const auto plausible = [](float v) { return std::isfinite(v) && std::abs(v) < 1e6f; };
  if (plausible(minX) && plausible(maxX) && plausible(x))
    Check(std::isfinite(yaw) && yaw >= GunController::kMinYaw - 1e-3f &&
          yaw <= GunController::kMaxYaw + 1e-3f);
  return 0;
}

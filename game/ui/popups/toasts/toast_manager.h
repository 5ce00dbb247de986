#pragma once

#include <functional>
#include <string>

#include "engine/core/result.h"
#include "game/core/game_object_pool.h"
#include "game/core/singleton.h"
#include "game/ui/popups/toasts/toast.h"

namespace tapline {

// Short messages that rise over whatever screen is open and vanish by themselves. Views live under one
// holder kept across scene loads and are reused through a pool: a toast creates a view only when none is
// free, so the pool grows to the largest number of toasts ever on screen at once.
class ToastManager : public Singleton<ToastManager>, public IToastOwner {
 public:
  static constexpr const char* kHolderPath = "Prefabs/ToastHolder";
  static constexpr const char* kToastPath = "Toast";

  // Shows `text` (already in the player's language); `callback` runs when the toast has ended. The integer
  // has no effect. Fails only when the templates are missing or the view has no Toast.
  // Replaces the base step (the pool is made with the manager): the manager is recorded only by
  // Instance(), so a toast manager placed in a later scene does not take over.
  void Awake() override {}

  engine::Status showToast(const std::string& text, int unused = 0, std::function<void()> callback = nullptr);
  void backToCache(engine::GameObject* view) override;
  // A new view from the "Toast" template; null when the template is missing.
  engine::GameObject* CreateToastObject();

  const GameObjectPool& Pool() const { return toastPool_; }
  engine::GameObject* Holder() const { return toastHolder_.Get(); }

 private:
  GameObjectPool toastPool_;
  engine::Ref<engine::GameObject> toastHolder_;
};

}  // namespace tapline

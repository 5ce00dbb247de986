/*
 * Shows each message in a pooled view under one shared holder. showToast takes a free view or
 * makes one, attaches it and starts its toast; when that ends, the toast calls backToCache, which
 * frees the view for a later message.
 */
#include "game/ui/popups/toasts/toast_manager.h"

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {

engine::Status ToastManager::showToast(const std::string& text, int /*unused*/,
                                       std::function<void()> callback) {
  // Made at the first toast, and again should the holder ever be gone.
  if (!toastHolder_) toastHolder_ = InstantiateKeptTemplate(kHolderPath);
  engine::GameObject* holder = toastHolder_.Get();
  if (!holder) return engine::Error{"no toast holder template '" + std::string(kHolderPath) + "'"};

  engine::GameObject* view = toastPool_.Get(true);
  if (!view) {
    view = CreateToastObject();
    if (!view) return engine::Error{"no toast template '" + std::string(kToastPath) + "'"};
    // Entered as in use, so it is not handed out again before backToCache releases it.
    toastPool_.AddInUse(view);
  }
  Toast* toast = view->GetComponent<Toast>();
  if (!toast) return engine::Error{"the toast view has no Toast"};

  view->SetActive(true);
  engine::Transform* transform = view->GetTransform();
  // Must come before the toast starts, since it measures the canvas above the view.
  transform->SetParent(holder->GetTransform(), true);
  transform->SetLocalScale({1, 1, 1});
  transform->SetPosition({0, 0, 0});
  toast->showToast(this, text, std::move(callback));
  // A headless run tells what the player was told.
  engine::Log::Info("toast: " + text);
  return engine::OkStatus();
}

void ToastManager::backToCache(engine::GameObject* view) {
  toastPool_.Release(engine::Ref<engine::GameObject>(view));
}

engine::GameObject* ToastManager::CreateToastObject() {
  const engine::GameObject* source = engine::Templates::Load(kToastPath);
  return source ? engine::Instantiate(source) : nullptr;
}

}  // namespace tapline

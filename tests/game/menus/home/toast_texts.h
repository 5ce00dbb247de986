#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_text.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline::testing {

// The texts of the toasts on screen, oldest first.
inline std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (const auto& view : ToastManager::Instance()->Pool().InUseList())
    if (engine::GameObject* shown = view.Get())
      if (const auto* text = shown->GetComponentInChildren<engine::UiText>()) texts.push_back(text->Text());
  return texts;
}

}  // namespace tapline::testing

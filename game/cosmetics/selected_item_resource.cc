/*
 * Turns the player's stored choice of a play item into a routine that delivers its built-in
 * template. The getters differ just in the storage members and folder they hand to SelectedOf,
 * which stops at an unset choice and otherwise goes on to LoadBuiltIn. There the id is checked
 * before the template is loaded, and success and failure each arrive as one yielded value.
 */
#include "game/cosmetics/selected_item_resource.h"

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/io/files.h"
#include "game/cosmetics/load_results.h"
#include "game/storage/storage_registry.h"

namespace tapline {
namespace {

using Selections = IPlayerSelectionStorage;

// Nothing without a selection of the kind, else the selected id's built-in template.
engine::Routine SelectedOf(bool (Selections::*has)() const, std::string (Selections::*id)() const,
                           const char* folder) {
  const Selections& selections = StorageRegistry::Instance().PlayerSelections();
  // This is a plain function, not a coroutine, so the flag and id are read when a getter is called
  // and not when its routine is advanced. The empty routine stands for no selection.
  if (!(selections.*has)()) return {};
  return SelectedItemResource::LoadBuiltIn(folder, (selections.*id)());
}

}  // namespace

// The strings are taken by value so that the coroutine owns them for as long as it runs.
engine::Routine SelectedItemResource::LoadBuiltIn(std::string folder, std::string id) {
  const std::string path = folder + id;
  // Stays null for a refused id, so a refusal and a missing template share the failure branch
  // below; a refusal therefore logs two errors.
  engine::GameObject* item = nullptr;
  // A stored id is outside text: it names a built-in item only when it stays inside its folder.
  if (const auto checked = engine::Files::ResolveUnder({}, id); !checked.Ok())
    engine::Log::Error("Selected item refused: " + checked.ErrorMessage());
  else
    item = engine::Templates::Load(path);
  if (!item) {
    engine::Log::Error("Couldn't load the selected item " + path);
    co_yield engine::Yield::Value(LoadFailedResult{});
    co_return;
  }
  co_yield engine::Yield::Value(LoadedObjectResult{engine::Ref<engine::Object>(item)});
}

engine::Routine SelectedCountDownStartGameResource::GetCountDownStartGame() {
  return SelectedOf(&Selections::HasCustomCountdown, &Selections::CountdownId,
                    SelectedItemResource::kCountDownFolder);
}

engine::Routine SelectedTouchEffectResource::GetCustomTouchEffect() {
  return SelectedOf(&Selections::HasCustomTouchEffect, &Selections::TouchEffectId,
                    SelectedItemResource::kTouchEffectFolder);
}

engine::Routine SelectedHealthBarResource::GetCustomHealthBar() {
  return SelectedOf(&Selections::HasCustomHealthBar, &Selections::HealthBarId,
                    SelectedItemResource::kHealthBarFolder);
}

engine::Routine SelectedComboTextResource::GetCustomComboText() {
  return SelectedOf(&Selections::HasCustomComboText, &Selections::ComboTextId,
                    SelectedItemResource::kComboTextFolder);
}

engine::Routine SelectedComboTextEachTurnResource::GetCustomComboTextEachTurn() {
  return SelectedOf(&Selections::HasCustomComboTextEachTurn, &Selections::ComboTextEachTurnId,
                    SelectedItemResource::kComboTextEachTurnFolder);
}

}  // namespace tapline

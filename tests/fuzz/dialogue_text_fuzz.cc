#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/ui/popups/localisation/set_ui_text_from_file.h"

// Stage bundles may bring their own dialogues: a headless box reads any text as its dialogue and is
// stepped through to its end, and the same text is cut as a paged text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr),
       tapline::GameConfig::SETTING_LANGUAGE_ENABLE = 0, true);
  (void)ready;
  engine::World world;
  auto text = std::make_unique<engine::TextAsset>("dialogue", std::vector<uint8_t>(data, data + size));
  engine::GameObject* box = engine::CreateUiObject("Dialog");
  auto* dialog = box->AddComponent<tapline::Dialog>();
  dialog->dialogText = box->AddComponent<engine::UiText>();
  dialog->dialogTextAsset = text.get();
  dialog->autoRun = size % 2 == 1;
  bool ended = false;
  dialog->Load("", [&ended] { ended = true; });
  // Two taps a line (complete, then advance) at most.
  for (size_t tap = 0; tap <= 2 * size + 2 && !ended; ++tap) {
    world.Step(1.0 / 60.0);
    dialog->NextLine();
  }
  if (!ended) __builtin_trap();

  for (const std::string& page : tapline::SetUITextFromFile::CutPages(text->Text()))
    (void)tapline::SetUITextFromFile::CutLines(page);
  return 0;
}

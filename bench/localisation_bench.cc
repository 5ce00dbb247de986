#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/setting_controller.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {
namespace {

// Screens translate their texts as they are built: a lookup reads the chosen language from the
// preferences and finds two members of the shipped table.
void BM_TranslateByEnglishText(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  SettingController::SetCurrentLanguage(5);
  const TextTranslator& translator = *TextTranslator::Instance();
  for (auto _ : state)
    benchmark::DoNotOptimize(translator.GetCurrentLanguageTextByContentDefault(
        "No ads or network is not available, please try again later"));
}
BENCHMARK(BM_TranslateByEnglishText);

// A language change sweeps every translated label of the loaded scenes.
void BM_LanguageSweep(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  engine::World world;
  SettingController::SetCurrentLanguage(3);
  world.BeginComposition();  // fields set before the components wake, as a scene sets them
  for (int i = 0; i < state.range(0); ++i) {
    auto* label = engine::CreateUiObject("label")->AddComponent<engine::UiText>();
    label->SetText("Retry");
    label->GetGameObject()->AddComponent<TextTranslatorUI>()->textUI = label;
  }
  world.EndComposition();
  for (auto _ : state) TextTranslatorUI::UpdateAllInLoadedScenes();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LanguageSweep)->Arg(200);

}  // namespace
}  // namespace tapline

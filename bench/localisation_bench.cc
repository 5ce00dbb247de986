#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/formats/json_tree.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/setting_controller.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/popups/localisation/translation_table.h"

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

// The translator's first use in a run (Home's first frame) reads the shipped table; the whole tree is the
// yardstick of the index.
void BM_TranslationTableRead(benchmark::State& state) {
  auto file = engine::Resources::Find(TextTranslator::kTablePath, engine::TextAsset::kMaxBytes);
  if (!file) {
    state.SkipWithError("no shipped table");
    return;
  }
  const std::string text(file->bytes.begin(), file->bytes.end());
  const bool tree = state.range(0) != 0;
  for (auto _ : state) {
    if (tree) {
      auto parsed = engine::JsonNode::Parse(text);
      benchmark::DoNotOptimize(parsed->Count());
    } else {
      auto table = TranslationTable::Read(text);
      benchmark::DoNotOptimize(table->Text("Loading Config", "en"));
    }
  }
  state.SetLabel(tree ? "whole tree" : "index");
}
BENCHMARK(BM_TranslationTableRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

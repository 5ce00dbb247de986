/*
 * Reads the input as one JSON object and drives two separate game modes with it. The food half
 * builds Food assets, sets the opponent's bar colour and checks which food is chosen; the puzzle
 * half fills the word table, plays, taps keys and checks the word and the letter index. Both work
 * on one Table kept for the whole run, so the word table is cleared for each input, while an input
 * without a four-entry target keeps the colour set by an earlier one.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/data/record_json.h"
#include "engine/prefs/player_prefs.h"
#include "game/modes/food/food_game_controller.h"
#include "game/modes/word/text_game_controller.h"
#include "game/stage/character.h"
#include "game/stage/food.h"
#include "game/stage/map_data.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// A stage whose opponent has a bar colour of its own, and the word puzzle with five slots and keys.
struct Table {
  Table() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    engine::DataAssets::RegisterType<tapline::Food>();
    world = std::make_unique<engine::World>();
    stage = engine::GameObject::Create("stage")->AddComponent<tapline::MapData>();
    opponent = engine::GameObject::Create("opponent")->AddComponent<tapline::Character>();
    opponent->isCustomHealthBarColor = true;
    stage->opPlayer = opponent;
    engine::GameObject* root = engine::GameObject::Create("puzzle");
    puzzle = root->AddComponent<tapline::TextGameController>();
    engine::GameObject* panel = engine::CreateUiObject("panel");
    panel->GetTransform()->SetParent(root->GetTransform());
    // Slots and keys are made in pairs under one panel. The five slots are also the limit that the
    // shown word is checked against later.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* slot = engine::CreateUiObject("slot");
      slot->GetTransform()->SetParent(panel->GetTransform());
      puzzle->missingTextList.emplace_back(slot->AddComponent<tapline::ImageAnimate>());
      engine::GameObject* key = engine::CreateUiObject("key");
      key->GetTransform()->SetParent(panel->GetTransform());
      puzzle->textList.emplace_back(key->AddComponent<engine::UiText>());
    }
  }
  std::unique_ptr<engine::World> world;
  tapline::MapData* stage = nullptr;
  tapline::Character* opponent = nullptr;
  tapline::TextGameController* puzzle = nullptr;
};

}  // namespace

// Stored food records and word tables are outside data: {"foods": [food records], "target": colour,
// "words": [table rows], "ask": seconds, "taps": [key indices]}. Any colours (NaN ones too) choose a food of
// the list or none, any table draws a word that fits the row of slots, and any taps end in a closed or a
// running puzzle without reading past the word.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Table* table = new Table();
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends the run at the next line.
  const nlohmann::json input = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!input.is_object()) return 0;

  // Holds the assets that foods refers to. It is declared first so that it is destroyed last, and
  // its growth moves only the pointers, not the assets.
  std::vector<std::unique_ptr<engine::DataAsset>> owned;
  std::vector<engine::Ref<tapline::Food>> foods;
  if (const auto list = input.find("foods"); list != input.end() && list->is_array())
    for (const nlohmann::json& record : *list) {
      // The limit counts foods that were built, so a refused record does not use up one of the 16
      // places.
      if (!record.is_object() || foods.size() >= 16) continue;
      nlohmann::json typed = record;
      // Set on a copy and overwriting any type the record brought, so FromJson is asked for the
      // Food type registered in Table.
      typed["$type"] = "Food";
      engine::Result<std::unique_ptr<engine::DataAsset>> food = engine::DataAssets::FromJson(typed);
      if (!food) continue;
      owned.push_back(std::move(food).Value());
      foods.emplace_back(dynamic_cast<tapline::Food*>(owned.back().get()));
    }
  if (const auto target = input.find("target");
      target != input.end() && target->is_array() && target->size() == 4) {
    float channel[4] = {};
    // An entry that is not a number becomes 0, and numbers are not clamped: ["a", 1, -2, 300]
    // gives 0, 1, -2, 300.
    for (size_t i = 0; i < 4; ++i) channel[i] = (*target)[i].is_number() ? (*target)[i].get<float>() : 0.0f;
    table->opponent->healthBarColor = engine::Color(channel[0], channel[1], channel[2], channel[3]);
  }
  const tapline::Food* chosen = tapline::FoodGameController::GetFood(foods, *table->stage);
  // No choice at all is a valid answer. Otherwise the chosen food must be one of the listed
  // objects by address, so an equal copy would not pass; with an empty list only null does.
  bool listed = chosen == nullptr;
  for (const engine::Ref<tapline::Food>& food : foods) listed = listed || food.Get() == chosen;
  Check(listed);

  tapline::TextGameController& puzzle = *table->puzzle;
  // The puzzle outlives the input, so rows from the previous one would otherwise still be drawn.
  // Rows that cannot be read are left out, and the table may end up empty.
  puzzle.dataConfig.clear();
  if (const auto words = input.find("words"); words != input.end() && words->is_array())
    for (const nlohmann::json& row : *words)
      if (auto read = engine::FromJson<tapline::TextGameTextList>(row)) puzzle.dataConfig.push_back(*read);
  // A missing, fractional or text value falls back to 5, while zero and negative integers go
  // through to Play unchanged.
  const int ask = input.contains("ask") && input["ask"].is_number_integer() ? input["ask"].get<int>() : 5;
  puzzle.Play(ask);
  Check(puzzle.ShownWord().size() <= puzzle.missingTextList.size());
  // Indices are not limited to the five keys, so -1 or 99 reaches OnLetterTapped too.
  if (const auto taps = input.find("taps"); taps != input.end() && taps->is_array())
    for (const nlohmann::json& tap : *taps)
      if (tap.is_number_integer()) puzzle.OnLetterTapped(tap.get<int>());
  // The index may equal the word's length: with four letters, 4 passes and 5 aborts. The cast
  // keeps the comparison signed.
  Check(puzzle.nextLetterIndex <= static_cast<int>(puzzle.ShownWord().size()));
  // Closes a puzzle that the taps left running, before the next input calls Play on the same
  // object.
  puzzle.Close();
  return 0;
}

#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "game/core/game_mode.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {

// The stored high score of one song or week in one game mode ("HighScore: 12,345"), hidden while nothing
// has been scored. `id` holds the score key; mode and key are remembered only when a score is shown, and a
// language change shows the remembered one again.
class HighScore : public TextTranslatorUI {
 public:
  GameMode gameMode = GameMode::FreePlay;
  // The translated word "HighScore" and ": " before the number.
  bool hasPrefix = true;

  static void Describe(engine::TypeBuilder<HighScore>& type);

  void Awake() override;
  void Start() override;
  void OnUpdateTextLandguage() override;

  void RefreshInfo(GameMode mode, const std::string& key);

 private:
  void FindText();
};

}  // namespace tapline

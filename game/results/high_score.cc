/*
 * Looks up a stored score and puts it on a label, or hides the object when there is none. Start
 * and a language change both go through RefreshInfo with the remembered mode and key, so the
 * number is read from storage again each time and the prefix is translated afresh.
 */
#include "game/results/high_score.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/text_helper.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void HighScore::Describe(engine::TypeBuilder<HighScore>& type) {
  type.Inherit<TextTranslatorUI>()
      .Field("gameMode", &HighScore::gameMode)
      .Field("hasPrefix", &HighScore::hasPrefix);
}

void HighScore::FindText() {
  // The first label on the object or below it.
  textUI = GetGameObject()->GetComponentInChildren<engine::UiText>(true);
}

void HighScore::Awake() {
  // The label is found before the base's Awake runs, so textUI is already set there.
  FindText();
  TextTranslatorUI::Awake();
}

void HighScore::Start() {
  RefreshInfo(gameMode, id_);
}

void HighScore::OnUpdateTextLandguage() {
  RefreshInfo(gameMode, id_);
}

void HighScore::RefreshInfo(GameMode mode, const std::string& key) {
  const int score = PlayerDataStore::GetHighScore(mode, key);
  // A negative score is only logged here; the next check hides it just as it hides 0.
  if (score < 0) engine::Log::Error("The stored high score of " + key + " is below 0; none is shown");
  if (score < 1) {
    GetGameObject()->SetActive(false);
    return;
  }
  gameMode = mode;
  id_ = key;
  // RefreshInfo is public and may be called before Awake has found the label.
  if (!textUI) FindText();
  const std::string number = TextHelper::FormatThousands(score);
  if (engine::UiText* text = textUI.Get())
    text->SetText(hasPrefix ? TextTranslator::Instance()->GetCurrentLanguageText("text_3000", "HighScore") +
                                  ": " + number
                            : number);
  GetGameObject()->SetActive(true);
}

}  // namespace tapline

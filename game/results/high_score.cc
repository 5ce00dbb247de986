#include "game/results/high_score.h"

#include "game/core/text_helper.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {

void HighScore::Describe(engine::TypeBuilder<HighScore>& type) {
  type.Field("text", &HighScore::text).Field("showPrefix", &HighScore::showPrefix);
}

void HighScore::RefreshInfo(GameMode mode, const std::string& key) {
  const int score = PlayerDataStore::GetHighScore(mode, key);
  if (score < 1) {
    GetGameObject()->SetActive(false);
    return;
  }
  std::string shown = TextHelper::FormatThousands(score);
  if (showPrefix) {
    const TextTranslator* translator = TextTranslator::Instance();
    shown = (translator ? translator->GetCurrentLanguageText("text_3000", "HighScore") : "HighScore") + ": " +
            shown;
  }
  if (engine::UiText* label = text.Get()) label->SetText(shown);
  GetGameObject()->SetActive(true);
}

}  // namespace tapline

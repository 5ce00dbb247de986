#include "game/modes/word/text_game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/animation_tool.h"

namespace tapline {

void TextGameController::Describe(engine::TypeBuilder<TextGameController>& type) {
  type.Field("dataConfig", &TextGameController::dataConfig)
      .Field("timeCountDown", &TextGameController::timeCountDown)
      .Field("missingAlphaBet", &TextGameController::missingAlphaBet)
      .Field("missingTextList", &TextGameController::missingTextList)
      .Field("currentWord", &TextGameController::currentWord)
      .Operation<int>("Play", &TextGameController::Play)
      .Operation("Close", &TextGameController::Close);
}

void TextGameController::Start() {
  ins = this;
  AnimationTool::playWordPuzzle = [self = engine::Ref<TextGameController>(this)](int seconds) {
    TextGameController* puzzle = self.Get();
    if (puzzle) puzzle->Play(seconds);
    return puzzle != nullptr;
  };
}

std::string TextGameController::RandomText(int seconds) {
  std::vector<const TextGameTextList*> eligible;
  float total = 0;
  for (const TextGameTextList& entry : dataConfig)
    if (entry.time <= static_cast<float>(seconds)) {
      eligible.push_back(&entry);
      total += entry.percent;
    }
  float draw = engine::Random::Range(0.0f, total);
  for (const TextGameTextList* entry : eligible) {
    if (draw < entry->percent) {
      timeLimit = static_cast<int>(entry->time);
      if (entry->listText.empty()) break;  // a row without words asks what an empty draw asks
      return entry
          ->listText[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entry->listText.size())))];
    }
    draw -= entry->percent;
  }
  timeLimit = kFallbackSeconds;
  return kFallbackWord;
}

void TextGameController::Play(int seconds) {
  currentWord = RandomText(seconds);
  SetPanelShown(true);
  if (TimeCountDown* countdown = timeCountDown.Get())
    countdown->StartRun(timeLimit, [self = engine::Ref<TextGameController>(this)](bool done) {
      if (TextGameController* puzzle = self.Get()) puzzle->OnTimeUp(done);
    });

  shownWord = currentWord;
  std::erase(shownWord, ' ');
  if (shownWord.size() > missingTextList.size()) shownWord.resize(missingTextList.size());
  for (const engine::Ref<ImageAnimate>& slot : missingTextList) {
    if (!slot) continue;
    slot->GetGameObject()->SetActive(false);
    if (slot->GetTransform()->ChildCount() > 0)
      slot->GetTransform()->GetChild(0)->GetGameObject()->SetActive(true);
  }
  for (size_t i = 0; i < shownWord.size(); ++i) {
    ImageAnimate* slot = missingTextList[i].Get();
    if (!slot) continue;
    slot->GetGameObject()->SetActive(true);
    const std::vector<engine::Ref<engine::Sprite>> pictures = PicturesOf(shownWord[i]);
    slot->UpdateSpriteList(pictures);
    const engine::Sprite* first = pictures.empty() ? nullptr : pictures.front().Get();
    auto* rect = slot->GetComponent<engine::RectTransform>();
    if (first && rect && first->TextureRect().height > 0) {
      const float height = rect->GetRect().height;
      rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                      height * first->TextureRect().width / first->TextureRect().height);
    }
  }
}

std::vector<engine::Ref<engine::Sprite>> TextGameController::PicturesOf(char letter) const {
  const std::string prefix = letter == '?' ? kQuestionPrefix : std::string(1, letter);
  std::vector<engine::Ref<engine::Sprite>> pictures;
  for (const engine::Ref<engine::Sprite>& picture : missingAlphaBet)
    if (picture && picture->Name().starts_with(prefix)) pictures.push_back(picture);
  return pictures;
}

void TextGameController::OnTimeUp(bool /*ignored*/) {
  Close();
}

void TextGameController::Close() {
  SetPanelShown(false);
}

void TextGameController::SetPanelShown(bool shown) {
  if (GetTransform()->ChildCount() > 0) GetTransform()->GetChild(0)->GetGameObject()->SetActive(shown);
}

}  // namespace tapline

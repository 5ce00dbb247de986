/*
 * Runs a timed spelling puzzle from the draw of a word to its outcome. Play draws the word and its
 * time through RandomText, starts the countdown, lays out the slots and wires the shuffled
 * buttons; from then on taps reach OnLetterTapped and the countdown's end reaches OnTimeUp. Both
 * paths finish in Close. The shared state is shownWord, the word without spaces and cut to the
 * row, and nextLetterIndex, the position of the letter expected next; slots follow the word's
 * order while buttons follow the shuffled one.
 */
#include "game/modes/word/text_game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager2.h"
#include "game/core/debug_logger.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"

namespace tapline {

void TextGameController::Describe(engine::TypeBuilder<TextGameController>& type) {
  type.Field("dataConfig", &TextGameController::dataConfig)
      .Field("timeCountDown", &TextGameController::timeCountDown)
      .Field("missingAlphaBet", &TextGameController::missingAlphaBet)
      .Field("missingTextList", &TextGameController::missingTextList)
      .Field("textList", &TextGameController::textList)
      .Field("onCompleteText", &TextGameController::onCompleteText)
      .Field("onOutOfTime", &TextGameController::onOutOfTime)
      .Field("onWrongText", &TextGameController::onWrongText)
      .Field("onTrueText", &TextGameController::onTrueText)
      .Field("onClose", &TextGameController::onClose)
      .Field("currentWord", &TextGameController::currentWord)
      .Operation<int>("Play", &TextGameController::Play)
      .Operation<int>("OnLetterTapped", &TextGameController::OnLetterTapped)
      .Operation("Close", &TextGameController::Close);
}

void TextGameController::Start() {
  ins = this;
  // The puzzle stands with the play: under the game's own holder, at its own size, seen by the main camera.
  if (auto* canvas = GetGameObject()->GetComponent<engine::Canvas>())
    canvas->SetWorldCamera(engine::Camera::Main());
  if (const GameController* game = GameStatic::RunningController())
    if (engine::Transform* holder = game->GetTransform()->Parent()) GetTransform()->SetParent(holder, true);
  // Set after the change of parent, so that the scale of 1 is relative to the new holder.
  GetTransform()->SetLocalScale({1, 1, 1});
  // Other code can start a puzzle through this hook without knowing the object. It answers false
  // once the puzzle is gone, and the puzzle that started last owns it, as with ins.
  AnimationTool::playWordPuzzle = [self = engine::Ref<TextGameController>(this)](int seconds) {
    TextGameController* puzzle = self.Get();
    if (puzzle) puzzle->Play(seconds);
    return puzzle != nullptr;
  };
}

// Subtracts weights in table order until the draw falls inside one. With weights 30 and 50 the
// total is 80; a draw of 45 is not below 30, becomes 15, and 15 is below 50, so the second entry
// wins. With no eligible entry, or only zero weights, no comparison succeeds and the fallback is
// used.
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
      // The fraction is cut off, so 12.9 becomes 12. If the row has no words, the fallback below
      // overwrites this value.
      timeLimit = static_cast<int>(entry->time);
      if (entry->listText.empty()) break;  // a row without words asks what an empty draw asks
      // The index is valid only because the integer Range leaves out its upper bound.
      return entry
          ->listText[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entry->listText.size())))];
    }
    draw -= entry->percent;
  }
  timeLimit = kFallbackSeconds;
  return kFallbackWord;
}

void TextGameController::Play(int seconds) {
  // Must come before StartRun, since RandomText also sets the timeLimit used there.
  currentWord = RandomText(seconds);
  SetPanelShown(true);
  nextLetterIndex = 0;
  if (TimeCountDown* countdown = timeCountDown.Get())
    countdown->StartRun(timeLimit, [self = engine::Ref<TextGameController>(this)](bool done) {
      if (TextGameController* puzzle = self.Get()) puzzle->OnTimeUp(done);
    });

  shownWord = currentWord;
  std::erase(shownWord, ' ');
  // This cut is what lets later code index missingTextList with any position in shownWord.
  if (shownWord.size() > missingTextList.size()) shownWord.resize(missingTextList.size());
  // Clears what the previous puzzle left. The longer list sets the count, so buttons beyond the
  // last slot are hidden too.
  for (size_t i = 0; i < std::max(missingTextList.size(), textList.size()); ++i) {
    if (engine::GameObject* button = ButtonOf(i)) button->SetActive(false);
    ImageAnimate* slot = i < missingTextList.size() ? missingTextList[i].Get() : nullptr;
    if (!slot) continue;
    slot->GetGameObject()->SetActive(false);
    // OnLetterTapped hides the covers of solved letters, so they have to be put back for the new
    // word.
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
    // Keeps the slot's height and fits its width to the first picture: a slot 100 high with a 60
    // by 80 picture becomes 75 wide. The height test prevents a division by zero.
    if (first && rect && first->TextureRect().height > 0) {
      const float height = rect->GetRect().height;
      rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                      height * first->TextureRect().width / first->TextureRect().height);
    }
    if (engine::GameObject* button = ButtonOf(i)) button->SetActive(true);
  }

  std::string letters = shownWord;
  std::string shuffled;
  // Moves one randomly chosen remaining letter at a time, so repeated letters keep their number.
  while (!letters.empty()) {
    const auto at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(letters.size())));
    shuffled += letters[at];
    letters.erase(at, 1);
  }
  for (size_t i = 0; i < shuffled.size() && i < textList.size(); ++i) {
    if (engine::UiText* label = textList[i].Get()) label->SetText(std::string(1, shuffled[i]));
    engine::GameObject* holder = ButtonOf(i);
    auto* button = holder ? holder->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // Listeners from an earlier Play would otherwise stay, and one tap would be judged twice, the
    // second time against the following letter.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Ref<TextGameController>(this), index = static_cast<int>(i)] {
      if (TextGameController* puzzle = self.Get()) puzzle->OnLetterTapped(index);
    });
  }
}

// Play calls this again for buttons it has just hidden, so the lookup has to find inactive ones as
// well.
engine::GameObject* TextGameController::ButtonOf(size_t index) const {
  engine::UiText* label = index < textList.size() ? textList[index].Get() : nullptr;
  const engine::Button* button =
      label ? label->GetGameObject()->GetComponentInParent<engine::Button>(true) : nullptr;
  return button ? button->GetGameObject() : nullptr;
}

void TextGameController::OnLetterTapped(int index) {
  const engine::UiText* label = index >= 0 && static_cast<size_t>(index) < textList.size()
                                    ? textList[static_cast<size_t>(index)].Get()
                                    : nullptr;
  // Taps after the last letter are ignored, which also keeps the index into shownWord in range.
  if (!label || nextLetterIndex >= static_cast<int>(shownWord.size())) return;
  const std::string expected(1, shownWord[static_cast<size_t>(nextLetterIndex)]);
  DebugLogger::Log(" " + expected + " == " + label->Text());
  // Compares letters and not positions: in "HAHA" either H button is right for the first letter.
  // On a mistake onWrongText is raised before Close raises onClose.
  if (expected != label->Text()) {
    onWrongText.Invoke();
    Close();
    return;
  }
  if (ImageAnimate* slot = missingTextList[static_cast<size_t>(nextLetterIndex)].Get();
      slot && slot->GetTransform()->ChildCount() > 0)
    slot->GetTransform()->GetChild(0)->GetGameObject()->SetActive(false);
  ++nextLetterIndex;
  AudioManager2::Instance()->PlaySFX("clickText");
  if (engine::GameObject* button = ButtonOf(static_cast<size_t>(index))) button->SetActive(false);
  onTrueText.Invoke();
  // The last letter raises onTrueText, then onClose, then onCompleteText, so here the outcome
  // comes after the closing, unlike a wrong tap or a timeout.
  if (nextLetterIndex == static_cast<int>(shownWord.size())) {
    Close();
    onCompleteText.Invoke();
  }
}

// Matching is case-sensitive, and the pictures keep their order in missingAlphaBet. A letter
// without pictures gives an empty list, and Play then leaves the slot's width alone.
std::vector<engine::Ref<engine::Sprite>> TextGameController::PicturesOf(char letter) const {
  const std::string prefix = letter == '?' ? kQuestionPrefix : std::string(1, letter);
  std::vector<engine::Ref<engine::Sprite>> pictures;
  for (const engine::Ref<engine::Sprite>& picture : missingAlphaBet)
    if (picture && picture->Name().starts_with(prefix)) pictures.push_back(picture);
  return pictures;
}

// The countdown's flag has no influence: its callback counts as a loss either way.
void TextGameController::OnTimeUp(bool /*ignored*/) {
  onOutOfTime.Invoke();
  Close();
}

// Does not check whether the panel is open, so each call raises onClose.
void TextGameController::Close() {
  if (TimeCountDown* countdown = timeCountDown.Get()) countdown->Stop();
  SetPanelShown(false);
  onClose.Invoke();
}

void TextGameController::SetPanelShown(bool shown) {
  if (GetTransform()->ChildCount() > 0) GetTransform()->GetChild(0)->GetGameObject()->SetActive(shown);
}

}  // namespace tapline

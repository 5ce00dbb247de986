#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_text.h"
#include "game/modes/word/text_game_text_list.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/counters/time_count_down.h"

namespace tapline {

// The word puzzle a stage pops up over a song: a weighted random word whose countdown fits the time asked
// for, shown as a row of covered letter pictures under a countdown, with its letters shuffled on buttons.
// The player taps the letters in the word's order: a right one uncovers its picture and leaves, the first
// wrong one ends the puzzle, the whole word wins it and the countdown's end loses it. The stage decides
// what each outcome does through the five event lists. The panel is the object's first child.
class TextGameController : public engine::Component {
 public:
  // The puzzle that started last; null while none has.
  inline static engine::Ref<TextGameController> ins;
  // What a draw that finds no entry asks.
  static constexpr const char* kFallbackWord = "HAHA";
  static constexpr int kFallbackSeconds = 12;
  // The pictures of "?" are named from this prefix.
  static constexpr const char* kQuestionPrefix = "1QUESTION";

  std::vector<TextGameTextList> dataConfig;  // walked in order by the weighted draw
  engine::Ref<TimeCountDown> timeCountDown;
  // Letter pictures: a letter's frames are those whose name starts with the letter.
  std::vector<engine::Ref<engine::Sprite>> missingAlphaBet;
  // The row of letter slots; each slot's first child is its cover.
  std::vector<engine::Ref<ImageAnimate>> missingTextList;
  // The letter buttons' labels, at least as many as slots; each label's button is its object or its parent.
  std::vector<engine::Ref<engine::UiText>> textList;
  engine::EventList<> onCompleteText;
  engine::EventList<> onOutOfTime;
  engine::EventList<> onWrongText;
  engine::EventList<> onTrueText;
  engine::EventList<> onClose;
  int nextLetterIndex = 0;
  int timeLimit = 0;
  std::string currentWord = "TEST";

  void Start() override;

  // A new puzzle with a word for `seconds` (see RandomText): the panel shows, the countdown of the word's
  // seconds starts on real time, and each letter's slot shows that letter's pictures under its cover.
  // Spaces are dropped and a word longer than the row is cut to it; slots and buttons beyond the word stay
  // hidden. The word's letters go onto the buttons in a random order.
  void Play(int seconds);
  // Among the entries whose time is at most `seconds`, one drawn by weight, and one of its words drawn
  // evenly; `timeLimit` becomes the entry's whole seconds. No entry drawn: kFallbackWord for
  // kFallbackSeconds.
  std::string RandomText(int seconds);
  void OnTimeUp(bool ignored);
  // The button of label `index` was tapped: right when it shows the word's next letter (any button with
  // that letter will do for a letter that comes twice).
  void OnLetterTapped(int index);
  // Hides the panel, stops the countdown (so that its end cannot close the puzzle a second time) and
  // raises onClose.
  void Close();

  // The word as the row shows it.
  std::string ShownWord() const { return shownWord; }

  static void Describe(engine::TypeBuilder<TextGameController>& type);

 private:
  void SetPanelShown(bool shown);
  // The object that carries label `index`'s button; null without one.
  engine::GameObject* ButtonOf(size_t index) const;
  std::vector<engine::Ref<engine::Sprite>> PicturesOf(char letter) const;

  std::string shownWord;
};

}  // namespace tapline

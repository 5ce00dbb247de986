/*
 * Drives the letter puzzle through its public fields and calls, from the weighted draw of a word
 * to the event lists raised at its end. The fixture wires a puzzle by hand: a hidden panel, five
 * covered picture slots, five letter buttons and a countdown. Play draws a word for the seconds
 * asked for, fills slots and buttons, and starts the countdown; taps or stepped frames then bring
 * the puzzle to its close. Random numbers are seeded, so shuffles and draws repeat from run to
 * run. The last test builds its puzzle from a JSON document instead and reaches it through a
 * trigger.
 */
#include "game/modes/word/text_game_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/persistent_call.h"
#include "engine/core/random.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/animation_tool.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Holds one puzzle with its parts, plus helpers that find a slot, cover or button by index. A test
// sets `dataConfig` before it calls Play, since the fixture leaves the word table empty.
class TextGameControllerTest : public engine::testing::WorldTest {
 protected:
  TextGameControllerTest() {
    engine::Random::InitState(7);
    engine::GameObject* root = engine::GameObject::Create("WordPuzzle");
    puzzle_ = root->AddComponent<TextGameController>();
    panel_ = engine::CreateUiObject("Panel");
    panel_->GetTransform()->SetParent(root->GetTransform());
    // Hidden from the start, so a panel found active later was opened by the call under test.
    panel_->SetActive(false);
    countdown_ = engine::CreateUiObject("Countdown")->AddComponent<TimeCountDown>();
    countdown_->GetTransform()->SetParent(panel_->GetTransform());
    puzzle_->timeCountDown = countdown_;
    // The number of slots limits the word shown: a longer word is cut to five letters.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* slot = engine::CreateUiObject("Slot" + std::to_string(i));
      slot->GetTransform()->SetParent(panel_->GetTransform());
      // Slot widths follow from this height of 80 and the picture's proportions, so the 40 is
      // replaced once a word shows.
      slot->GetComponent<engine::RectTransform>()->SetSizeDelta({40, 80});
      auto* frames = slot->AddComponent<ImageAnimate>();
      frames->autoPlay = false;
      // The cover has to be the slot's first child, because Cover() looks it up as child 0.
      engine::GameObject* cover = engine::CreateUiObject("Cover");
      cover->GetTransform()->SetParent(slot->GetTransform());
      cover->SetActive(false);
      puzzle_->missingTextList.emplace_back(frames);
    }
    // The letter buttons under the row, each a button with its label.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* key = engine::CreateUiObject("Key" + std::to_string(i));
      key->GetTransform()->SetParent(panel_->GetTransform());
      key->AddComponent<engine::Button>();
      engine::GameObject* label = engine::CreateUiObject("Label");
      label->GetTransform()->SetParent(key->GetTransform());
      puzzle_->textList.emplace_back(label->AddComponent<engine::UiText>());
    }
    // Letter pictures of our own alphabet: two frames of each letter used, "?" under its prefix, and a
    // wide "W".
    for (const char* name : {"G0", "G1", "L0", "L1", "O0", "W0", "N0", "E0", "1QUESTION0", "1QUESTION1"}) {
      // The wide picture is 4 by 2 and the others 2 by 2, so a slot that ignored the proportions
      // would show up in the width checks.
      const bool wide = name[0] == 'W';
      pictures_.push_back(
          engine::Sprite::Create(&texture_, {0, 0, wide ? 4.0f : 2.0f, 2}, {0.5f, 0.5f}, 100));
      pictures_.back()->SetName(name);
      // `pictures_` owns the sprites; the puzzle's alphabet is handed the pointer only.
      puzzle_->missingAlphaBet.emplace_back(pictures_.back().get());
    }
    Step();
  }

  // `textList` holds the labels, so the button that hides after a tap is the label's parent.
  engine::GameObject* Key(size_t i) {
    return puzzle_->textList[i]->GetTransform()->Parent()->GetGameObject();
  }
  // The first shown button that reads `letter`; -1 when none does.
  int KeyShowing(char letter) {
    // Hidden buttons are skipped, which matters for doubled letters: in "NEO?N" the first N's
    // button has left by the last letter, so the search finds the other N.
    for (size_t i = 0; i < puzzle_->textList.size(); ++i)
      if (Key(i)->ActiveSelf() && puzzle_->textList[i]->Text() == std::string(1, letter))
        return static_cast<int>(i);
    return -1;
  }
  // Every event list writes its name into `events_`.
  void RecordEvents() {
    // Only the first entry spells out std::pair; it settles the element type that the bare braces
    // after it are converted to.
    for (auto [list, name] : {std::pair{&puzzle_->onTrueText, "true"},
                              {&puzzle_->onWrongText, "wrong"},
                              {&puzzle_->onCompleteText, "complete"},
                              {&puzzle_->onOutOfTime, "out of time"},
                              {&puzzle_->onClose, "close"}})
      list->AddListener([this, name = std::string(name)] { events_.push_back(name); });
  }
  // Plays `word` (the only word of the table).
  void PlayWord(const std::string& word) {
    // A single entry whose time equals the seconds asked for is always eligible, so the draw is
    // certain and the countdown runs for 5 seconds.
    puzzle_->dataConfig = {{5, 1, {word}}};
    puzzle_->Play(5);
  }

  std::vector<std::string> events_;
  engine::GameObject* Slot(size_t i) { return puzzle_->missingTextList[i]->GetGameObject(); }
  engine::GameObject* Cover(size_t i) { return Slot(i)->GetTransform()->GetChild(0)->GetGameObject(); }
  std::vector<std::string> Frames(size_t i) {
    std::vector<std::string> names;
    for (const auto& sprite : puzzle_->missingTextList[i]->spriteList) names.push_back(sprite->Name());
    return names;
  }

  // Just large enough for the wide 4 by 2 picture; the narrow ones use its first two columns.
  engine::Texture2D texture_{4, 2};
  std::vector<std::unique_ptr<engine::Sprite>> pictures_;
  TextGameController* puzzle_ = nullptr;
  engine::GameObject* panel_ = nullptr;
  TimeCountDown* countdown_ = nullptr;
};

// Entries of time 3 (weight 20), 5 (60) and 10 (20) asked for 5 seconds: a draw R in 0..80 below 20
// takes the first, else R − 20 < 60 the second; the third is never eligible.
TEST_F(TextGameControllerTest, TheDrawWalksTheEligibleEntriesByWeight) {
  puzzle_->dataConfig = {{3, 20, {"GLOW"}}, {5, 60, {"NEON", "LUMI", "ORIN"}}, {10, 20, {"VEX"}}};
  int first = 0, second = 0;
  for (uint32_t seed = 0; seed < 300; ++seed) {
    engine::Random::InitState(seed);
    // The state is saved before the reference draw and put back after it, so RandomText starts
    // from the same state and draws the same number. A draw of 15 must give "GLOW" with limit 3; a
    // draw of 50 leaves 30 after the first weight, which is below 60, and gives the second entry
    // with limit 5.
    const engine::RandomState before = engine::Random::State();
    const float draw = engine::Random::Range(0.0f, 80.0f);
    engine::Random::SetState(before);
    const std::string word = puzzle_->RandomText(5);
    if (draw < 20) {
      EXPECT_EQ(word, "GLOW") << draw;
      EXPECT_EQ(puzzle_->timeLimit, 3);
      ++first;
    } else {
      // Which of the entry's three words comes out is not predicted, so any of them passes.
      EXPECT_TRUE(word == "NEON" || word == "LUMI" || word == "ORIN") << word << " at " << draw;
      EXPECT_EQ(puzzle_->timeLimit, 5);
      ++second;
    }
  }
  // Of 300 draws about 75 (20 of 80) should fall to the first entry and 225 to the second; the
  // bounds are loose enough for the spread of the seeds.
  EXPECT_GT(first, 40) << "about a quarter of the draws";
  EXPECT_GT(second, 180);
}

TEST_F(TextGameControllerTest, WithoutAnEntryDrawnTheWordIsTheFallback) {
  // Each row leaves the draw without a word for another reason. The fallback brings its own limit
  // of 12, whatever number of seconds was asked for.
  const struct {
    std::vector<TextGameTextList> table;
    int seconds;
    const char* why;
  } kRows[] = {
      {{}, 5, "an empty table"},
      {{{5.5f, 50, {"GLOW"}}, {9, 50, {"NEON"}}}, 5, "every time above the one asked for"},
      {{{2, 0, {"GLOW"}}, {3, 0, {"NEON"}}}, 5, "weights of 0"},
      {{{2, 10, {}}}, 5, "an entry without words"},
  };
  for (const auto& row : kRows) {
    puzzle_->dataConfig = row.table;
    // Cleared for each row, so that the 12 has to be written by this very call and can't be left
    // over from the row before.
    puzzle_->timeLimit = 0;
    EXPECT_EQ(puzzle_->RandomText(row.seconds), "HAHA") << row.why;
    EXPECT_EQ(puzzle_->timeLimit, 12) << row.why;
  }
  // 4.7 is within the 5 asked for, so the entry counts; its limit is cut to 4, where rounding
  // would give 5.
  puzzle_->dataConfig = {{4.7f, 1, {"GLOW"}}};
  EXPECT_EQ(puzzle_->RandomText(5), "GLOW");
  EXPECT_EQ(puzzle_->timeLimit, 4) << "whole seconds of the entry's time";
}

TEST_F(TextGameControllerTest, PlayShowsTheWordsLetterPicturesUnderCoversAndStartsTheCountdown) {
  // Six characters with the space, five without it, so the word fills the row exactly and puts "?"
  // into slot 4.
  puzzle_->dataConfig = {{6, 1, {"GLOW ?"}}};
  Cover(1)->SetActive(false);
  puzzle_->Play(8);
  EXPECT_EQ(puzzle_->currentWord, "GLOW ?");
  EXPECT_EQ(puzzle_->ShownWord(), "GLOW?") << "without its space";
  EXPECT_TRUE(panel_->ActiveSelf());
  EXPECT_TRUE(countdown_->IsRunning());
  // The countdown takes the time of the entry drawn, not the 8 seconds passed to Play.
  EXPECT_EQ(countdown_->GetTime(), 6);
  EXPECT_EQ(Frames(0), (std::vector<std::string>{"G0", "G1"}));
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"L0", "L1"}));
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"W0"}));
  // "?" has no pictures under its own character; its frames are found by the "1QUESTION" prefix.
  EXPECT_EQ(Frames(4), (std::vector<std::string>{"1QUESTION0", "1QUESTION1"}));
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(Slot(i)->ActiveSelf()) << i;
    EXPECT_TRUE(Cover(i)->ActiveSelf()) << "every letter starts covered: " << i;
  }
  const auto width = [&](size_t i) {
    return Slot(i)->GetComponent<engine::RectTransform>()->GetRect().width;
  };
  EXPECT_FLOAT_EQ(width(0), 80) << "the height times the picture's 2:2";
  EXPECT_FLOAT_EQ(width(3), 160) << "the height times the wide picture's 4:2";

  puzzle_->dataConfig = {{1, 1, {"NEON GLOW"}}};
  puzzle_->Play(1);
  // The space goes before the cut: "NEONGLOW" gives "NEONG", whereas cutting first would leave
  // only "NEON".
  EXPECT_EQ(puzzle_->ShownWord(), "NEONG") << "cut to the row of five";
  puzzle_->dataConfig = {{1, 1, {"GO"}}};
  puzzle_->Play(1);
  // The five-letter word before this one had shown every slot, so Play must also hide those a
  // shorter word leaves over.
  EXPECT_TRUE(Slot(1)->ActiveSelf());
  EXPECT_FALSE(Slot(2)->ActiveSelf()) << "slots beyond the word stay hidden";
  EXPECT_FALSE(Slot(4)->ActiveSelf());
}

TEST_F(TextGameControllerTest, TheCountdownsEndClosesThePuzzle) {
  puzzle_->dataConfig = {{2, 1, {"GO"}}};
  puzzle_->Play(3);
  Step(60);
  EXPECT_TRUE(panel_->ActiveSelf()) << "one of its two seconds";
  // Stops at the frame that closes the panel; the bound of 240 steps, four seconds, keeps a
  // countdown that never ends from hanging the test.
  for (int i = 0; i < 240 && panel_->ActiveSelf(); ++i) Step();
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_FALSE(countdown_->IsRunning());
}

TEST_F(TextGameControllerTest, TheLettersTappedInTheWordsOrderUncoverItAndWinIt) {
  RecordEvents();
  engine::Random::InitState(5);
  PlayWord("NEO?N");
  std::string labels;
  for (size_t i = 0; i < 5; ++i) labels += puzzle_->textList[i]->Text();
  // Sorted copies compare the letters with their repeats, both N included, without depending on
  // how the shuffle placed them.
  std::string sortedLabels = labels, sortedWord = "NEO?N";
  std::ranges::sort(sortedLabels);
  std::ranges::sort(sortedWord);
  EXPECT_EQ(sortedLabels, sortedWord) << "the buttons carry the word's letters, shuffled: " << labels;
  for (size_t at = 0; at < 5; ++at) {
    const char letter = puzzle_->ShownWord()[at];
    const int key = KeyShowing(letter);
    ASSERT_GE(key, 0) << "a button for " << letter;
    puzzle_->OnLetterTapped(key);
    EXPECT_FALSE(Cover(at)->ActiveSelf()) << "letter " << at << " uncovered";
    EXPECT_FALSE(Key(static_cast<size_t>(key))->ActiveSelf()) << "its button leaves";
    // The last letter has no cover after it; the others must leave the next one in place, so one
    // tap uncovers one letter.
    if (at + 1 < 5) {
      EXPECT_TRUE(Cover(at + 1)->ActiveSelf());
    }
  }
  // The win closes the puzzle before it reports completion, so listeners of "complete" run after
  // those of "close".
  EXPECT_EQ(events_, (std::vector<std::string>{"true", "true", "true", "true", "true", "close", "complete"}));
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_FALSE(countdown_->IsRunning()) << "a closed puzzle's countdown ends no puzzle later";
}

TEST_F(TextGameControllerTest, EveryWayThePuzzleEndsRaisesItsListsInOrder) {
  struct Case {
    const char* name;
    std::string word;
    std::function<void()> act;
    std::vector<std::string> events;
  };
  // The taps are stored as functions because KeyShowing can find a button only after PlayWord has
  // labelled them.
  const Case cases[] = {
      {"a one-letter word",
       "G",
       [this] { puzzle_->OnLetterTapped(KeyShowing('G')); },
       {"true", "close", "complete"}},
      {"a wrong first tap: no second chance",
       "GO",
       [this] { puzzle_->OnLetterTapped(KeyShowing('O')); },
       {"wrong", "close"}},
      {"the countdown's end",
       "GO",
       [this] {
         // Up to eight seconds of frames, more than the five that PlayWord gives the countdown.
         for (int i = 0; i < 60 * 8 && panel_->ActiveSelf(); ++i) Step();
       },
       {"out of time", "close"}},
  };
  RecordEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `events_` keeps growing across cases, as the listeners are added once for all of them.
    events_.clear();
    PlayWord(c.word);
    c.act();
    EXPECT_EQ(events_, c.events);
    EXPECT_FALSE(panel_->ActiveSelf());
    // Six seconds outlast the five of the countdown, so one left running after the close would add
    // "out of time" here.
    Step(60 * 6);
    EXPECT_EQ(events_, c.events) << "nothing more once closed";
  }
  PlayWord("GO");
  EXPECT_FALSE(Key(2)->ActiveSelf()) << "buttons beyond the word stay hidden";
  EXPECT_FALSE(Key(4)->ActiveSelf());
}

// The stage calls the puzzle by name with its time; without a puzzle that is logged and nothing else.
TEST_F(TextGameControllerTest, TheStageToolStartsThePuzzleWhenThereIsOne) {
  auto* tool = engine::GameObject::Create("Tool")->AddComponent<AnimationTool>();
  puzzle_->dataConfig = {{4, 1, {"NEON"}}};
  // The call returns true with and without a puzzle, so the result doesn't tell whether a word was
  // shown; the panel and the log do.
  EXPECT_TRUE(engine::InvokeOperation(tool, "ShowTextGameController", 4));
  EXPECT_TRUE(panel_->ActiveSelf());
  EXPECT_EQ(puzzle_->currentWord, "NEON");

  puzzle_->Close();
  engine::Destroy(puzzle_->GetGameObject());
  Step();
  // The capture starts after the puzzle is gone, so the warning can only come from the second
  // call.
  engine::LogCapture log;
  EXPECT_TRUE(engine::InvokeOperation(tool, "ShowTextGameController", 4));
  EXPECT_TRUE(log.Contains("no word puzzle", engine::LogLevel::kWarning));
}

// As a stage carries it: the puzzle with its word table, and a trigger whose event list asks the stage tool
// for a word of 5 seconds.
using TextGameControllerStageTest = engine::testing::WorldTest;

TEST_F(TextGameControllerStageTest, AStagesTriggerAsksThePuzzleForAWordByName) {
  engine::Random::InitState(3);
  // The document names its components by type, so the game's types are registered before it is
  // built.
  RegisterGameContent();
  // The heavier entry needs 8 seconds and drops out at 5, which makes "GLOW" certain. The puzzle's
  // fields list no slots, buttons or countdown, so Play also has to work without them.
  auto json = engine::ParseJson(R"({
    "name": "Stage",
    "components": [
      {"type": "AnimationTool", "id": "Tool"},
      {"type": "LogicTrigger", "id": "Ask", "fields": {"OnTrigger": [
        {"target": {"id": "Tool"}, "operation": "ShowTextGameController", "argument": {"int": 5}}]}}],
    "children": [{"name": "Word puzzle", "components": [{"type": "TextGameController", "fields": {
        "dataConfig": [{"time": 3, "percent": 20, "listText": ["GLOW"]},
                       {"time": 8, "percent": 80, "listText": ["LUMINOUS"]}]}}],
      "children": [{"name": "Panel", "active": false}]}]})");
  ASSERT_TRUE(json) << json.ErrorMessage();
  auto built = engine::DataDocuments::BuildObject(*json);
  ASSERT_TRUE(built) << built.ErrorMessage();
  Step();
  TextGameController* puzzle = TextGameController::ins.Get();
  ASSERT_NE(puzzle, nullptr);
  (*built)->GetComponent<LogicTrigger>()->Trigger();
  EXPECT_EQ(puzzle->currentWord, "GLOW") << "the only entry of at most 5 seconds";
  EXPECT_EQ(puzzle->timeLimit, 3);
  // Child 0 is the panel, which the document creates inactive.
  EXPECT_TRUE(puzzle->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf()) << "the panel shows";
}

}  // namespace
}  // namespace tapline

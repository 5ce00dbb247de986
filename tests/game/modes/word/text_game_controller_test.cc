#include "game/modes/word/text_game_controller.h"

#include <gtest/gtest.h>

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
#include "engine/ui/rect_transform.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/animation_tool.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class TextGameControllerTest : public engine::testing::WorldTest {
 protected:
  TextGameControllerTest() {
    engine::Random::InitState(7);
    engine::GameObject* root = engine::GameObject::Create("WordPuzzle");
    puzzle_ = root->AddComponent<TextGameController>();
    panel_ = engine::CreateUiObject("Panel");
    panel_->GetTransform()->SetParent(root->GetTransform());
    panel_->SetActive(false);
    countdown_ = engine::CreateUiObject("Countdown")->AddComponent<TimeCountDown>();
    countdown_->GetTransform()->SetParent(panel_->GetTransform());
    puzzle_->timeCountDown = countdown_;
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* slot = engine::CreateUiObject("Slot" + std::to_string(i));
      slot->GetTransform()->SetParent(panel_->GetTransform());
      slot->GetComponent<engine::RectTransform>()->SetSizeDelta({40, 80});
      auto* frames = slot->AddComponent<ImageAnimate>();
      frames->autoPlay = false;
      engine::GameObject* cover = engine::CreateUiObject("Cover");
      cover->GetTransform()->SetParent(slot->GetTransform());
      cover->SetActive(false);
      puzzle_->missingTextList.emplace_back(frames);
    }
    // Letter pictures of our own alphabet: two frames of each letter used, "?" under its prefix, and a
    // wide "W".
    for (const char* name : {"G0", "G1", "L0", "L1", "O0", "W0", "N0", "E0", "1QUESTION0", "1QUESTION1"}) {
      const bool wide = name[0] == 'W';
      pictures_.push_back(
          engine::Sprite::Create(&texture_, {0, 0, wide ? 4.0f : 2.0f, 2}, {0.5f, 0.5f}, 100));
      pictures_.back()->SetName(name);
      puzzle_->missingAlphaBet.emplace_back(pictures_.back().get());
    }
    Step();
  }

  engine::GameObject* Slot(size_t i) { return puzzle_->missingTextList[i]->GetGameObject(); }
  engine::GameObject* Cover(size_t i) { return Slot(i)->GetTransform()->GetChild(0)->GetGameObject(); }
  std::vector<std::string> Frames(size_t i) {
    std::vector<std::string> names;
    for (const auto& sprite : puzzle_->missingTextList[i]->spriteList) names.push_back(sprite->Name());
    return names;
  }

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
    const engine::RandomState before = engine::Random::State();
    const float draw = engine::Random::Range(0.0f, 80.0f);
    engine::Random::SetState(before);
    const std::string word = puzzle_->RandomText(5);
    if (draw < 20) {
      EXPECT_EQ(word, "GLOW") << draw;
      EXPECT_EQ(puzzle_->timeLimit, 3);
      ++first;
    } else {
      EXPECT_TRUE(word == "NEON" || word == "LUMI" || word == "ORIN") << word << " at " << draw;
      EXPECT_EQ(puzzle_->timeLimit, 5);
      ++second;
    }
  }
  EXPECT_GT(first, 40) << "about a quarter of the draws";
  EXPECT_GT(second, 180);
}

TEST_F(TextGameControllerTest, WithoutAnEntryDrawnTheWordIsTheFallback) {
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
    puzzle_->timeLimit = 0;
    EXPECT_EQ(puzzle_->RandomText(row.seconds), "HAHA") << row.why;
    EXPECT_EQ(puzzle_->timeLimit, 12) << row.why;
  }
  puzzle_->dataConfig = {{4.7f, 1, {"GLOW"}}};
  EXPECT_EQ(puzzle_->RandomText(5), "GLOW");
  EXPECT_EQ(puzzle_->timeLimit, 4) << "whole seconds of the entry's time";
}

TEST_F(TextGameControllerTest, PlayShowsTheWordsLetterPicturesUnderCoversAndStartsTheCountdown) {
  puzzle_->dataConfig = {{6, 1, {"GLOW ?"}}};
  Cover(1)->SetActive(false);
  puzzle_->Play(8);
  EXPECT_EQ(puzzle_->currentWord, "GLOW ?");
  EXPECT_EQ(puzzle_->ShownWord(), "GLOW?") << "without its space";
  EXPECT_TRUE(panel_->ActiveSelf());
  EXPECT_TRUE(countdown_->IsRunning());
  EXPECT_EQ(countdown_->GetTime(), 6);
  EXPECT_EQ(Frames(0), (std::vector<std::string>{"G0", "G1"}));
  EXPECT_EQ(Frames(1), (std::vector<std::string>{"L0", "L1"}));
  EXPECT_EQ(Frames(3), (std::vector<std::string>{"W0"}));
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
  EXPECT_EQ(puzzle_->ShownWord(), "NEONG") << "cut to the row of five";
  puzzle_->dataConfig = {{1, 1, {"GO"}}};
  puzzle_->Play(1);
  EXPECT_TRUE(Slot(1)->ActiveSelf());
  EXPECT_FALSE(Slot(2)->ActiveSelf()) << "slots beyond the word stay hidden";
  EXPECT_FALSE(Slot(4)->ActiveSelf());
}

TEST_F(TextGameControllerTest, TheCountdownsEndClosesThePuzzle) {
  puzzle_->dataConfig = {{2, 1, {"GO"}}};
  puzzle_->Play(3);
  Step(60);
  EXPECT_TRUE(panel_->ActiveSelf()) << "one of its two seconds";
  for (int i = 0; i < 240 && panel_->ActiveSelf(); ++i) Step();
  EXPECT_FALSE(panel_->ActiveSelf());
  EXPECT_FALSE(countdown_->IsRunning());
}

// The stage calls the puzzle by name with its time; without a puzzle that is logged and nothing else.
TEST_F(TextGameControllerTest, TheStageToolStartsThePuzzleWhenThereIsOne) {
  auto* tool = engine::GameObject::Create("Tool")->AddComponent<AnimationTool>();
  puzzle_->dataConfig = {{4, 1, {"NEON"}}};
  EXPECT_TRUE(engine::InvokeOperation(tool, "ShowTextGameController", 4));
  EXPECT_TRUE(panel_->ActiveSelf());
  EXPECT_EQ(puzzle_->currentWord, "NEON");

  puzzle_->Close();
  engine::Destroy(puzzle_->GetGameObject());
  Step();
  engine::LogCapture log;
  EXPECT_TRUE(engine::InvokeOperation(tool, "ShowTextGameController", 4));
  EXPECT_TRUE(log.Contains("no word puzzle", engine::LogLevel::kWarning));
}

// As a stage carries it: the puzzle with its word table, and a trigger whose event list asks the stage tool
// for a word of 5 seconds.
using TextGameControllerStageTest = engine::testing::WorldTest;

TEST_F(TextGameControllerStageTest, AStagesTriggerAsksThePuzzleForAWordByName) {
  engine::Random::InitState(3);
  RegisterGameContent();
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
  EXPECT_TRUE(puzzle->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf()) << "the panel shows";
}

}  // namespace
}  // namespace tapline

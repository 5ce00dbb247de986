/*
 * Checks a label that looks up the stored high score of a mode and song key, writes it into a text
 * on a child object and hides its own object when there is nothing to show. The fixture starts
 * from cleared preferences; a test stores a score and then has the label refresh by a direct call,
 * a language change or its first frame.
 */
#include "game/results/high_score.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_text.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class HighScoreLabel : public engine::testing::WorldTest {
 protected:
  HighScoreLabel() {
    engine::PlayerPrefs::DeleteAll();
    engine::GameObject* object = engine::GameObject::Create("Highscore");
    engine::GameObject* child = engine::GameObject::Create("Text");
    child->GetTransform()->SetParent(object->GetTransform());
    text_ = child->AddComponent<engine::UiText>();
    label_ = object->AddComponent<HighScore>();
  }
  bool Shown() const { return label_->GetGameObject()->ActiveSelf(); }

  engine::UiText* text_ = nullptr;
  HighScore* label_ = nullptr;
};

TEST_F(HighScoreLabel, ShowsAStoredScoreFromOneAndHidesOtherwise) {
  struct Row {
    int stored;
    bool prefix;
    bool shown;
    const char* text;
  };
  for (const Row& row : {Row{0, true, false, ""}, Row{1, true, true, "HighScore: 1"},
                         Row{12345, true, true, "HighScore: 12,345"}, Row{12345, false, true, "12,345"},
                         Row{-5, true, false, ""}}) {
    SCOPED_TRACE(row.stored);
    engine::PlayerPrefs::DeleteAll();
    // Writing the raw preference pins the key's format, the mode name followed by the song key,
    // and lets the rows store 0 and -5 directly.
    engine::PlayerPrefs::SetInt("high_score_FreePlay_night-run", row.stored);
    // Cleared so that a hidden row, which expects an empty text, also proves that nothing was
    // written.
    text_->SetText("");
    label_->hasPrefix = row.prefix;
    label_->RefreshInfo(GameMode::FreePlay, "night-run");
    EXPECT_EQ(Shown(), row.shown);
    EXPECT_EQ(text_->Text(), row.text);
  }
}

TEST_F(HighScoreLabel, RemembersModeAndKeyOnlyWhenItShowsAScore) {
  PlayerDataStore::TrySetHighScore(GameMode::StoryMode, "week-week1", 900);
  label_->RefreshInfo(GameMode::StoryMode, "week-week1");
  label_->RefreshInfo(GameMode::FreePlay, "never-played");
  EXPECT_FALSE(Shown());
  // Had the failed lookup replaced these, the language change below would ask for never-played and
  // the label would stay hidden.
  EXPECT_EQ(label_->gameMode, GameMode::StoryMode);
  EXPECT_EQ(label_->GetId(), "week-week1");
  // A language change shows the remembered score again.
  label_->OnUpdateTextLandguage();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(text_->Text(), "HighScore: 900");
}

TEST_F(HighScoreLabel, ALabelPlacedWithAModeAndKeyShowsItsScoreAtStart) {
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, "night-run", 4200);
  label_->gameMode = GameMode::FreePlay;
  label_->SetId("night-run");
  // No RefreshInfo call is made: the mode and key set before the first frame are enough for the
  // label to fill itself.
  Step();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(text_->Text(), "HighScore: 4,200");
}

}  // namespace
}  // namespace tapline

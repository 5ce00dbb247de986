// The neon week's stage pops its word puzzle over the song at 7 s: the player taps the shuffled letter keys
// in the word's order and the stage shows the completion (also from Home, every press by input script); the
// puzzle half answered is captured at 9:16 and 16:9, with the notes that cross it drawn over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/modes/word/text_game_controller.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

const Ratio kRatios[] = {{"9x16", 360, 640}, {"16x9", 960, 540}};

class WordPuzzleRoadTest : public MenuTapTest {
 protected:
  // Free play's neon song, played from the lane keys undrawn until its stage pops the puzzle.
  TextGameController* PlayUntilThePuzzle() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    level->SetGameMode(GameMode::FreePlay);
    level->GoToLevel(kSongId);
    return StepUntilThePuzzle();
  }
  // The same song reached from Home as a recorded run replays it: the start and free play buttons
  // clicked, the list dragged to the song's row and its play button clicked, the lane keys scripted too.
  TextGameController* ClickUntilThePuzzle() {
    FreePlayController* freePlay = ClickIntoFreePlay();
    if (!freePlay) return nullptr;
    SongUI* row = ScrollToRowByScript(*freePlay->listSongController, kSongId);
    if (!row || !ScriptClick(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()))
      return nullptr;
    return StepUntilThePuzzle();
  }
  TextGameController* StepUntilThePuzzle() {
    if (StepUntilScene(SceneController::SCENE_GAME, 240) <= 0) return nullptr;
    game_ = GameController::THIS.Get();
    if (!game_ || !StepUntil([&] { return game_->isPlaying(); }, 60 * 10)) return nullptr;
    EXPECT_EQ(game_->songID, kSongId);
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    KeyboardPlayer player(
        *game_, [this] { Step(); }, 1.0 / 60.0);
    player.ByScript(byScript_);
    for (int frame = 0; frame < 60 * 12 && !PanelShown(); ++frame) player.Play(1);
    renderer.SetEnabled(true);
    return PanelShown() ? TextGameController::ins.Get() : nullptr;
  }
  static bool PanelShown() {
    const TextGameController* puzzle = TextGameController::ins.Get();
    return puzzle && puzzle->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf();
  }
  // Taps (with `byScript_`, clicks by script) the shown key that reads the word's next letter.
  ::testing::AssertionResult TapNextLetter(const TextGameController& puzzle) {
    const std::string next(1, puzzle.ShownWord()[static_cast<size_t>(puzzle.nextLetterIndex)]);
    for (const engine::Ref<engine::UiText>& label : puzzle.textList)
      if (label && label->GetGameObject()->ActiveInHierarchy() && label->Text() == next) {
        engine::GameObject* key = label->GetTransform()->Parent()->GetGameObject();
        return byScript_ ? ScriptClick(key) : Tap(key);
      }
    return ::testing::AssertionFailure() << "no key reads " << next;
  }
  void SpellsTheWordToItsCompletion();

  static constexpr const char* kSongId = "neon_glow";
  GameController* game_ = nullptr;
  bool byScript_ = false;
};

TEST_F(WordPuzzleRoadTest, TheWordTappedLetterByLetterIsCompletedAndTheStageSaysSo) {
  SpellsTheWordToItsCompletion();
}

TEST_F(WordPuzzleRoadTest, AnInputScriptFromHomeClicksTheWordLetterByLetterToItsCompletion) {
  byScript_ = true;
  SpellsTheWordToItsCompletion();
}

void WordPuzzleRoadTest::SpellsTheWordToItsCompletion() {
  TextGameController* puzzle = byScript_ ? ClickUntilThePuzzle() : PlayUntilThePuzzle();
  ASSERT_NE(puzzle, nullptr) << "the stage popped the puzzle";
  const std::string word = puzzle->ShownWord();
  ASSERT_FALSE(word.empty());
  const float health = game_->healthBar->currentHealth;
  for (size_t at = 0; at < word.size(); ++at) {
    ASSERT_TRUE(TapNextLetter(*puzzle)) << "letter " << at << " of " << word;
    EXPECT_EQ(puzzle->nextLetterIndex, static_cast<int>(at + 1));
  }
  EXPECT_FALSE(PanelShown());
  engine::GameObject* outcome = engine::GameObject::Find("Outcome");
  ASSERT_NE(outcome, nullptr) << "the stage's outcome line shows";
  EXPECT_EQ(outcome->GetComponent<engine::UiText>()->Text(), "Word complete!");
  EXPECT_GT(game_->healthBar->currentHealth, health) << "the stage's reward for the word";
}

TEST_F(WordPuzzleRoadTest, ThePuzzleHalfAnsweredOverTheSong) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    TextGameController* puzzle = PlayUntilThePuzzle();
    ASSERT_NE(puzzle, nullptr);
    const size_t half = puzzle->ShownWord().size() / 2;
    for (size_t at = 0; at < half; ++at) ASSERT_TRUE(TapNextLetter(*puzzle));
    Step();
    const engine::Image frame =
        engine::testing::CaptureFrame(*world_, "word_puzzle", std::string("half_answered_") + ratio.name);
    // The notes that cross the board, the player's and the opponent's, are drawn over it: the middle of each
    // crossing is lit, not the board's dusk.
    const engine::Rect board = engine::testing::ScreenRect(
        *engine::RectTransform::Of(*puzzle->GetTransform()->Find("Panel/Board")->GetGameObject()));
    int crossing = 0;
    for (const GameObjectPool* pool : {game_->boxSquarePool.get(), game_->boxSquareLongPool.get()})
      for (const engine::Ref<engine::GameObject>& note : pool->InUseList())
        if (note && note->ActiveSelf())
          for (const engine::SpriteRenderer* drawn :
               note->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
            const engine::Rect rect = engine::testing::ScreenRect(*drawn, *game_->mainCamera);
            const engine::Rect over = engine::Rect::MinMax(
                std::max(rect.x, board.x), std::max(rect.y, board.y), std::min(rect.XMax(), board.XMax()),
                std::min(rect.YMax(), board.YMax()));
            if (over.width < 8 || over.height < 8) continue;
            ++crossing;
            const float x = over.x + over.width / 2, y = over.y + over.height / 2;
            EXPECT_GT(engine::testing::PixelsIn(frame, engine::Rect(x - 1, y - 1, 3, 3),
                                                [](const uint8_t* p) {
                                                  return std::max({p[0], p[1], p[2]}) > 120;
                                                }),
                      0)
                << "a note behind the board at " << x << ", " << y;
          }
    EXPECT_GT(crossing, 0) << "a note of the song crosses the board";
    for (const std::string& problem : engine::testing::LabelProblems(*puzzle->GetGameObject()))
      ADD_FAILURE() << problem;
    for (const engine::Ref<engine::UiText>& label : puzzle->textList)
      if (label->GetGameObject()->ActiveInHierarchy()) {
        EXPECT_TRUE(Reachable(label->GetTransform()->Parent()->GetGameObject())) << label->Text();
      }
    // The outcome of each tap shows above the tap line, where the next notes must stay readable.
    engine::GameObject* outcome = engine::GameObject::Find("Outcome");
    ASSERT_TRUE(outcome && outcome->ActiveInHierarchy());
    const engine::Rect line = engine::testing::ScreenRect(*engine::RectTransform::Of(*outcome));
    for (const engine::Ref<ImageAnimate>& lane : game_->listTouchEffect)
      EXPECT_GE(line.y,
                engine::testing::ScreenRect(*lane->GetComponent<engine::SpriteRenderer>(), *game_->mainCamera)
                    .YMax())
          << "the outcome line lies over a receptor";
  }
}

}  // namespace
}  // namespace tapline::testing

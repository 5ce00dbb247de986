// The two-player mode as two players reach it from Home: the mode select's "Two Players", a song row's play,
// the character panel, the song on two boards played from one keyboard (A S D F below, the arrows above),
// and the result screen naming the winner with each side's counts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"
#include "game/modes/versus/two_player/two_marlix_game_result.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/stage/random_enable_sprite.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "tests/game/modes/versus/two_player_menu_fixture.h"
#include "tests/game/modes/versus/two_player_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/scripted_input.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// A judgement text's word and combo digits as drawn, in screen pixels; `order` is the word's sorting order,
// which rises with every judgement, so the highest is the newest.
struct JudgementOnScreen {
  bool upper = false;
  int order = 0;
  engine::Rect word;
  std::vector<engine::Rect> digits;
};

std::vector<JudgementOnScreen> ShownJudgements(const TwoMarlixGameController& game) {
  std::vector<JudgementOnScreen> shown;
  for (const auto& [id, pool] : game.textScoreBonusEffectPoolHash)
    for (const auto& object : pool->InUseList()) {
      const auto* text =
          object && object->ActiveInHierarchy() ? object->GetComponent<TextScoreBonusEffect>() : nullptr;
      if (!text) continue;
      for (engine::GameObject* word : text->Words()) {
        const auto* sprite =
            word && word->ActiveInHierarchy() ? word->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite) continue;
        JudgementOnScreen judgement{object->GetTransform()->Position().y > 0,
                                    sprite->SortingOrder(),
                                    engine::testing::ScreenRect(*sprite, *game.mainCamera),
                                    {}};
        for (const auto& digit : text->numSprites)
          if (digit && digit->GetGameObject()->ActiveInHierarchy())
            judgement.digits.push_back(engine::testing::ScreenRect(*digit, *game.mainCamera));
        shown.push_back(judgement);
      }
    }
  return shown;
}

// What of the HUD reads as text, by name: the labels, the boards' tags and each board's newest judgement
// (its word and its combo digits).
std::vector<std::pair<std::string, engine::Rect>> HudTexts(const TwoMarlixGameController& game) {
  std::vector<std::pair<std::string, engine::Rect>> texts;
  if (engine::GameObject* canvas = engine::GameObject::Find("GameCanvas"))
    texts = engine::testing::LabelInk(*canvas);
  else
    ADD_FAILURE() << "no HUD canvas";
  for (const char* tag : {"TagP1", "TagP2"})
    if (engine::GameObject* object = engine::GameObject::Find(tag))
      texts.emplace_back(tag, engine::testing::WholeScreenRect(*object));
  const std::vector<JudgementOnScreen> shown = ShownJudgements(game);
  for (const bool upper : {false, true}) {
    const JudgementOnScreen* newest = nullptr;
    for (const JudgementOnScreen& judgement : shown)
      if (judgement.upper == upper && (!newest || judgement.order > newest->order)) newest = &judgement;
    if (!newest) continue;
    const std::string board = upper ? "the upper " : "the lower ";
    texts.emplace_back(board + "judgement word", newest->word);
    for (const engine::Rect& digit : newest->digits) texts.emplace_back(board + "combo digit", digit);
  }
  return texts;
}

// The first thing wrong with the HUD's texts this frame, or "": a combo digit closer than `kAir` pixels to
// a judgement word of its board (its own through the whole rise, or one still fading), a text under the ad
// strip, or two texts overlapping.
std::string HudTextProblem(const TwoMarlixGameController& game) {
  constexpr float kAir = 2;
  const std::vector<JudgementOnScreen> shown = ShownJudgements(game);
  for (const JudgementOnScreen& judgement : shown)
    for (const engine::Rect& digit : judgement.digits)
      for (const JudgementOnScreen& other : shown) {
        const engine::Rect grown(digit.x, digit.y - kAir, digit.width, digit.height + 2 * kAir);
        if (other.upper == judgement.upper && grown.Intersect(other.word).height > 0)
          return std::string(judgement.upper ? "upper" : "lower") + " board: a combo digit at y " +
                 std::to_string(digit.y) + ".." + std::to_string(digit.YMax()) + " against a word at y " +
                 std::to_string(other.word.y) + ".." + std::to_string(other.word.YMax()) +
                 (&other == &judgement ? " (its own)" : " (another's)");
      }
  const auto texts = HudTexts(game);
  if (AdPanelView* ads = AdPanelView::Instance())
    if (engine::GameObject* strip = ads->bannerStrip.Get(); strip && strip->ActiveInHierarchy()) {
      const float stripTop = engine::testing::WholeScreenRect(*strip).YMax();
      for (const auto& [name, rect] : texts)
        if (rect.y < stripTop - 0.5f) return name + " lies under the strip";
    }
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const engine::Rect common = texts[i].second.Intersect(texts[j].second);
      if (common.width > 1 && common.height > 1) return texts[i].first + " overlaps " + texts[j].first;
    }
  return "";
}

class TwoPlayerRoad : public TwoPlayerMenuTest {
 protected:
  // Home → Start → Two Players → the first row's play → the panel's character → PLAY.
  TwoMarlixGameController* TapIntoTheGame(const char* character) {
    FreePlayController* freePlay = OpenTwoPlayerList();
    if (!freePlay) return nullptr;
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::TwoMarlix);
    EXPECT_EQ(freePlay->txtTitle->Text(), "Two Players") << "the list carries the mode's own title";
    TwoMarlixSongUI* row = FirstOpenRow(*freePlay);
    if (!row) return nullptr;
    EXPECT_FALSE(row->GetTransform()->Find(SongUI::kHighScorePath)->GetGameObject()->ActiveSelf());
    songId_ = row->songID;
    TwoMarlixSongUIDetail* panel = OpenPanelOf(*row);
    if (!panel || !panel->container->ActiveInHierarchy()) {
      ADD_FAILURE() << "the character panel did not open";
      return nullptr;
    }
    EXPECT_TRUE(
        Tap(*world_, *panel->GetGameObject(), std::string("Shade/Box/") + character + "/Btn" + character));
    EXPECT_TRUE(Tap(*world_, *panel->GetGameObject(), "Shade/Box/BtnPlay"));
    if (StepUntilScene(SceneController::SCENE_GAME_TWO_MARLIX, 240) <= 0) return nullptr;
    auto* game = dynamic_cast<TwoMarlixGameController*>(GameController::THIS.Get());
    return game && StepUntil([&] { return game->isPlaying(); }, 20) ? game : nullptr;
  }
  static ::testing::AssertionResult Tap(engine::World& world, engine::GameObject& root,
                                        const std::string& path) {
    return engine::testing::Tap(world, root, path);
  }
  using MenuTapTest::Tap;

  // The lower player meets every note, the upper one every second note; then the result scene, revealed.
  void PlayToTheResult(TwoMarlixGameController& game, TwoBoardKeyboardPlayer& players) {
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    players.Play(60 * 240);
    renderer.SetEnabled(true);
    ASSERT_GT(StepUntilScene(SceneController::SCENE_TWO_MARLIX_GAME_RESULT, 60 * 20), 0);
    Step(120);
    (void)game;
  }

  // The same road from Home with every press a mouse click replayed by `script`.
  TwoMarlixGameController* ClickIntoTheGame(engine::testing::ScriptedInput& script, const char* character) {
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController::ins->UnlockWeek(LevelController::ins->weeksInfo[1].week, GameMode::StoryMode);
    SettleFirstBanner();  // Start rises over the strip the frame after the banner's load is told
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    EXPECT_TRUE(script.Click("BtnStart"));
    if (StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)) <= 0)
      return nullptr;
    StepUntilOverlayGone();
    EXPECT_TRUE(script.Click("BtnTwoPlayerMode"));
    Step(2);
    StepUntilOverlayGone();
    auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    if (!freePlay) {
      ADD_FAILURE() << "no two-player song list";
      return nullptr;
    }
    TwoMarlixSongUI* row = FirstOpenRow(*freePlay);
    if (!row) return nullptr;
    songId_ = row->songID;
    EXPECT_TRUE(script.Click(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
    TwoMarlixSongUIDetail* panel = TwoMarlixSongUIDetail::ins.Get();
    StepUntil([&] { return panel && panel->container->ActiveInHierarchy(); }, 3);
    StepUntilOverlayGone();
    if (!panel || !panel->container->ActiveInHierarchy()) {
      ADD_FAILURE() << "the character panel did not open";
      return nullptr;
    }
    engine::Transform* box = panel->GetTransform()->Find("Shade/Box");
    EXPECT_TRUE(script.Click(box->Find(std::string(character) + "/Btn" + character)->GetGameObject()));
    EXPECT_TRUE(script.Click(box->Find("BtnPlay")->GetGameObject()));
    if (StepUntilScene(SceneController::SCENE_GAME_TWO_MARLIX, 240) <= 0) return nullptr;
    auto* game = dynamic_cast<TwoMarlixGameController*>(GameController::THIS.Get());
    return game && StepUntil([&] { return game->isPlaying(); }, 20) ? game : nullptr;
  }

  static std::string Text(const engine::Ref<engine::UiText>& text) { return text ? text->Text() : ""; }

  static std::string SixLines(int score, int perfect, int good, int cool, int bad, int miss) {
    return "Score: " + std::to_string(score) + "\nPerfect: " + std::to_string(perfect) +
           "\nGood: " + std::to_string(good) + "\nCool: " + std::to_string(cool) +
           "\nBad: " + std::to_string(bad) + "\nMiss: " + std::to_string(miss) + "\n";
  }
  // The result panel once its reveal has ended, reading the lower board's win; null (failed) otherwise.
  static TwoMarlixGameResult* RevealedWinOfP1() {
    auto* panel = engine::FindObjectOfType<TwoMarlixGameResult>();
    if (!panel || !panel->buttonContainer->ActiveInHierarchy()) {
      ADD_FAILURE() << "no result panel with its reveal ended";
      return nullptr;
    }
    EXPECT_EQ(Text(panel->gameResult), "WIN: P1");
    return panel;
  }

  // Each side's six lines hold its counts, and the judged hits plus misses are the script's notes.
  void ExpectSide(const ITwoMarlixPlayerStats& side, const engine::Ref<engine::UiText>& lines, int pressed,
                  int skipped) {
    SCOPED_TRACE(side.ShortName());
    EXPECT_EQ(side.PerfectCount() + side.GoodCount() + side.CoolCount() + side.BadCount(), pressed);
    EXPECT_EQ(side.MissCount(), skipped);
    EXPECT_EQ(Text(lines), SixLines(side.Score(), side.PerfectCount(), side.GoodCount(), side.CoolCount(),
                                    side.BadCount(), side.MissCount()));
  }

  std::string songId_;
};

TEST_F(TwoPlayerRoad, PlayerOneOnCharacterOneMeetsEveryNoteAndWins) {
  TwoMarlixGameController* game = TapIntoTheGame("Character1");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(LevelController::ins->isSelectPlayer1);
  EXPECT_EQ(game->songID, songId_);
  TwoBoardKeyboardPlayer players(
      *game, [this] { Step(); }, [](bool board, int index) { return !board || index % 2 == 0; });
  ASSERT_NO_FATAL_FAILURE(PlayToTheResult(*game, players));
  EXPECT_GT(players.pressed[0], 20);
  EXPECT_GT(players.skipped[1], 5);

  TwoMarlixGameResult* panel = RevealedWinOfP1();
  ASSERT_NE(panel, nullptr);
  const auto match = DataTransaction::Instance()->twoMarlixGamePlay;
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->FirstPlayer().ShortName(), "P1");
  EXPECT_EQ(Text(panel->txtFirstPlayerTag), "P1");
  EXPECT_EQ(Text(panel->txtSecondPlayerTag), "P2");
  // Character 1 is the stage's player character, the first side; it fell on the lower board.
  ExpectSide(match->FirstPlayer(), panel->firstPlayerGameInformation, players.pressed[0], players.skipped[0]);
  ExpectSide(match->SecondPlayer(), panel->secondPlayerGameInformation, players.pressed[1],
             players.skipped[1]);
  EXPECT_TRUE(panel->btnReplay->ActiveSelf());
  EXPECT_FALSE(panel->btnUnlockAndReplay->ActiveSelf());
  // Nothing of the match is kept: no high score of the mode.
  EXPECT_EQ(PlayerDataStore::GetHighScore(GameMode::TwoMarlix, songId_), 0);
}

TEST_F(TwoPlayerRoad, OnCharacterTwoThePlayerCharactersNotesRiseAndAreTaggedP2) {
  TwoMarlixGameController* game = TapIntoTheGame("Character2");
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(LevelController::ins->isSelectPlayer1);
  int wrongWay = 0, checked = 0;
  TwoBoardKeyboardPlayer players(
      *game,
      [&] {
        Step();
        for (BoxBase* note : BoardNotes(*game)) {
          ++checked;
          // The stage's player character's notes rise; the opponent's fall.
          if (note->isNoteDownToUp == note->isOpponent) ++wrongWay;
        }
      },
      [](bool board, int index) { return !board || index % 2 == 0; });
  ASSERT_NO_FATAL_FAILURE(PlayToTheResult(*game, players));
  EXPECT_GT(checked, 100);
  EXPECT_EQ(wrongWay, 0);
  auto* panel = engine::FindObjectOfType<TwoMarlixGameResult>();
  ASSERT_NE(panel, nullptr);
  const auto match = DataTransaction::Instance()->twoMarlixGamePlay;
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->FirstPlayer().ShortName(), "P2");
  EXPECT_EQ(match->SecondPlayer().ShortName(), "P1");
  // The lower board (P1, the opponent's notes, the second side) met every note.
  ExpectSide(match->SecondPlayer(), panel->secondPlayerGameInformation, players.pressed[0],
             players.skipped[0]);
  ExpectSide(match->FirstPlayer(), panel->firstPlayerGameInformation, players.pressed[1], players.skipped[1]);
  EXPECT_EQ(Text(panel->gameResult), "WIN: P1");
}

// Mid-song on both screen shapes: notes on both boards (within half a second), both tap lines, the bar with
// both scores and multipliers; then a judgement text in each half (the upper one turned to its player).
// Through the whole play no two HUD texts overlap, and no combo touches its judgement word as the two rise.
TEST_F(TwoPlayerRoad, MidSongCaptures) {
  for (const Ratio& ratio : {Ratio{"9x16", 360, 640}, Ratio{"16x9", 640, 360}}) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    level->SetGameMode(GameMode::TwoMarlix);
    level->isSelectPlayer1 = true;
    level->currentSongId = 1;
    Open(SceneController::SCENE_GAME_TWO_MARLIX);
    auto* game = dynamic_cast<TwoMarlixGameController*>(GameController::THIS.Get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 30));
    std::array<int, 2> onBoards{};
    constexpr int kRecent = 30;
    std::array<int, 2> lastNotes{-kRecent, -kRecent};
    int steps = 0;
    bool notesShot = false, judgementsShot = false;
    std::string problem;
    TwoBoardKeyboardPlayer players(
        *game,
        [&] {
          if (notesShot && judgementsShot) return;
          Step();
          if (problem.empty()) problem = HudTextProblem(*game);
          if (!notesShot) {
            onBoards = {};
            for (BoxBase* note : BoardNotes(*game))
              if (!note->isTouched && std::abs(note->boxPosition.y) < 3.5f) ++onBoards[note->isNoteDownToUp];
            // The sides answer each other: on a wide screen with the strip up the boards are short, and a
            // side's notes may have just gone as the other's come in.
            ++steps;
            for (int board = 0; board < 2; ++board)
              if (onBoards[board] > 0) lastNotes[board] = steps;
            notesShot = steps - lastNotes[0] < kRecent && steps - lastNotes[1] < kRecent &&
                        game->gamePlay->FirstPlayer().Score() > 0 &&
                        game->gamePlay->SecondPlayer().Score() > 0;
            if (notesShot)
              engine::testing::CaptureFrame(*world_, "two_player_game",
                                            std::string("mid_song_") + ratio.name);
          }
          if (!judgementsShot) {
            std::array<bool, 2> judged{};
            for (const JudgementOnScreen& judgement : ShownJudgements(*game)) judged[judgement.upper] = true;
            judgementsShot = judged[0] && judged[1];
            if (judgementsShot)
              engine::testing::CaptureFrame(*world_, "two_player_game", std::string("judged_") + ratio.name);
          }
        },
        [](bool, int) { return true; });
    for (int frame = 0; frame < 60 * 90 && !(notesShot && judgementsShot); frame += 30) players.Play(30);
    EXPECT_TRUE(notesShot) << "notes on both boards and both sides scored";
    EXPECT_TRUE(judgementsShot) << "a judgement text in each half";
    EXPECT_EQ(problem, "");
    // Each judgement text stands inside its half, between the bar and its board's tap line.
    const float line = game->GetPerfectAreaPosition(true).y;
    int texts = 0;
    for (const auto& [id, pool] : game->textScoreBonusEffectPoolHash)
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf()) {
          ++texts;
          EXPECT_LT(std::abs(object->GetTransform()->Position().y), line * 0.8f);
          EXPECT_GT(std::abs(object->GetTransform()->Position().y), line * 0.3f);
        }
    EXPECT_GT(texts, 0);
    // On a tall screen the time text and the frame-rate line stand above the upper board's receptors.
    if (ratio.height > ratio.width) {
      const float receptors =
          game->mainCamera->WorldToScreenPoint(engine::Vector3(0, line + GameController::kLaneHalfWidth, 0))
              .y;
      for (engine::UiText* text :
           {game->timeBar->txtTimeLeft.Get(), engine::FindObjectOfType<FpsCounter>()->text.Get()})
        EXPECT_GT(engine::testing::ScreenRect(*text->GetRectTransform()).y, receptors)
            << text->GetGameObject()->Name();
    }
    // The stage's one-player props are off: they would stand over the lines and the bar.
    const engine::GameObject* stage = game->mapData->GetGameObject();
    for (const OnTapSprite* prop : stage->GetComponentsInChildren<OnTapSprite>(false))
      ADD_FAILURE() << "a tappable stage prop shows: " << prop->GetGameObject()->Name();
    for (const RandomEnableSprite* prop : stage->GetComponentsInChildren<RandomEnableSprite>(false))
      ADD_FAILURE() << "a cheer board shows: " << prop->GetGameObject()->Name();
  }
}

// The road from Home by an input script: clicks to the song, then every lower-board note pressed on
// A S D F and every second upper-board note on the arrows as script key entries. With either character
// the lower board wins, and each side's six lines hold the script's counts; on character 2 the player
// character's notes rise and its side is tagged "P2".
class TwoPlayerScriptedRoad : public TwoPlayerRoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(TwoPlayerScriptedRoad, AnInputScriptFromHomePlaysBothBoardsToTheLowerBoardsWin) {
  const bool characterOne = std::string(GetParam()) == "Character1";
  engine::testing::ScriptedInput script([this] { Step(); }, kFrame);
  TwoMarlixGameController* game = ClickIntoTheGame(script, GetParam());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(LevelController::ins->isSelectPlayer1, characterOne);
  EXPECT_EQ(game->songID, songId_);
  int wrongWay = 0;
  TwoBoardKeyboardPlayer players(
      *game,
      [&] {
        EXPECT_TRUE(script.Feed());
        Step();
        for (BoxBase* note : BoardNotes(*game))
          // The stage's player character's notes fall on character 1 and rise on character 2.
          if (note->isNoteDownToUp != (note->isOpponent == characterOne)) ++wrongWay;
      },
      [](bool board, int index) { return !board || index % 2 == 0; });
  players.pressKey = [&](engine::KeyCode key, bool down) { script.Key(key, down); };
  ASSERT_NO_FATAL_FAILURE(PlayToTheResult(*game, players));
  EXPECT_EQ(wrongWay, 0);
  EXPECT_GT(players.pressed[0], 20);
  EXPECT_GT(players.skipped[1], 5);

  TwoMarlixGameResult* panel = RevealedWinOfP1();
  ASSERT_NE(panel, nullptr);
  const auto match = DataTransaction::Instance()->twoMarlixGamePlay;
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->FirstPlayer().ShortName(), characterOne ? "P1" : "P2");
  // The lower board is the first side on character 1, the second on character 2.
  const ITwoMarlixPlayerStats& lower = characterOne ? match->FirstPlayer() : match->SecondPlayer();
  const ITwoMarlixPlayerStats& upper = characterOne ? match->SecondPlayer() : match->FirstPlayer();
  const auto& lowerLines =
      characterOne ? panel->firstPlayerGameInformation : panel->secondPlayerGameInformation;
  const auto& upperLines =
      characterOne ? panel->secondPlayerGameInformation : panel->firstPlayerGameInformation;
  ExpectSide(lower, lowerLines, players.pressed[0], players.skipped[0]);
  ExpectSide(upper, upperLines, players.pressed[1], players.skipped[1]);
}

INSTANTIATE_TEST_SUITE_P(Characters, TwoPlayerScriptedRoad, ::testing::Values("Character1", "Character2"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return info.param; });

}  // namespace
}  // namespace tapline::testing

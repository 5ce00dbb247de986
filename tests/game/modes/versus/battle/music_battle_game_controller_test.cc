/*
 * Plays whole battles through the game controller: dealing the deck, picking, the enemy's
 * placement, attack phases and the end. The tests set rosters and counts before StartBattle, which
 * begins loop 1 as a prepare phase; prepare and attack phases then alternate with the clock's
 * loops. Fighter values are chosen so that the outcome is certain although the draws are random.
 * The last part starts scenes with a defect and expects an error in the log and a battle that
 * keeps running.
 */
#include "game/modes/versus/battle/music_battle_game_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/game/modes/versus/battle/battle_fixture.h"

namespace tapline {
namespace {

using testing::Stats;

class MusicBattleGameControllerTest : public testing::BattleTest {
 protected:
  // Steps until loop `loop` has begun (at most two loops' worth of frames more).
  void StepToLoop(int loop) {
    // The clock stands still once the battle is over, so the frame limit keeps this from looping
    // forever. The assertion leaves this helper alone; the calling test goes on after a failure.
    for (int i = 0; i < 1200 && clock->loopIndex() < loop; ++i) Step();
    ASSERT_EQ(clock->loopIndex(), loop);
  }
  // A used entry has a '*' after its name, and an entry without a character reads "-".
  static std::vector<std::string> Offered(const std::vector<MusicBattleCharacterDeckUI*>& entries) {
    std::vector<std::string> names;
    for (const MusicBattleCharacterDeckUI* entry : entries)
      names.push_back(entry->character.Get()
                          ? entry->character->GetGameObject()->Name() + (entry->isUsed ? "*" : "")
                          : "-");
    return names;
  }
  std::vector<engine::Ref<LoopCharacter>> Roster(const std::string& prefix, int count, Stats stats) {
    std::vector<engine::Ref<LoopCharacter>> roster;
    for (int i = 0; i < count; ++i) roster.emplace_back(Fighter(prefix + std::to_string(i), stats));
    return roster;
  }
};

TEST_F(MusicBattleGameControllerTest, APreparePhaseDealsTheDeckThenTheEnemyFillsItsSlotsHalfASecondIn) {
  EXPECT_TRUE(deck[0]->isUsed) << "a fresh entry counts as used";
  // Before anything is dealt a click must change nothing, which the used mark of a fresh entry
  // ensures.
  deck[0]->OnClick();
  EXPECT_EQ(deck[0]->character.Get(), nullptr);
  // Both sides share one roster of four: the enemy's draw leaves out the three just dealt.
  controller->listPlayerCharacters = Roster("C", 4, {9, 9, 5, 1, 1});
  controller->listEnemyCharacters = controller->listPlayerCharacters;
  StartBattle();
  EXPECT_EQ(controller->gameState, BattleState::PREPARING);
  EXPECT_EQ(ui->numPlayerCharacterAvailableText->Text(), "20");
  EXPECT_EQ(ui->numEnemyCharacterAvailableText->Text(), "20");
  EXPECT_TRUE(ui->preparePhaseStatus->ActiveSelf());
  EXPECT_FALSE(ui->attackPhaseStatus->ActiveSelf());
  std::vector<std::string> dealt;
  for (const MusicBattleCharacterDeckUI* entry : deck) {
    ASSERT_NE(entry->character.Get(), nullptr);
    EXPECT_FALSE(entry->isUsed);
    EXPECT_EQ(entry->icon->GetColor(), engine::Color::White());
    dealt.push_back(entry->character->GetGameObject()->Name());
  }
  EXPECT_EQ(controller->currentSlotSelected.Get(), player[0]);
  EXPECT_EQ(controller->iconHand->GetTransform()->Position(), player[0]->GetTransform()->Position());
  // With the frame from StartBattle this makes 21, short of the thirty in half a second; the 15
  // more below pass it.
  Step(20);
  EXPECT_EQ(Field(enemy), (std::vector<std::string>{"-", "-", "-"})) << "not before half a second";
  EXPECT_LT(ui->preparePhaseImage->FillAmount(), 1);
  Step(15);
  ASSERT_NE(enemy[0]->character.Get(), nullptr);
  const std::string enemyPick = enemy[0]->character->GetGameObject()->Name();
  EXPECT_EQ(std::ranges::find(dealt, enemyPick), dealt.end()) << "the dealt entries are left out";
  EXPECT_EQ(Field(enemy), (std::vector<std::string>{enemyPick, "-", "-"})) << "the draw had one left";
  EXPECT_EQ(controller->numEnemyCharacterAvailable, 19);
  EXPECT_EQ(ui->numEnemyCharacterAvailableText->Text(), "19");
}

TEST_F(MusicBattleGameControllerTest, PicksPlaceIntoTheSelectedSlotOnlyWhilePreparing) {
  controller->listPlayerCharacters = Roster("P", 3, {9, 9, 5, 1, 1});
  controller->listEnemyCharacters = Roster("E", 3, {9, 9, 5, 1, 1});
  controller->numPlayerCharacterAvailable = 1;
  StartBattle();
  EXPECT_EQ(Offered(deck), (std::vector<std::string>{deck[0]->character->GetGameObject()->Name(), "-", "-"}))
      << "one character available: one entry dealt";
  controller->numPlayerCharacterAvailable = 3;
  // With one character available the deal filled one entry. The second is filled by hand so that
  // two picks can be made against a count of 1, taking it to 0 and then to -1.
  deck[1]->SetCharacter(controller->listPlayerCharacters[1].Get());
  controller->numPlayerCharacterAvailable = 1;
  const std::string first = deck[0]->character->GetGameObject()->Name();
  deck[0]->OnClick();
  EXPECT_EQ(NameIn(player[0]), first);
  EXPECT_TRUE(deck[0]->isUsed);
  EXPECT_EQ(deck[0]->icon->GetColor(), engine::Color(0.2f, 0.2f, 0.2f, 1)) << "the entry darkens";
  EXPECT_EQ(controller->currentSlotSelected.Get(), player[1]);
  EXPECT_EQ(ui->numPlayerCharacterAvailableText->Text(), "0");
  deck[0]->OnClick();
  EXPECT_EQ(NameIn(player[1]), "-") << "a second click does nothing";
  deck[1]->OnClick();
  EXPECT_EQ(NameIn(player[1]), "P1") << "the player may place past the count";
  EXPECT_EQ(controller->numPlayerCharacterAvailable, -1);
  EXPECT_EQ(ui->numPlayerCharacterAvailableText->Text(), "0") << "the HUD shows no negative count";

  StepToLoop(2);
  EXPECT_EQ(controller->gameState, BattleState::ATTACKING);
  EXPECT_TRUE(ui->attackPhaseStatus->ActiveSelf());
  EXPECT_FALSE(ui->preparePhaseStatus->ActiveSelf());
  EXPECT_FALSE(controller->iconHand->ActiveSelf());
  // The entry holds a character and the third slot is empty, so neither of them explains why the
  // click is refused.
  deck[2]->SetCharacter(controller->listPlayerCharacters[2].Get());
  controller->gameState = BattleState::ATTACKING;
  deck[2]->OnClick();
  EXPECT_EQ(NameIn(player[2]), "-") << "no pick while attacking";
  EXPECT_FALSE(deck[2]->isUsed);
}

TEST_F(MusicBattleGameControllerTest, TheAttackPhasePlacesUnpickedEntriesAndKeepsTheRestWhenTheFieldIsFull) {
  // A hit takes 5 - 1 = 4 of 99 hit points, so nobody falls during this test and no slot becomes
  // free again.
  controller->listPlayerCharacters = Roster("P", 5, {99, 99, 5, 1, 1});
  controller->listEnemyCharacters = Roster("E", 5, {99, 99, 5, 1, 1});
  StartBattle();
  // Placing straight into the slots bypasses the deck: the count stays at 20 and the selection
  // does not move, hence the call to SelectNextSlot. The one entry placed by the attack phase then
  // brings the count to 19.
  player[0]->SetCharacter(controller->listPlayerCharacters[0].Get());
  player[1]->SetCharacter(controller->listPlayerCharacters[0].Get());
  controller->SelectNextSlot();
  ASSERT_EQ(controller->currentSlotSelected.Get(), player[2]);
  StepToLoop(2);
  EXPECT_NE(NameIn(player[2]), "-") << "the first unpicked entry went in";
  EXPECT_EQ(controller->currentSlotSelected.Get(), nullptr) << "no free slot left";
  EXPECT_EQ(controller->numPlayerCharacterAvailable, 19);
  const std::vector<std::string> kept = Offered(deck);
  int unpicked = 0;
  for (const MusicBattleCharacterDeckUI* entry : deck) unpicked += entry->isUsed ? 0 : 1;
  EXPECT_EQ(unpicked, 2) << "the others wait for the next prepare phase";

  StepToLoop(3);
  const std::vector<std::string> now = Offered(deck);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].back() == '*')
      EXPECT_NE(now[i].back(), '*') << "a used entry is dealt anew";
    else
      EXPECT_EQ(now[i], kept[i]) << "an unpicked entry keeps its character";
  }
  for (const MusicBattleCharacterDeckUI* entry : deck) {
    if (entry->isUsed) continue;
    // Draws are random, so one draw could miss an offered character by chance; twenty make a wrong
    // candidate likely to show.
    for (int i = 0; i < 20; ++i) {
      for (LoopCharacter* drawn : controller->DrawCharacters(controller->playerData))
        EXPECT_NE(drawn, entry->character.Get()) << "an offered entry is left out of both sides' draws";
      EXPECT_LE(controller->DrawCharacters(controller->enemyData).size(), deck.size());
    }
  }
}

TEST_F(MusicBattleGameControllerTest, StrongPlayersWinInTheFirstAttackPhaseAndTheBattleThenStandsStill) {
  // The players are faster and hit for 9 - 1 = 8 against 5 hit points, so each enemy falls before
  // it can strike. With a count of 3 the enemy has nobody left to place afterwards.
  controller->listPlayerCharacters = Roster("P", 3, {9, 9, 9, 4, 2});
  controller->listEnemyCharacters = Roster("E", 3, {5, 5, 5, 1, 1});
  controller->numEnemyCharacterAvailable = 3;
  StartBattle();
  StepToLoop(2);
  EXPECT_EQ(Field(player).size(), 3u);
  // 240 frames are four seconds, less than a loop, so the battle has to end within this attack
  // phase.
  for (int i = 0; i < 240 && controller->gameState != BattleState::GAME_OVER; ++i) Step();
  ASSERT_EQ(controller->gameState, BattleState::GAME_OVER);
  EXPECT_EQ(clock->loopIndex(), 2);
  EXPECT_TRUE(ui->gameOverPopup->ActiveSelf());
  EXPECT_TRUE(ui->winPopup->ActiveSelf());
  EXPECT_FALSE(ui->losePopup->ActiveSelf());
  EXPECT_EQ(Field(enemy), (std::vector<std::string>{"-", "-", "-"}));
  for (const BattleCharacterSlot* slot : player)
    EXPECT_FALSE(slot->audioSource->IsPlaying()) << "the music stops";
  const std::vector<std::string> field = Field(player);
  const float timerFill = ui->attackPhaseImage->FillAmount();
  EXPECT_GT(timerFill, 0) << "the battle ends inside the attack phase's timer";
  // Fifteen seconds would hold three more loops, so a clock, timer or enemy placement still
  // running would show here.
  Step(900);
  EXPECT_EQ(clock->loopIndex(), 2) << "no phase starts any more";
  EXPECT_EQ(ui->attackPhaseImage->FillAmount(), timerFill) << "the timer stops with the clock";
  EXPECT_TRUE(ui->attackPhaseStatus->ActiveSelf());
  EXPECT_EQ(Field(player), field);
  EXPECT_EQ(Field(enemy), (std::vector<std::string>{"-", "-", "-"})) << "the enemy places nothing more";
  for (const BattleCharacterSlot* slot : player) EXPECT_FALSE(slot->audioSource->IsPlaying());
}

TEST_F(MusicBattleGameControllerTest, AWeakRosterLosesAndASideWithCharactersLeftGoesOn) {
  controller->listPlayerCharacters = Roster("P", 3, {5, 5, 5, 1, 1});
  controller->listEnemyCharacters = Roster("E", 3, {9, 9, 9, 4, 2});
  // Four characters against three slots: the attack in loop 2 uses three, which all fall to hits
  // of 9 - 1 = 8. The fourth keeps the battle open until the attack in loop 4, when its fall
  // leaves none.
  controller->numPlayerCharacterAvailable = 4;
  StartBattle();
  StepToLoop(3);
  EXPECT_NE(controller->gameState, BattleState::GAME_OVER) << "one character left to place";
  EXPECT_EQ(Field(player), (std::vector<std::string>{"-", "-", "-"}));
  EXPECT_EQ(controller->numPlayerCharacterAvailable, 1);
  EXPECT_EQ(Offered(deck).size(), 3u);
  for (int i = 0; i < 600 && controller->gameState != BattleState::GAME_OVER; ++i) Step();
  ASSERT_EQ(controller->gameState, BattleState::GAME_OVER);
  EXPECT_EQ(clock->loopIndex(), 4);
  EXPECT_TRUE(ui->losePopup->ActiveSelf());
  EXPECT_FALSE(ui->winPopup->ActiveSelf());
}

TEST_F(MusicBattleGameControllerTest, TheEndPopupShowsItsPartAndPlaysItsSoundWhenItHasOne) {
  struct Row {
    bool win;
    bool withSound;
  };
  StartBattle();
  auto clip = engine::AudioClip::Create("end", 1, 8000, std::vector<float>(8000, 0.1f));
  for (const Row row : {Row{true, true}, Row{false, true}, Row{true, false}, Row{false, false}}) {
    SCOPED_TRACE(std::string(row.win ? "win" : "loss") + (row.withSound ? " with a sound" : " without one"));
    // The rows share one scene, so the popups, the sounds and the state are put back before each.
    // Otherwise a result left by the row before could satisfy the checks.
    for (engine::GameObject* part : {ui->gameOverPopup.Get(), ui->winPopup.Get(), ui->losePopup.Get()})
      part->SetActive(false);
    // Just the sound that fits the result is set, so playing the other one would leave the row
    // silent and fail it.
    ui->soundWin = row.withSound && row.win ? clip.get() : nullptr;
    ui->soundLose = row.withSound && !row.win ? clip.get() : nullptr;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) source->Stop();
    controller->gameState = BattleState::PREPARING;
    controller->EndBattle(row.win);
    EXPECT_EQ(controller->gameState, BattleState::GAME_OVER);
    EXPECT_TRUE(ui->gameOverPopup->ActiveSelf());
    EXPECT_EQ(ui->winPopup->ActiveSelf(), row.win);
    EXPECT_EQ(ui->losePopup->ActiveSelf(), !row.win);
    bool sounding = false;
    // The source is found by its clip, so the test does not depend on which object plays the
    // sound.
    for (const engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
      sounding = sounding || (source->IsPlaying() && source->Clip().Get() == clip.get());
    EXPECT_EQ(sounding, row.withSound);
  }
}

// One defective scene: how far the lists are cut, the players' values, and a part of the error
// message expected for it.
struct BrokenScene {
  const char* name;
  int playerSlots;  // slots kept in the player's list
  int deckEntries;
  bool emptyEnemyRoster;
  Stats players;
  const char* logged;
};

class BrokenBattleSceneTest : public MusicBattleGameControllerTest,
                              public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(BrokenBattleSceneTest, IsReportedAndPlaysOnWithoutACrashOrANumberlessSlider) {
  const BrokenScene& row = GetParam();
  // The capture has to exist before StartBattle, because the errors are expected by the end of the
  // first frame.
  engine::LogCapture log;
  // This shortens the controller's lists alone. The fixture's own vectors keep all the slots, so
  // the sliders of slots cut from the list are checked below too.
  controller->listPlayerCharacterSlots.resize(static_cast<size_t>(row.playerSlots));
  controller->listCharacterDeckUI.resize(static_cast<size_t>(row.deckEntries));
  controller->listPlayerCharacters = Roster("P", 3, row.players);
  if (!row.emptyEnemyRoster) controller->listEnemyCharacters = Roster("E", 3, {6, 6, 6, 1, 1});
  controller->numEnemyCharacterAvailable = 3;
  controller->numPlayerCharacterAvailable = 3;
  StartBattle();
  EXPECT_TRUE(log.Contains(row.logged, engine::LogLevel::kError)) << row.logged;
  // Reaching the end is not required. With attack 1 against defence 1 the players do no damage,
  // and the enemies need five hits of 6 - 4 = 2 to bring down 9 hit points. Thirty seconds hold
  // three attack phases, so that scene stops at the frame limit.
  for (int i = 0; i < 6 * 300 && controller->gameState != BattleState::GAME_OVER; ++i) {
    Step();
    for (const auto* side : {&player, &enemy})
      for (const BattleCharacterSlot* slot : *side) ASSERT_FALSE(std::isnan(slot->healthSlider->Value()));
  }
}

// The last two rows differ in hp: with maxHp 0 a fighter is reported whether its hp is 0 or 5. The
// names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenBattleSceneTest,
    ::testing::Values(BrokenScene{"UnequalSlotLists", 1, 3, false, {9, 9, 9, 1, 2}, "slots"},
                      BrokenScene{"NoDeckEntries", 3, 0, false, {9, 9, 9, 1, 2}, "no deck entries"},
                      BrokenScene{"EmptyRoster", 3, 3, true, {9, 9, 9, 1, 2}, "roster is empty"},
                      BrokenScene{"AttackBelowDefence", 3, 3, false, {9, 9, 1, 4, 2}, "below its defence"},
                      BrokenScene{"NoHitPoints", 3, 3, false, {0, 0, 9, 1, 2}, "without hit points"},
                      BrokenScene{"NoFullHitPoints", 3, 3, false, {0, 5, 9, 1, 2}, "without hit points"}),
    [](const ::testing::TestParamInfo<BrokenScene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline

// The battle song's built-in content: its stage document as the game builds it, the fighter templates its
// rosters name, and the tools' output.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/templates.h"
#include "game/catalogue/level_controller.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"
#include "game/modes/versus/battle/music_battle_controller.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"
#include "game/modes/versus/battle/music_battle_game_ui.h"
#include "game/scenes/battle_scene_content.h"
#include "tapline_test_paths.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/generated_assets.h"

namespace tapline::testing {
namespace {

// Loads the battle stage as a template, without entering the scene, and walks from its game
// controller to the slots, deck, HUD and rosters hanging from it. Pointers that later lines follow
// are asserted, while the others are only expected, so one run can report several missing links. A
// second test runs the art tool and compares its output with the committed files, which ties the
// checked stage to its generator.
class BattleContentTest : public SceneSwitchTest {
 protected:
  // Registered before a test loads the stage, because the music and sound checks depend on audio
  // clips being resolved.
  BattleContentTest() { engine::AudioClip::RegisterResourceLoader(); }
};

TEST_F(BattleContentTest, TheStageDocumentWiresThreeSlotsASideTheDeckTheHudAndTwoRosters) {
  // The stage's resource path is built from the song id, so the id and the document's name must
  // stay in step.
  const engine::GameObject* stage = engine::Templates::Load("maps/" + std::string(kBattleSongId));
  ASSERT_NE(stage, nullptr) << "the battle week's document builds";
  const auto* battle = stage->GetComponentInChildren<MusicBattleGameController>(true);
  ASSERT_NE(battle, nullptr);
  ASSERT_EQ(battle->listPlayerCharacterSlots.size(), 3u);
  ASSERT_EQ(battle->listEnemyCharacterSlots.size(), 3u);
  // Both sides go through the same checks by pointer, so the slot lists are not copied.
  for (const auto* side : {&battle->listPlayerCharacterSlots, &battle->listEnemyCharacterSlots})
    for (const auto& slot : *side) {
      ASSERT_NE(slot.Get(), nullptr);
      EXPECT_NE(slot->healthSlider.Get(), nullptr);
      ASSERT_NE(slot->damageReceivedText.Get(), nullptr);
      // Looks at the text's own flag: the damage text starts hidden and shows only once a hit
      // lands.
      EXPECT_FALSE(slot->damageReceivedText->GetGameObject()->ActiveSelf());
    }
  ASSERT_EQ(battle->listCharacterDeckUI.size(), 3u);
  for (const auto& entry : battle->listCharacterDeckUI) {
    ASSERT_NE(entry.Get(), nullptr);
    EXPECT_NE(entry->icon.Get(), nullptr);
    // Entries start out marked as used, so none counts as on offer before a fighter has been dealt
    // to it.
    EXPECT_TRUE(entry->isUsed);
  }
  ASSERT_NE(battle->battleMusicLoopController.Get(), nullptr);
  EXPECT_FLOAT_EQ(battle->battleMusicLoopController->DEFAULT_TIME_LOOP, 4.8f);
  EXPECT_NE(battle->iconHand.Get(), nullptr);
  const MusicBattleGameUI* ui = battle->gameUI.Get();
  ASSERT_NE(ui, nullptr);
  // The parts have different types, and the casts to their common base let one braced list hold
  // them all.
  for (const engine::Object* part :
       {static_cast<const engine::Object*>(ui->preparePhaseStatus.Get()),
        static_cast<const engine::Object*>(ui->attackPhaseStatus.Get()),
        static_cast<const engine::Object*>(ui->preparePhaseImage.Get()),
        static_cast<const engine::Object*>(ui->attackPhaseImage.Get()),
        static_cast<const engine::Object*>(ui->numPlayerCharacterAvailableText.Get()),
        static_cast<const engine::Object*>(ui->numEnemyCharacterAvailableText.Get()),
        static_cast<const engine::Object*>(ui->soundWin.Get()),
        static_cast<const engine::Object*>(ui->soundLose.Get())})
    EXPECT_NE(part, nullptr);
  for (const engine::GameObject* popup : {ui->gameOverPopup.Get(), ui->winPopup.Get(), ui->losePopup.Get()}) {
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->ActiveSelf()) << "closed when the scene opens";
  }

  // The rosters: loop characters with clips, an icon, an attack effect and fighter values that never heal.
  for (const auto* roster : {&battle->listPlayerCharacters, &battle->listEnemyCharacters}) {
    // Six fighters a side is twice the three slots and the three deck entries, so a roster can
    // refill them.
    ASSERT_EQ(roster->size(), 6u);
    for (const auto& character : *roster) {
      ASSERT_NE(character.Get(), nullptr);
      SCOPED_TRACE(character->GetGameObject()->Name());
      // Each entry has to be a template and not a live object, because slots make their own copies
      // and the roster must stay intact for the next one.
      EXPECT_TRUE(character->GetGameObject()->IsTemplate()) << "slots copy it";
      EXPECT_TRUE(character->HasMusic());
      EXPECT_NE(character->icon.Get(), nullptr);
      EXPECT_NE(character->effectAttack.Get(), nullptr);
      const MusicBattleCharacter* fighter = character->musicBattleCharacter.Get();
      ASSERT_NE(fighter, nullptr);
      EXPECT_GT(fighter->maxHp, 0);
      // A fighter starts at full health, so a copy placed in a slot needs no separate filling.
      EXPECT_EQ(fighter->hp, fighter->maxHp);
      // Equal values pass: attack 4 with defense 4 is accepted, attack 3 with defense 4 is not.
      EXPECT_GE(fighter->attack, fighter->defense);
    }
  }
}

// The committed pictures, the stage document and the row's preview are the tools' output.
TEST_F(BattleContentTest, TheToolsReproduceTheCommittedPicturesAndStage) {
  // The first list names what the tool is asked for and the second the committed files, in the
  // same order: "Battle/win" belongs to "Sprites/Battle/win.png". The stage lies outside the
  // Sprites folder, as "maps/battle.json".
  ExpectToolReproduces(TAPLINE_MAKE_ART_BINARY,
                       {"Battle/arena", "Battle/effect voice", "Battle/win", "maps/battle"},
                       {"Sprites/Battle/arena.png", "Sprites/Battle/effect voice.png",
                        "Sprites/Battle/win.png", "maps/battle.json"});
}

}  // namespace
}  // namespace tapline::testing

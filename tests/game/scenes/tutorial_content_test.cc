// The first-launch tutorial's win and lose dialogues: boxes with their own texts per language.
#include "game/scenes/tutorial_content.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/templates.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class TutorialDialogueTest : public engine::testing::WorldTest {
 protected:
  // Runs once the base fixture is built and before the test body, which looks the dialogues up by
  // path.
  TutorialDialogueTest() { RegisterTutorialContent(); }
};

TEST_F(TutorialDialogueTest, TheWinAndLoseDialoguesCarryTheirOwnTextsPerLanguage) {
  // The two texts are openings, compared with starts_with, so whatever follows them in an asset is
  // not checked.
  struct Case {
    const char* path;
    const char* english;
    const char* french;
  };
  const Case cases[] = {
      {GameController::kTutorialWinDialog, ":lumi:You made it to the end of the song!",
       ":lumi:Tu es allé au bout de la chanson"},
      {GameController::kTutorialLoseDialog, ":lumi:Your health ran out.", ":lumi:Tu n’as plus de santé."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Dialog* dialog = engine::Templates::LoadComponent<Dialog>(c.path);
    // A failed ASSERT leaves the whole test, so a missing win dialogue also keeps the lose one
    // from being checked; the EXPECTs below let the loop go on.
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->dialogText.Get(), nullptr);
    ASSERT_NE(dialog->dialogTextAsset.Get(), nullptr);
    EXPECT_TRUE(dialog->dialogTextAsset->Text().starts_with(c.english)) << dialog->dialogTextAsset->Text();
    // Guards the read of index 3: a list of three entries stops here, one of four passes.
    ASSERT_GT(dialog->listDialogTextAsset.size(), 3u);
    ASSERT_NE(dialog->listDialogTextAsset[3].Get(), nullptr) << "French";
    EXPECT_TRUE(dialog->listDialogTextAsset[3]->Text().starts_with(c.french));
    EXPECT_FALSE(dialog->GetGameObject()->ActiveSelf()) << "hidden until the sequence plays it";
  }
}

}  // namespace
}  // namespace tapline

// From Home the developer turns debug mode on with five presses on the settings title, opens the console
// with BackQuote and types its commands; the coins, the unlocks and the game clock follow, and a command
// that does not fit is refused in the console's log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/data_assets.h"
#include "engine/debug/debug_console.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "engine/ui/canvas.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/devtools/debug_console_window.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/debug_mode_steps.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/screen_shape.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using engine::testing::Tap;
using engine::testing::TypeOver;

// Runs the whole console road once per screen shape, so the window's layout is checked in portrait
// and in landscape.
class DebugConsoleRoadTest : public testing::DebugModeRoadTest {
 protected:
  DebugConsoleRoadTest() : DebugModeRoadTest("debug_console") {}

  void PressKey(engine::KeyCode key) { testing::PressKey(*world_, key); }
  // Looked up afresh on each call, with true so that a closed, inactive window is found too; the
  // test asks for it before it has ever been opened.
  DebugConsoleWindow* Console() { return engine::FindObjectOfType<DebugConsoleWindow>(true); }
  // Replaces what the command field holds with `line`. A failed assertion here ends only this
  // helper, and the test body goes on to its next check.
  void Type(const std::string& line) {
    ASSERT_TRUE(TypeOver(*world_, Console()->commandLine->GetGameObject(), line)) << line;
  }
};

TEST_P(DebugConsoleRoadTest, FivePressesOnTheSettingsTitleOpenAConsoleWhoseCommandsChangeTheGame) {
  OpenHome();
  ASSERT_NE(Console(), nullptr);
  // These refusals must come before debug mode is turned on, as it stays on for the rest of the
  // test.
  PressKey(engine::KeyCode::BackQuote);
  EXPECT_FALSE(Console()->IsOpen()) << "no console outside debug mode";
  EXPECT_FALSE(engine::testing::Reachable(engine::GameObject::Find("BtnDebugConsole")));
  // Run past the window, straight on the console, so a hidden window alone is not enough to pass:
  // the command itself must be refused.
  EXPECT_FALSE(engine::DebugConsole::Execute("dsc 1").Ok());

  ASSERT_TRUE(testing::TurnDebugModeOnFromSettings(*world_));
  ASSERT_TRUE(PlayerDataStore::IsDebugMode);
  ASSERT_TRUE(engine::testing::Reachable(engine::GameObject::Find("BtnDebugConsole")));
  Capture("home_debug_mode");

  PressKey(engine::KeyCode::BackQuote);
  ASSERT_TRUE(Console()->IsOpen());
  // The two columns are joined so that an entry is found whichever column it falls in.
  const std::string listed =
      Console()->commandColumns[0]->Text() + "\n" + Console()->commandColumns[1]->Text();
  // The first 14 characters are exactly the first entry: the command, two spaces, then its
  // description.
  EXPECT_EQ(listed.substr(0, 14), "kc  Khong chet");
  for (const char* command : {"dgvi  Debug Log Volume Info", "duac  Debug Unlock All Character"})
    EXPECT_NE(listed.find(command), std::string::npos) << command;

  Type("dsc 500");
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 500);
  Type("duac 0");
  const auto players =
      engine::DataAssets::Load<CharacterResourceCollection>(SelectedCharacterResource::kDorvinsPath);
  ASSERT_TRUE(players);
  // An empty collection would let the loop below pass without checking a single character.
  ASSERT_FALSE(players->characterResources.empty());
  for (const auto& character : players->characterResources)
    EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked("", character->Id())) << character->Id();
  Type("dct 01/01/2030 10:00:00");
  const engine::DateTime target =
      engine::DateTime::ParseExact("01/01/2030 10:00:00", "dd/MM/yyyy HH:mm:ss").Value();
  // The game clock may run on between the command and this reading, so five seconds of drift are
  // allowed.
  EXPECT_LT(std::abs((GameClock::Now() - target).TotalSeconds()), 5);
  Type("drt");
  // Over an hour away from the target, far beyond the drift allowed above, so a clock still held
  // at 2030 fails.
  EXPECT_GT(std::abs((GameClock::Now() - target).TotalSeconds()), 3600);
  Type("dsc lots");
  // The 500 set earlier must survive; "lots" read as 0 would show here as a lost balance.
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 500) << "a refused argument runs nothing";
  // Read after all five commands, so the first one's echo must still be in the log beside the last
  // one's refusal.
  const std::string log = Console()->logText->Text();
  EXPECT_NE(log.find("> dsc 500"), std::string::npos) << log;
  EXPECT_NE(log.find("! 'dsc' needs a whole number"), std::string::npos) << log;

  // A typed line waiting to run, over the log with its refusal.
  engine::testing::Tap(*world_, Console()->commandLine->GetGameObject());
  // The tap before this gives the field the typing; the text is pushed without Enter, so the
  // command stays in the field, and the step lets it be taken in before the frame is drawn.
  engine::Input::State().PushText("dgpp PlayerCoin");
  Step();
  const engine::Image frame = Capture("console");
  // Bright enough to be text: the three colour bytes must add up to more than 300 of 765, so 100,
  // 100, 100 is not lit and 101, 100, 100 is.
  const auto lit = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 300; };
  for (engine::UiText* label :
       {Console()->commandColumns[0].Get(), Console()->commandColumns[1].Get(), Console()->logText.Get(),
        Console()->commandLine->GetGameObject()->GetComponentInChildren<engine::UiText>()})
    EXPECT_GT(engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*label->GetGameObject()), lit), 20)
        << label->GetGameObject()->Name();
  // Compared with an empty list rather than by size, so a failure prints the problems themselves.
  EXPECT_EQ(engine::testing::LabelProblems(*Console()->window), std::vector<std::string>{});

  // The console closes on BackQuote too, and its coins show on the mode select's header.
  PressKey(engine::KeyCode::BackQuote);
  EXPECT_FALSE(Console()->IsOpen());
  ASSERT_TRUE(Tap(*world_, "BtnStart"));
  // Gives the change to the mode select time to finish before its header is looked up.
  Step(90);
  Capture("mode_select_debug_mode");
  engine::GameObject* coins = engine::GameObject::Find("CoinText");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->GetComponent<engine::UiText>()->Text(), "500");
}

INSTANTIATE_TEST_SUITE_P(Shapes, DebugConsoleRoadTest,
                         ::testing::Values(testing::ScreenShape{"portrait_9x16", 360, 640},
                                           testing::ScreenShape{"landscape_16x9", 640, 360}),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline

/*
 * Runs text lines through DebugConsole and checks which registered handler is called and with what
 * argument. The commands and the enabled flag are static state shared by all tests, so the fixture
 * resets both around each one.
 */
#include "engine/debug/debug_console.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

class DebugConsoleTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    DebugConsole::Clear();
    DebugConsole::SetEnabled(true);
  }
  void TearDown() override {
    DebugConsole::Clear();
    DebugConsole::SetEnabled(false);
  }
};

TEST_F(DebugConsoleTest, ArgumentsAreParsedByTheCommandsKind) {
  int whole = 0;
  float number = 0;
  std::string text;
  // The explicit std::function type tells Register which kind of argument the command takes.
  DebugConsole::Register("dst", "distance", std::function<void(int)>([&](int v) { whole = v; }));
  DebugConsole::Register("spd", "speed", std::function<void(float)>([&](float v) { number = v; }));
  DebugConsole::Register("say", "say",
                         std::function<void(const std::string&)>([&](const std::string& v) { text = v; }));

  EXPECT_TRUE(DebugConsole::Execute("dst 12"));
  EXPECT_EQ(whole, 12);
  EXPECT_TRUE(DebugConsole::Execute("  spd   1.5 "));
  EXPECT_FLOAT_EQ(number, 1.5f);
  // A text command receives the whole rest of the line, inner space included.
  EXPECT_TRUE(DebugConsole::Execute("say hello there"));
  EXPECT_EQ(text, "hello there");

  EXPECT_FALSE(DebugConsole::Execute("dst 1.5")) << "a whole number is needed";
  EXPECT_FALSE(DebugConsole::Execute("dst"));
  // Still 12 from the first call, so neither refused line reached the handler.
  EXPECT_EQ(whole, 12);
  EXPECT_FALSE(DebugConsole::Execute("nope 1"));
}

TEST_F(DebugConsoleTest, LastRegistrationWinsAndOwnersTakeTheirCommandsAlong) {
  int first = 0, second = 0;
  auto* owner = GameObject::Create("scene controller");
  DebugConsole::Register("dst", "a", std::function<void()>([&] { ++first; }));
  DebugConsole::Register("dst", "b", std::function<void()>([&] { ++second; }), owner);
  EXPECT_EQ(DebugConsole::Commands().size(), 1u);
  EXPECT_TRUE(DebugConsole::Execute("dst"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Destroying the owner removes its command, and the registration it replaced doesn't come back.
  DestroyImmediate(owner);
  EXPECT_FALSE(DebugConsole::Execute("dst"));
  EXPECT_TRUE(DebugConsole::Commands().empty());
}

TEST_F(DebugConsoleTest, NothingRunsWhileOff) {
  int calls = 0;
  DebugConsole::Register("go", "go", std::function<void()>([&] { ++calls; }));
  // Switched off after registering, so the refusal comes from the flag and not from an unknown
  // name.
  DebugConsole::SetEnabled(false);
  EXPECT_FALSE(DebugConsole::Execute("go"));
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine

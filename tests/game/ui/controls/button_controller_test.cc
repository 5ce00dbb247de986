/*
 * Follows a button press from the widget's click event to its results: sound, haptic, blink of the
 * children, listener actions and link. Fakes for haptics, link opening and remote configuration
 * are registered as engine services, and what they receive is collected in one event list so that
 * order can be checked. A global latch lets one button blink at a time; many tests check who holds
 * it and when it is released. Buttons need one Step after creation before they are pressed, and
 * tests clear the event list or the log before a press they want to judge alone. The last test
 * covers an object that stays hidden once it has been clicked.
 */
#include "game/ui/controls/button_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/haptics.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/ui/controls/one_time_click.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// The opener allows this host and Link builds its addresses on it, so the two have to stay the
// same.
constexpr char kLinkHost[] = "links.tapline.example";

// Owns the fakes and the records that the tests read, and puts back the global state a blink
// touches.
class ButtonControllerTest : public engine::testing::WorldTest {
 protected:
  // The members are built before this body runs, so the fakes already exist when they are
  // registered. The latch is static and is cleared here and in the destructor, because a test may
  // end in the middle of a blink.
  ButtonControllerTest() {
    GameStaticStore::IsButtonBlinking = false;
    engine::Services::SetHaptics(haptics_);
    auto urls =
        std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) -> engine::Status {
          // The last argument is the link itself; recording it replaces launching anything.
          events_.push_back("open " + argv.back());
          return engine::OkStatus();
        });
    urls->AllowHost(kLinkHost);
    engine::Services::SetUrls(urls);
    remote_->SetCachePath(std::filesystem::path(::testing::TempDir()) /
                          "button_controller_remote_cache.json");
    engine::Services::SetRemoteConfig(remote_);
  }
  ~ButtonControllerTest() override {
    engine::Time::SetTimeScale(1);
    // The registered opener captures this fixture, so the services have to let go of it before the
    // fixture is gone.
    engine::Services::Reset();
    GameStaticStore::IsButtonBlinking = false;
  }

  // Produces addresses that the opener's host check accepts.
  static std::string Link(const std::string& path) {
    return std::string("https://") + kLinkHost + "/" + path;
  }

  // A button with a widget button, three children (the last inactive) and a clip name that is not found,
  // so each sound shows as one "Not found" line.
  ButtonController* MakeButton(const std::string& name, bool blinking = true) {
    auto* go = engine::CreateUiObject(name);
    go->AddComponent<engine::Button>();
    for (const char* child : {"a", "b", "off"}) engine::CreateUiObject(name + child, go->GetTransform());
    // The third child starts hidden, so a blink that wrongly switched on all children would show
    // up.
    go->GetTransform()->GetChild(2)->GetGameObject()->SetActive(false);
    auto* controller = go->AddComponent<ButtonController>();
    // The sound has no audible result in a test; the failed lookup's log line stands in for it.
    controller->soundName = "no_such_click";
    controller->isBlinking = blinking;
    controller->isVibrate = true;
    controller->onClickEvent.AddListener([this, name] { events_.push_back("action " + name); });
    return controller;
  }
  // Indices follow creation order: 0 and 1 start visible, 2 starts hidden.
  static engine::GameObject* Child(ButtonController* b, int i) {
    return b->GetTransform()->GetChild(i)->GetGameObject();
  }
  // Goes through the widget's own click event, as a real press does, so it reaches the controller
  // only after start-up has connected the two.
  static void Press(ButtonController* b) { b->GetComponent<engine::Button>()->onClick.Invoke(); }
  // Counts since the log was last cleared, so the totals in a test add up over its presses.
  int Sounds() const {
    int count = 0;
    for (const auto& line : log_.Lines()) count += line.message == "Not found";
    return count;
  }
  int Haptics() const { return haptics_->Count(engine::HapticKind::LightImpact); }

  // Steps until `seconds` of game time have passed, noting each change of the first child's state.
  std::vector<std::pair<float, bool>> Watch(ButtonController* b, float seconds) {
    // A child that is already hidden is recorded as a change at time 0, because the press hides it
    // before watching begins.
    std::vector<std::pair<float, bool>> changes;
    bool last = Child(b, 0)->ActiveSelf();
    if (!last) changes.emplace_back(0.0f, false);
    const float end = engine::Time::GameTime() + seconds;
    const float start = engine::Time::GameTime();
    // The loop ends by game time, so the time scale must be above zero or it would not finish.
    while (engine::Time::GameTime() < end) {
      Step();
      if (Child(b, 0)->ActiveSelf() != last) {
        last = !last;
        changes.emplace_back(engine::Time::GameTime() - start, last);
      }
    }
    return changes;
  }

  // Held here as well as in the services, so that tests can read the counts and feed values.
  std::shared_ptr<engine::CountingHaptics> haptics_ = std::make_shared<engine::CountingHaptics>();
  std::shared_ptr<engine::LocalRemoteConfig> remote_ = std::make_shared<engine::LocalRemoteConfig>();
  std::vector<std::string> events_;
  // Captures from construction on, so lines logged during set-up are included until a test clears
  // it.
  engine::LogCapture log_;
};

TEST_F(ButtonControllerTest, TheDefaultBlinkTogglesFiveTimesThenActsAndOpensTheLinkAtAboutThreeQuarters) {
  ButtonController* b = MakeButton("b");
  b->url = Link("page");
  Step();
  // Drops whatever start-up recorded, leaving the press as the only source of events.
  events_.clear();

  Press(b);
  EXPECT_TRUE(GameStaticStore::IsButtonBlinking);
  EXPECT_FALSE(Child(b, 0)->ActiveSelf()) << "the first step runs at the press";
  std::vector<std::string> atEffect;
  // Added after the press, yet still called, since the actions run at the end of the blink. It
  // samples the state at that moment: the children are visible again and the latch is already
  // free.
  b->onClickEvent.AddListener([&] {
    atEffect.push_back(Child(b, 0)->ActiveSelf() && Child(b, 1)->ActiveSelf() ? "shown" : "hidden");
    atEffect.push_back(GameStaticStore::IsButtonBlinking ? "latched" : "free");
  });
  const auto changes = Watch(b, 1.0f);

  // Five toggles 0.1 s apart fall at 0 to 0.4 s and leave the child hidden. The last step's wait
  // ends at 0.5 s, and the further 0.25 s delay brings the final show to 0.75 s.
  const std::vector<std::pair<float, bool>> expected = {{0.0f, false}, {0.1f, true},  {0.2f, false},
                                                        {0.3f, true},  {0.4f, false}, {0.75f, true}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Each wait ends at the first frame after its time, so every wait so far may add up to a frame.
    EXPECT_GE(changes[i].first + 1e-4f, expected[i].first) << "change " << i;
    // The allowance grows with the index: the first change may be one frame late, the sixth up to
    // six frames.
    EXPECT_LE(changes[i].first, expected[i].first + static_cast<float>(i + 1) * kFrame) << "change " << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << "change " << i;
  }
  EXPECT_EQ(events_, (std::vector<std::string>{"action b", "open " + Link("page")})) << "actions before link";
  EXPECT_EQ(atEffect, (std::vector<std::string>{"shown", "free"}));
  EXPECT_FALSE(Child(b, 2)->ActiveSelf()) << "a child inactive at the start is never touched";
  EXPECT_FALSE(GameStaticStore::IsButtonBlinking);
}

TEST_F(ButtonControllerTest, TheBlinkSumsItsStepsInFloat) {
  // Float sums: three, five and ten steps of 0.1 reach 0.3, 0.5 and 1.0 (a double sum takes 11 for 1.0).
  for (const auto& [total, toggles] : std::vector<std::pair<float, int>>{{0.3f, 3}, {0.5f, 5}, {1.0f, 10}}) {
    ButtonController* b = MakeButton("b");
    b->totalTimeBlink = total;
    Step();
    Press(b);
    // The extra half second covers the 0.25 s delay after the blink and the frames lost to
    // rounding.
    const auto changes = Watch(b, total + 0.5f);
    // Three toggles give hide, show, hide and then the final show, so 4 changes. Ten toggles
    // already end visible, so the final show changes nothing and the count stays 10.
    const int blinkChanges = toggles + (toggles % 2);  // an odd count ends hidden, then the final show
    EXPECT_EQ(static_cast<int>(changes.size()), blinkChanges) << "total " << total;
    EXPECT_FALSE(GameStaticStore::IsButtonBlinking);
    engine::DestroyImmediate(b->GetGameObject());
  }
}

TEST_F(ButtonControllerTest, ASecondBlinkingPressWhileOneBlinksOnlySoundsAndVibrates) {
  ButtonController* first = MakeButton("first");
  ButtonController* second = MakeButton("second");
  Step();

  Press(first);
  Step(6);
  // Neither the same button nor another one may start a blink now, and the dropped presses are not
  // queued for later.
  Press(first);
  Press(second);
  Step(60);

  // All three presses are heard and felt, but a single action results.
  EXPECT_EQ(Sounds(), 3);
  EXPECT_EQ(Haptics(), 3);
  EXPECT_EQ(events_, (std::vector<std::string>{"action first"}));
  EXPECT_TRUE(Child(second, 0)->ActiveSelf()) << "the dropped press does not blink";
}

// A blinking button whose action presses another blinking one: the second blink holds the latch until it
// ends, so a third press meanwhile is dropped.
TEST_F(ButtonControllerTest, ABlinkStartedByABlinkingButtonsActionKeepsTheLatch) {
  ButtonController* first = MakeButton("first");
  ButtonController* second = MakeButton("second");
  ButtonController* third = MakeButton("third");
  // This works because the latch is freed before the actions run; otherwise the nested press would
  // be dropped like any other.
  first->onClickEvent.AddListener([second] { Press(second); });
  Step();

  Press(first);
  // Sixty frames finish the first blink but not the second, which starts about 0.75 s in.
  Step(60);
  ASSERT_EQ(events_, (std::vector<std::string>{"action first"}));
  EXPECT_TRUE(GameStaticStore::IsButtonBlinking) << "the second button blinks";
  Press(third);
  Step(60);
  EXPECT_EQ(events_, (std::vector<std::string>{"action first", "action second"})) << "the third was dropped";
  EXPECT_FALSE(GameStaticStore::IsButtonBlinking);
}

TEST_F(ButtonControllerTest, AZeroTimeScaleHoldsTheBlinkAndTheLatch) {
  ButtonController* b = MakeButton("b");
  ButtonController* other = MakeButton("other");
  Step();
  Press(b);
  engine::Time::SetTimeScale(0);
  // Long enough for a whole blink if it ran on real time. The latch stays taken, so the press on
  // the other button is dropped for good and not replayed when time resumes.
  Step(120);
  Press(other);
  EXPECT_TRUE(GameStaticStore::IsButtonBlinking);
  EXPECT_TRUE(events_.empty());
  engine::Time::SetTimeScale(1);
  Step(60);
  EXPECT_EQ(events_, (std::vector<std::string>{"action b"}));
  EXPECT_FALSE(GameStaticStore::IsButtonBlinking);
}

TEST_F(ButtonControllerTest, ABlinkStepOfZeroOrLessIsRefusedAndThePressActsAtOnce) {
  // NaN is listed because it compares false with everything, so a plain test for "zero or less"
  // would let it through.
  for (float step : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
    ButtonController* b = MakeButton("b");
    b->timeBlink = step;
    Step();
    events_.clear();
    log_.Clear();
    Press(b);
    // Checked without a Step in between: the refused blink leads to the action within the press
    // itself, with the children still visible and the latch untouched.
    EXPECT_EQ(events_, (std::vector<std::string>{"action b"})) << step;
    EXPECT_FALSE(GameStaticStore::IsButtonBlinking) << step;
    EXPECT_TRUE(Child(b, 0)->ActiveSelf()) << step;
    EXPECT_TRUE(log_.Contains("timeBlink must be above 0", engine::LogLevel::kError)) << step;
    engine::DestroyImmediate(b->GetGameObject());
  }
}

TEST_F(ButtonControllerTest, DestroyedPartsMidBlinkStillReleaseTheLatch) {
  ButtonController* b = MakeButton("b");
  Step();
  Press(b);
  // The blink already holds this child in its list, so the later toggles must cope with it
  // disappearing.
  engine::Destroy(Child(b, 1));
  Step(60);
  EXPECT_EQ(events_, (std::vector<std::string>{"action b"})) << "a destroyed child is skipped";
  EXPECT_FALSE(GameStaticStore::IsButtonBlinking);

  // The button itself gone: no actions, the latch free, children elsewhere shown again.
  auto* strip = engine::CreateUiObject("strip");
  engine::CreateUiObject("light", strip->GetTransform());
  ButtonController* gone = MakeButton("gone");
  // The blinking children belong to another object and so outlive the button, which lets the test
  // see whether they are shown again.
  gone->blinkTransform = strip->GetTransform();
  Step();
  events_.clear();
  Press(gone);
  EXPECT_FALSE(strip->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
  // Destroyed while it holds the latch. If the latch went down with it, no other button could
  // blink afterwards.
  engine::Destroy(gone->GetGameObject());
  Step(60);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(GameStaticStore::IsButtonBlinking);
  EXPECT_TRUE(strip->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf());
}

TEST_F(ButtonControllerTest, WithoutChildrenOrStepsThePressStillWaitsTheDelay) {
  ButtonController* b = MakeButton("b");
  // A total of zero allows no toggle, so the children stay visible, but the delay before the
  // action still applies.
  b->totalTimeBlink = 0;
  Step();
  Press(b);
  EXPECT_TRUE(Child(b, 0)->ActiveSelf());
  // Twelve frames fall short of the 0.25 s delay, and eighteen go past it.
  Step(12);
  EXPECT_TRUE(events_.empty());
  Step(6);
  EXPECT_EQ(events_, (std::vector<std::string>{"action b"})) << "after delayTimeBlink 0.25 s";
}

TEST_F(ButtonControllerTest, ClickBesideAWidgetButtonPressesTwiceAndOnceWithoutOne) {
  ButtonController* b = MakeButton("b", false);
  b->url = Link("x");
  auto* bare = engine::GameObject::Create("bare")->AddComponent<ButtonController>();
  bare->soundName = "no_such_click";
  bare->onClickEvent.AddListener([this] { events_.push_back("action bare"); });
  Step();
  events_.clear();

  b->Click();
  // The first press completes, link included, before the second starts. Blinking is off, so no
  // latch stands between them.
  EXPECT_EQ(events_,
            (std::vector<std::string>{"action b", "open " + Link("x"), "action b", "open " + Link("x")}));
  EXPECT_EQ(Sounds(), 2);
  events_.clear();
  // With no widget button on the object the action runs once, raising the running sound total from
  // 2 to 3.
  bare->Click();
  EXPECT_EQ(events_, (std::vector<std::string>{"action bare"}));
  EXPECT_EQ(Sounds(), 3);
}

TEST_F(ButtonControllerTest, TheLinkComesFromTheRemoteKeyElseTheConfigFieldElseTheUrl) {
  // The config field is static, so its value is kept here and restored at the end of the test.
  const std::string savedDiscord = GameConfig::DISCORD_URL;
  GameConfig::DISCORD_URL = Link("community");
  remote_->Feed({{"BTNLINK", Link("remote")}});
  // The remote values have to be in place before the buttons start.
  remote_->FetchConfigs({}, {});
  struct Case {
    std::string field, key, expected;
    bool warns;
  };
  // The remote key wins where it has a value; an unknown key falls back to the config field, and
  // without a usable field the typed link stays. A named field that is missing or is not text logs
  // a warning, while an empty name is silent.
  const std::vector<Case> cases = {
      {"DISCORD_URL", "BTNLINK", Link("remote"), false},
      {"DISCORD_URL", "NOSUCHKEY", Link("community"), false},
      {"", "", Link("typed"), false},
      {"NO_SUCH_FIELD", "", Link("typed"), true},
      {"DEFAULT_QUALITY_LEVEL", "", Link("typed"), true},  // an int field holds no link
  };
  for (const Case& c : cases) {
    ButtonController* b = MakeButton("b", false);
    b->url = Link("typed");
    b->gameConfigNameUrl = c.field;
    b->remoteConfigNameUrl = c.key;
    Step();
    events_.clear();
    log_.Clear();
    Press(b);
    EXPECT_EQ(events_, (std::vector<std::string>{"action b", "open " + c.expected})) << c.field << c.key;
    // The chosen link is written back into the button's own field, replacing the typed one.
    EXPECT_EQ(b->url, c.expected);
    EXPECT_EQ(log_.Contains("no text field named", engine::LogLevel::kWarning), c.warns) << c.field;
    engine::DestroyImmediate(b->GetGameObject());
  }
  GameConfig::DISCORD_URL = savedDiscord;
}

TEST_F(ButtonControllerTest, HapticsFollowTheVibrationSettingAndTheSpriteTapPresses) {
  ButtonController* b = MakeButton("b", false);
  b->GetGameObject()->AddComponent<OnTapSprite>()->isUseMouse = true;
  Step();
  b->GetComponent<OnTapSprite>()->OnMouseDown();
  EXPECT_EQ(events_, (std::vector<std::string>{"action b"}));
  // The controller's haptic is the light one and the sprite's the medium one, so they are counted
  // apart.
  EXPECT_EQ(Haptics(), 1);
  EXPECT_EQ(haptics_->Count(engine::HapticKind::MediumImpact), 1) << "the sprite's own haptic";

  // Each of the next two presses has one of the two switches off, the player's setting and then
  // the button's own flag. Either is enough to keep the light count at 1, while the sound still
  // plays.
  engine::PlayerPrefs::SetInt("isVibration", 0);
  Press(b);
  b->isVibrate = false;
  engine::PlayerPrefs::SetInt("isVibration", 1);
  Press(b);
  EXPECT_EQ(Haptics(), 1);
  EXPECT_EQ(Sounds(), 3);
}

TEST_F(ButtonControllerTest, AOneTimeObjectStaysHiddenAfterItsPressUntilAResetAndARestart) {
  // Objects made here share a name, and therefore a stored key, which lets a new object stand in
  // for a restart.
  auto make = [] {
    auto* go = engine::GameObject::Create("Offer");
    return go->AddComponent<OneTimeClick>();
  };
  OneTimeClick* once = make();
  Step();
  EXPECT_EQ(once->key, "Offer") << "an empty key is the object's name";
  EXPECT_TRUE(once->GetGameObject()->ActiveSelf());
  once->Click();
  EXPECT_FALSE(once->GetGameObject()->ActiveSelf());
  // The fallback is 1, so a 0 can come only from a value stored by the click.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Offer", 1), 0);

  OneTimeClick* again = make();  // a later start-up; same name, same remembered press
  Step();
  EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
  // Resetting changes the stored value, not this object; a component reads it at its start-up.
  again->ResetClick();
  EXPECT_FALSE(again->GetGameObject()->ActiveSelf()) << "shown only from the next start-up";
  OneTimeClick* third = make();
  Step();
  EXPECT_TRUE(third->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace tapline

/*
 * Checks the notices a player can meet: the rate popup and its steps, the exit question, the
 * warning panel and the support button. The fixture replaces the opening of links with a recorder,
 * so a test can see which address a button would have opened. Most tests build a layout, step a
 * frame so the component starts, press buttons by invoking their click events, and read back
 * texts, places and stored preferences. Scene, platform, time scale and random seed are set by the
 * tests that depend on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/ui/popups/dialogs/customer_support_button.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "tests/game/ui/popups/notice_layouts.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

namespace layouts = testing::notice_layouts;

// Reads the text on a button, unlike layouts::Label, which creates a text.
std::string Label(const engine::Ref<engine::Button>& button) {
  return button->GetGameObject()->GetComponentInChildren<engine::UiText>()->Text();
}

// Records the addresses handed to the phone instead of opening them; the shipped link hosts are allowed,
// as at game start.
class NoticesTest : public testing::PopupTest {
 protected:
  NoticesTest() {
    for (const std::string& host : DeploymentSettings::Shipped().linkHosts)
      engine::Services::Urls().AllowHost(host);
    // The address is the last argument of the command. Reporting success makes the caller go on as
    // if the link had opened.
    engine::Services::Urls().SetSpawner([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.back());
      return engine::OkStatus();
    });
  }
  // The recorder captures this fixture, so it has to be dropped before the fixture goes away. The
  // server flag is a global and gets back the value it had before the test.
  ~NoticesTest() override {
    engine::Services::Reset();
    GameConfig::IS_CALL_API_REQUEST = savedApi_;
  }

  // The step lets the popup's start code set its texts and button actions, which the tests rely
  // on.
  RatePopup* StartedRatePopup() {
    RatePopup* popup = layouts::RatePanel();
    Step();
    return popup;
  }
  static engine::Vector2 Place(const Popup& popup) {
    return engine::RectTransform::Of(*popup.GetGameObject())->AnchoredPosition();
  }
  // Exact comparison works because the popup jumps to its marker without easing, and both have the
  // same parent and anchors.
  static bool AtShownPlace(const Popup& popup) { return Place(popup) == popup.showPos->AnchoredPosition(); }
  static bool AtHiddenPlace(const Popup& popup) { return Place(popup) == popup.hidePos->AnchoredPosition(); }

  std::vector<std::string> opened;

 private:
  // Read while the fixture is constructed, before a test body can change the flag.
  int savedApi_ = GameConfig::IS_CALL_API_REQUEST;
};

TEST_F(NoticesTest, APopupJumpsBetweenItsPlacesAndKeepsItsObjectActiveWhenHidden) {
  engine::Transform* screen = layouts::Screen("Screen");
  engine::RectTransform* hide = layouts::Box("Hide", screen, {1, 1}, {0, -900}, engine::Color::Clear());
  engine::RectTransform* show = layouts::Box("Show", screen, {1, 1}, {0, 100}, engine::Color::Clear());
  // {40, 40} is neither the hidden nor the shown place, so a move made at start would be noticed.
  engine::RectTransform* panel = layouts::Box("Panel", screen, {200, 200}, {40, 40}, engine::Color::Clear());
  auto* popup = panel->GetGameObject()->AddComponent<Popup>();
  popup->hidePos = hide;
  popup->showPos = show;
  Step();
  EXPECT_EQ(popup->popup.Get(), panel->GetGameObject()) << "start takes its own object";
  EXPECT_EQ(panel->AnchoredPosition(), (engine::Vector2{40, 40})) << "init does not move the panel";
  EXPECT_FALSE(popup->isShow());

  // Showing must bring back an inactive object as well as move it. Hiding, further down, only
  // moves it.
  panel->GetGameObject()->SetActive(false);
  popup->showPopup();
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(AtShownPlace(*popup));
  EXPECT_TRUE(popup->isShow());
  popup->hidePopup();
  EXPECT_TRUE(AtHiddenPlace(*popup));
  EXPECT_FALSE(popup->isShow());
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  popup->MoveGuiElement(7, -3);
  EXPECT_EQ(panel->AnchoredPosition3D(), (engine::Vector3{7, -3, 0}));
}

TEST_F(NoticesTest, TheRateStepsSetTheirTextsAndReplaceTheRunTimeActions) {
  RatePopup* popup = StartedRatePopup();
  EXPECT_EQ(popup->status->Text(), RatePopup::enjoy) << "start sets the like question";
  EXPECT_EQ(Label(popup->btnYes), "Yes, I do");
  EXPECT_EQ(Label(popup->btnNo), "Not really");
  EXPECT_TRUE(AtHiddenPlace(*popup)) << "still where the layout put it";

  popup->showPopup();
  popup->btnYes->onClick.Invoke();  // ShowLike
  EXPECT_EQ(popup->status->Text(), RatePopup::like);
  EXPECT_EQ(Label(popup->btnYes), "Review now");
  EXPECT_EQ(Label(popup->btnNo), "Later");
  // One listener on each button means the earlier step's action was replaced. If it were added to,
  // one press would run two steps.
  EXPECT_EQ(popup->btnYes->onClick.ListenerCount(), 1);
  EXPECT_EQ(popup->btnNo->onClick.ListenerCount(), 1);
  EXPECT_TRUE(AtHiddenPlace(*popup)) << "re-shown after 0.2 s";
  // 0.15 s is short of the 0.2 s wait; the next 0.1 s brings it to 0.25 and past it.
  Run(0.15);
  EXPECT_FALSE(popup->isShow());
  Run(0.1);
  EXPECT_TRUE(popup->isShow());
  EXPECT_TRUE(AtShownPlace(*popup));

  popup->showUnlike();
  EXPECT_EQ(popup->status->Text(), RatePopup::dont_like);
  EXPECT_EQ(Label(popup->btnYes), "Ok, sure");
  EXPECT_EQ(Label(popup->btnNo), "No, thanks");

  popup->ShowLikeQuestion();
  popup->showPopup();
  popup->btnNo->onClick.Invoke();  // NotRate
  EXPECT_FALSE(popup->isShow());
  EXPECT_TRUE(opened.empty());
  // Declining is not stored as rated, so the question may come up again later.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RatePopup::kRatedKey, 0), 0);
}

TEST_F(NoticesTest, ButtonsThatOutliveThePanelDoNothing) {
  RatePopup* popup = StartedRatePopup();
  // Taken before the popup is destroyed, since its fields cannot be read afterwards. Only the
  // component goes; the button's object remains.
  engine::Button* yes = popup->btnYes.Get();
  engine::Destroy(popup);
  Step();
  // The listener is still attached to the button, so it has to notice that its popup is gone and
  // do nothing.
  yes->onClick.Invoke();
  EXPECT_TRUE(opened.empty());
}

TEST_F(NoticesTest, AReShowWaitsOnScaledTime) {
  RatePopup* popup = StartedRatePopup();
  popup->showPopup();
  engine::Time::SetTimeScale(0);
  popup->ShowLike();
  // A whole second of frames passes without scaled time, so the 0.2 s wait does not move on.
  Run(1);
  EXPECT_TRUE(AtHiddenPlace(*popup));
  engine::Time::SetTimeScale(1);
  Run(0.25);
  EXPECT_TRUE(AtShownPlace(*popup));
}

TEST_F(NoticesTest, RatingOpensTheStorePageStoresRatedAndNoRandomShowFollows) {
  RatePopup* popup = StartedRatePopup();
  popup->ShowLike();
  // Lets the 0.2 s wait end, so the popup is up again when the button is pressed.
  Run(0.3);
  popup->btnYes->onClick.Invoke();  // RateNow
  EXPECT_FALSE(popup->isShow());
  EXPECT_EQ(opened, std::vector<std::string>{GameConfig::GAME_URL()});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(RatePopup::kRatedKey, 0), 1);

  engine::Random::InitState(7);
  // Comparing the generator's whole state shows that the stored rating is looked at before a
  // number is drawn, since one draw would change it.
  const engine::RandomState before = engine::Random::State();
  engine::LogCapture log;
  // Repeated because a single unrated call might leave the popup hidden just by its draw.
  for (int i = 0; i < 20; ++i) popup->RandomShow();
  EXPECT_FALSE(popup->isShow());
  EXPECT_EQ(engine::Random::State(), before) << "no number is drawn once rated";
  EXPECT_TRUE(log.Contains(" Is rate True"));
}

TEST_F(NoticesTest, RandomShowShowsTheLikeQuestionOnTheDrawsOfZero) {
  RatePopup* popup = StartedRatePopup();
  constexpr uint32_t kSeed = 2026;
  // A second generator with the same seed predicts each draw. The two stay in step only while
  // RandomShow draws exactly one number per call.
  engine::RandomSource expected(kSeed);
  engine::Random::InitState(kSeed);
  engine::LogCapture log;
  int shown = 0;
  for (int call = 0; call < 60; ++call) {
    SCOPED_TRACE(call);
    // Puts in a foreign text and hides the popup, so that what is seen afterwards must come from
    // this call.
    popup->status->SetText("another step");
    popup->hidePopup();
    popup->RandomShow();
    const bool drawnZero = expected.Range(0, 3) == 0;
    EXPECT_EQ(popup->isShow(), drawnZero);
    if (!drawnZero) continue;
    ++shown;
    EXPECT_TRUE(AtShownPlace(*popup));
    EXPECT_EQ(popup->status->Text(), RatePopup::enjoy);
    EXPECT_EQ(Label(popup->btnYes), "Yes, I do");
    EXPECT_EQ(Label(popup->btnNo), "Not really");
  }
  // About a third of the 60 calls, some 20, should show the popup. The bounds rule out a run in
  // which nearly none or nearly all did.
  EXPECT_GT(shown, 10);
  EXPECT_LT(shown, 30);
  EXPECT_TRUE(log.Contains(" Is rate False"));
}

TEST_F(NoticesTest, RemindLaterQuitsOnlyInTheMainSceneOnAndroid) {
  struct Case {
    const char* scene;
    engine::RuntimePlatform platform;
    bool quits;
  };
  // The scene name must match exactly, including case, and the platform must match too. "Main" and
  // "mainMenu" on Android do not quit, nor does "main" elsewhere.
  const Case cases[] = {
      {"main", engine::RuntimePlatform::Android, true},
      {"main", engine::RuntimePlatform::LinuxPlayer, false},
      {"main", engine::RuntimePlatform::IPhone, false},
      {"Main", engine::RuntimePlatform::Android, false},
      {"mainMenu", engine::RuntimePlatform::Android, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.platform == engine::RuntimePlatform::Android ? " android" : ""));
    // Each case has a new world and device, because the first one ends with the application
    // quitting and the next expects that it is not.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    auto device = std::make_shared<engine::FakeDevice>();
    device->platform = c.platform;
    engine::Services::SetDevice(device);
    // An empty scene is enough, as only its name matters here.
    engine::SceneManager::Register(c.scene, [] {});
    engine::SceneManager::LoadScene(c.scene);
    RatePopup* popup = StartedRatePopup();
    popup->ShowLike();
    Run(0.3);
    popup->btnNo->onClick.Invoke();  // RemindLater
    EXPECT_FALSE(popup->isShow());
    EXPECT_EQ(engine::Application::IsQuitting(), c.quits);
    // Putting the rating off must not count as having rated.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RatePopup::kRatedKey, 0), 0);
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(NoticesTest, TheBackKeyShowsTheExitPanelWhoseButtonsQuitOrClose) {
  ExitGamePopup* exit = layouts::ExitPanel();
  Step();
  // One press is a frame with the key down and a frame with it released. Without the release, a
  // second call would not be a new press.
  const auto back = [this] {
    engine::Input::State().PushKeyDown(engine::KeyCode::Escape);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Escape);
    Step();
  };
  back();
  EXPECT_TRUE(exit->gShow->ActiveSelf());
  back();
  EXPECT_TRUE(exit->gShow->ActiveSelf()) << "a second press changes nothing";
  exit->btnNo->onClick.Invoke();
  EXPECT_FALSE(exit->gShow->ActiveSelf());
  // A few more frames, so that a quit requested late would still be seen.
  Step(3);
  EXPECT_FALSE(engine::Application::IsQuitting()) << "the game goes on";
  back();
  exit->btnYes->onClick.Invoke();
  EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(NoticesTest, TheWarningPanelShowsTheGivenMessageAndHides) {
  engine::Transform* screen = layouts::Screen("Leaderboard");
  auto* panel = layouts::Box("Warning", screen, {500, 200}, {}, engine::Color::Clear());
  auto* warning = panel->GetGameObject()->AddComponent<SomethingWentWrong>();
  warning->txtContent = layouts::Label(panel->GetTransform(), {480, 180}, 28);
  // Starts hidden, so ShowWarning has to work when called on a component whose object is inactive.
  panel->GetGameObject()->SetActive(false);
  warning->ShowWarning("Could not load the leaderboard, please try again later!");
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  warning->ShowWarning("");
  EXPECT_EQ(warning->txtContent->Text(), "") << "a shown panel takes the new message, even an empty one";
  EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
  warning->Hide();
  EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
}

TEST_F(NoticesTest, TheSupportButtonIsPresentOnlyWhileServerFeaturesAreOn) {
  CustomerSupportButton* shown = nullptr;
  for (int api : {0, 1}) {
    SCOPED_TRACE(api);
    // Set before the step that starts the button, because that is when the flag is read.
    GameConfig::IS_CALL_API_REQUEST = api;
    auto* button = engine::GameObject::Create("Support")->AddComponent<CustomerSupportButton>();
    Step();
    EXPECT_EQ(button->GetGameObject()->ActiveSelf(), api > 0);
    // Flipping the flag after the start must change nothing, in either direction: 0 becomes 1 for
    // the hidden button and 1 becomes 0 for the shown one.
    GameConfig::IS_CALL_API_REQUEST = 1 - api;
    Step();
    EXPECT_EQ(button->GetGameObject()->ActiveSelf(), api > 0) << "decided once, at start";
    if (api > 0) shown = button;
  }
  // The flag was last flipped to 0, yet the button that started with it on still opens its link.
  shown->OpenDiscord();
  EXPECT_EQ(opened, std::vector<std::string>{GameConfig::DISCORD_URL});
}

}  // namespace
}  // namespace tapline

/*
 * Drives the support panel, its email and feedback forms and the link buttons against a local HTTP
 * server and a recording URL spawner. The fixture builds the panel inactive, a test chooses its
 * settings, and StartPanel wakes it; a Show call then opens a form once the user information
 * arrives or the panel's wait runs out. Submit follows a typed address through the form and
 * returns the resulting toast, while the server's list of seen requests shows what was sent. The
 * last two tests destroy the hand-built panel and reach one through Open and the settings row
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/net/network_system.h"
#include "engine/platform/application.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/core/game_config.h"
#include "game/menus/home/customer_support_controller.h"
#include "game/menus/home/privacy_policy_ui.h"
#include "game/menus/home/setting_controller.h"
#include "game/menus/home/submit_email_ui.h"
#include "game/menus/home/submit_feedback_ui.h"
#include "game/menus/home/youtube_logo.h"
#include "game/net/application_client.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

using testing::ConfigOverride;

constexpr const char* kKnownEmail = "mira@tapline.example";

// The support panel on Home with both forms (closed), over a support service on a local server that knows
// this device by kKnownEmail and answers the subscription with `followUsReply`.
class CustomerSupportTest : public testing::SceneSwitchTest {
 protected:
  CustomerSupportTest() {
    // The same id must come back as deviceId in the information query and in the subscription
    // body.
    device_->uniqueId = "device-7";
    engine::Services::SetDevice(device_);
    server_.Get(
        "/supporter/user-information", [this](const httplib::Request& request, httplib::Response& response) {
          // While the gate is closed the answer stays pending. The target is recorded only after
          // the wait, so a test may read it once the form shows the answer, not before.
          if (holdUserInformation_) server_.Gate().Wait();
          userInformationTarget_ = request.target;
          response.set_content(std::string(R"({"email": ")") + kKnownEmail + R"(", "subscribed": true})",
                               "application/json");
        });
    server_.Post("/supporter/follow-us", [this](const httplib::Request&, httplib::Response& response) {
      // Status and body are read anew for each request, so a test can change them between submits.
      response.status = followUsStatus_;
      response.set_content(followUsReply_, "application/json");
    });
    EXPECT_TRUE(server_.Start());
    // Built here and not with the members, because it needs the address of the server that has
    // just been started.
    deployment_.emplace(testing::WithService("supporter", server_.Url("/supporter"), "support-token"));
    Open(SceneController::SCENE_HOME);
    Step(3);
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);

    engine::GameObject* root = engine::GameObject::Create("Support");
    root->SetActive(false);  // wakes once the test has chosen its settings
    panel_ = root->AddComponent<CustomerSupportController>();
    engine::GameObject* email = engine::GameObject::Create("SubmitEmail");
    email->GetTransform()->SetParent(root->GetTransform());
    // The forms are inactive in their own right, so waking the root leaves them closed and
    // ActiveSelf on a form tells whether the panel opened it.
    email->SetActive(false);
    emailForm_ = email->AddComponent<SubmitEmailUI>();
    emailForm_->emailInput = engine::GameObject::Create("Input")->AddComponent<engine::InputField>();
    engine::GameObject* feedback = engine::GameObject::Create("Feedback");
    feedback->GetTransform()->SetParent(root->GetTransform());
    feedback->SetActive(false);
    feedbackForm_ = feedback->AddComponent<SubmitFeedbackUI>();
    feedbackForm_->emailInput =
        engine::GameObject::Create("FeedbackEmail")->AddComponent<engine::InputField>();
    panel_->submitEmailUI = emailForm_;
    panel_->submitFeedbackUI = feedbackForm_;
  }
  // The handlers use members declared after server_, which are destroyed before it. Stopping in
  // the destructor body ends the serving while those members still exist.
  ~CustomerSupportTest() override { server_.Stop(); }

  // Settings such as maxWaitSeconds and holdUserInformation_ are chosen before this call, since
  // the panel first wakes here.
  void StartPanel() {
    panel_->GetGameObject()->SetActive(true);
    Step();
  }
  bool WaitFor(const std::function<bool()>& done) { return engine::testing::StepUntil(*world_, done); }
  bool OverlayUp() { return engine::FindObjectOfType<AlphaLoading>() != nullptr; }
  bool EmailFormOpen() const { return emailForm_->GetGameObject()->ActiveSelf(); }
  size_t FollowUsPosts() const { return server_.SeenAt("/supporter/follow-us").size(); }
  // Types `email` and submits it, then waits for the toast it leads to.
  std::string Submit(const std::string& email) {
    emailForm_->emailInput->SetText(email);
    // Counting first keeps an older toast from passing for the new one, as when two submits in a
    // row both say Success!
    const size_t before = testing::ToastTexts().size();
    emailForm_->OnSubmitEmail();
    // A missing toast comes back as a text of its own, so the caller's comparison fails with a
    // readable message.
    if (!WaitFor([&] { return testing::ToastTexts().size() > before; })) return "(no toast)";
    return testing::ToastTexts().back();
  }

  // Requests are on for every test by default; those that need them off assign 0 to the config
  // value in their body.
  ConfigOverride<int> api_{GameConfig::IS_CALL_API_REQUEST, 1};
  std::optional<testing::ScopedDeployment> deployment_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  engine::testing::HttpTestServer server_;
  bool holdUserInformation_ = false;
  std::string userInformationTarget_;
  int followUsStatus_ = 200;
  std::string followUsReply_ = R"({"success": true, "subscribed": true})";
  CustomerSupportController* panel_ = nullptr;
  SubmitEmailUI* emailForm_ = nullptr;
  SubmitFeedbackUI* feedbackForm_ = nullptr;
};

TEST_F(CustomerSupportTest, TheFormsOpenWithTheFirstAnswerAskedOnceAndTheQueryInItsOrder) {
  // Set before the panel starts, so the information request meets a closed gate whenever the panel
  // sends it.
  holdUserInformation_ = true;
  StartPanel();
  panel_->ShowSubmitEmailScreen();
  Step(10);
  EXPECT_TRUE(OverlayUp()) << "the form waits behind the overlay";
  EXPECT_FALSE(EmailFormOpen());
  server_.Gate().Open();
  ASSERT_TRUE(WaitFor([&] { return EmailFormOpen(); }));
  EXPECT_EQ(emailForm_->emailInput->Text(), kKnownEmail);
  EXPECT_EQ(userInformationTarget_,
            "/supporter/user-information?os=android&deviceId=device-7&gamePackageId=" +
                engine::Url::EscapeQueryValue(engine::Application::Identifier()));

  // A new address is sent; reopening shows the first answer's address again, and the new one is accepted
  // again since the panel does not ask a second time.
  EXPECT_EQ(Submit("orin@tapline.example"), "Success!");
  EXPECT_FALSE(EmailFormOpen());
  const nlohmann::json sent = nlohmann::json::parse(server_.SeenAt("/supporter/follow-us").back().body);
  EXPECT_EQ(sent.value("email", ""), "orin@tapline.example");
  EXPECT_EQ(sent.value("deviceId", ""), "device-7");
  EXPECT_EQ(sent.value("os", ""), "android");
  panel_->ShowSubmitEmailScreen();
  ASSERT_TRUE(WaitFor([&] { return EmailFormOpen(); }));
  EXPECT_EQ(emailForm_->emailInput->Text(), kKnownEmail);
  EXPECT_EQ(Submit("orin@tapline.example"), "Success!");

  // The feedback form twice: the overlay shows and goes each time; the form gets the same answer.
  for (int time = 0; time < 2; ++time) {
    panel_->ShowFeedbackScreen();
    EXPECT_TRUE(OverlayUp());
    ASSERT_TRUE(WaitFor([&] { return feedbackForm_->GetGameObject()->ActiveSelf(); }));
    EXPECT_EQ(feedbackForm_->emailInput->Text(), kKnownEmail);
    // Emptied so that the second round passes only if opening the form fills the address in again.
    feedbackForm_->emailInput->SetText("");
    // Without this the form would still be active in the second round, and the wait for it to open
    // would succeed at once.
    feedbackForm_->Hide();
    EXPECT_TRUE(WaitFor([&] { return !OverlayUp(); }));
  }
  // Two openings of each form, four in all, share one information request.
  EXPECT_EQ(server_.SeenAt("/supporter/user-information").size(), 1u);
}

TEST_F(CustomerSupportTest, TheEmailTestAndTheStoredAddressDecideWhatIsSent) {
  StartPanel();
  panel_->ShowSubmitEmailScreen();
  ASSERT_TRUE(WaitFor([&] { return EmailFormOpen(); }));
  struct Case {
    std::string email;
    std::string toast;
    bool sent;
  };
  // 10240 letters plus the 16 characters of the domain part give an address of 10256 characters,
  // well formed apart from its length.
  const std::string tooLong = std::string(10 * 1024, 'a') + "@tapline.example";
  // In order: a domain without a dot, two dots in a row, an overlong address, the address the
  // service already has, and that address in capitals. The last is sent, so the comparison with
  // the stored address is case-sensitive.
  for (const Case& c : {Case{"mira@localhost", "Please submit your correct email!", false},
                        Case{"mira..orin@tapline.example", "Please submit your correct email!", false},
                        Case{tooLong, "Please submit your correct email!", false},
                        Case{kKnownEmail, "Your email is already submitted", false},
                        Case{"MIRA@tapline.example", "Success!", true}}) {
    SCOPED_TRACE(c.email.substr(0, 40));
    emailForm_->GetGameObject()->SetActive(true);
    const size_t posts = FollowUsPosts();
    EXPECT_EQ(Submit(c.email), c.toast);
    // The count is compared with the one taken before the submit, so a refused address must add no
    // request and an accepted one exactly one.
    EXPECT_EQ(FollowUsPosts(), posts + (c.sent ? 1 : 0));
    EXPECT_EQ(EmailFormOpen(), !c.sent);
  }
}

TEST_F(CustomerSupportTest, ARefusingOrUnreadableAnswerKeepsTheFormOpenWithAFailureToast) {
  StartPanel();
  struct Case {
    int status;
    std::string reply;
  };
  // A 200 status is not enough: the body must also parse and report success. The cases are a
  // refusal, a refusal with an error status, a page that is not JSON, and an empty error reply.
  for (const Case& c : {Case{200, R"({"success": false})"}, Case{500, R"({"success": false})"},
                        Case{200, "<html>busy</html>"}, Case{502, ""}}) {
    SCOPED_TRACE(c.reply);
    // No subscription is in flight here, because Submit returned only after the previous case's
    // toast.
    followUsStatus_ = c.status;
    followUsReply_ = c.reply;
    emailForm_->GetGameObject()->SetActive(true);
    // This address differs from the known one, so the already-submitted check cannot stop it
    // before it reaches the server.
    EXPECT_EQ(Submit("lumi@tapline.example"), "Submit failed, please try again!");
    EXPECT_TRUE(EmailFormOpen());
  }
}

TEST_F(CustomerSupportTest, WithRequestsOffTheFormsOpenAfterTheWaitWithoutInformationAndASubmitSaysItFailed) {
  GameConfig::IS_CALL_API_REQUEST = 0;
  panel_->maxWaitSeconds = 0.2f;
  StartPanel();
  // Typed before the form opens, to show that opening without information does not overwrite the
  // input.
  emailForm_->emailInput->SetText("typed@tapline.example");
  panel_->ShowSubmitEmailScreen();
  Step(3);
  EXPECT_FALSE(EmailFormOpen()) << "the silent client leaves the panel to its wait";
  EXPECT_TRUE(WaitFor([&] { return EmailFormOpen(); }));
  EXPECT_FALSE(emailForm_->userInformation.has_value());
  EXPECT_EQ(emailForm_->emailInput->Text(), "typed@tapline.example") << "the input keeps its text";
  EXPECT_EQ(Submit("vex@tapline.example"), "Submit failed, please try again!");
  // Seen covers all paths, so neither the opening nor the submit reached the server.
  EXPECT_TRUE(server_.Seen().empty());
}

TEST_F(CustomerSupportTest, AnUnansweredRequestOpensTheFormAfterTheWaitBound) {
  holdUserInformation_ = true;
  panel_->maxWaitSeconds = 0.5f;
  StartPanel();
  panel_->ShowFeedbackScreen();
  // At a sixtieth of a second per frame, 20 frames are about 0.33 s and 40 about 0.67 s, one on
  // each side of the 0.5 s bound.
  Step(20);
  EXPECT_FALSE(feedbackForm_->GetGameObject()->ActiveSelf());
  Step(20);
  EXPECT_TRUE(feedbackForm_->GetGameObject()->ActiveSelf());
  EXPECT_EQ(feedbackForm_->emailInput->Text(), "") << "opened without the information";
  // The handler is still blocked at the gate; opening it lets the request finish as the fixture
  // stops the server.
  server_.Gate().Open();
}

TEST_F(CustomerSupportTest, LinksOpenTheirConfiguredAddressesAndThePolicyButtonNeedsOne) {
  std::vector<std::string> opened;
  engine::Services::Urls().SetAllowedHosts({"social.tapline.example", "chat.tapline.example",
                                            "video.tapline.example", "short.tapline.example",
                                            "tapline.example"});
  // Stands in for launching a browser: the address is the last argument, and the OK status reports
  // the launch as done.
  engine::Services::Urls().SetSpawner([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return engine::OkStatus();
  });
  ConfigOverride<std::string> tiktok(GameConfig::TIKTOK_URL, "https://short.tapline.example/tapline");
  panel_->OnClickFacebook();
  panel_->OnClickTiktok();
  panel_->OnClickDiscord();
  panel_->OnClickYoutube();
  EXPECT_EQ(opened, (std::vector<std::string>{GameConfig::FACEBOOK_URL, GameConfig::TIKTOK_URL,
                                              GameConfig::DISCORD_URL, GameConfig::YOUTUBE_URL}));

  auto* logo = engine::GameObject::Create("Logo")->AddComponent<YoutubeLogo>();
  logo->youtubeurl = "https://video.tapline.example/orin";
  engine::PointerEventData press;
  logo->OnPointerDown(press);
  EXPECT_EQ(opened.back(), "https://video.tapline.example/orin");

  // The empty address comes first and must hide the button. Each round sets the address before
  // creating a new button, then steps a frame so the button can act on it.
  for (const std::string& policy : {std::string(), std::string("https://tapline.example/privacy")}) {
    ConfigOverride<std::string> url(GameConfig::PRIVACY_POLICY_URL, policy);
    auto* button = engine::GameObject::Create("Privacy")->AddComponent<PrivacyPolicyUI>();
    Step();
    EXPECT_EQ(button->GetGameObject()->ActiveSelf(), !policy.empty());
    if (!policy.empty()) {
      button->OnClick();
      EXPECT_EQ(opened.back(), policy);
    }
  }
}

TEST_F(CustomerSupportTest, ThePanelOpensFromItsTemplateOnceAndItsButtonsReachTheForms) {
  GameConfig::IS_CALL_API_REQUEST = 0;
  // Also destroys both forms, which are children of this object, so panel_, emailForm_,
  // feedbackForm_ and the helpers using them are off limits from here on.
  engine::DestroyImmediate(panel_->GetGameObject());  // the scene has none of its own
  CustomerSupportController* opened = CustomerSupportController::Open();
  ASSERT_NE(opened, nullptr);
  opened->maxWaitSeconds = 0.2f;
  Step();
  // A failed ASSERT inside the lambda leaves only the lambda; the test itself goes on.
  const auto click = [opened](const char* path) {
    engine::Transform* button = opened->GetTransform()->Find(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  };
  click("Box/BtnSubscribe");
  // ActiveInHierarchy also requires the form's parents to be active, so it proves more than the
  // form's own flag.
  ASSERT_TRUE(WaitFor([&] { return opened->submitEmailUI->GetGameObject()->ActiveInHierarchy(); }));
  click("Box/BtnClose");
  EXPECT_FALSE(opened->GetGameObject()->ActiveSelf());
  // Closing only deactivates the panel, so the second Open must return the same object and show it
  // again.
  EXPECT_EQ(CustomerSupportController::Open(), opened);
  EXPECT_TRUE(opened->GetGameObject()->ActiveSelf());
}

TEST_F(CustomerSupportTest, TheSettingsPanelsSupportRowOpensThePanel) {
  GameConfig::IS_CALL_API_REQUEST = 0;
  // With the fixture's panel gone, the one found at the end must have come from the settings row.
  engine::DestroyImmediate(panel_->GetGameObject());
  SettingController* settings = SettingController::Panel();
  ASSERT_NE(settings, nullptr) << "Home has a settings panel";
  settings->GetGameObject()->SetActive(true);
  Step();
  engine::Transform* button = settings->GetTransform()->Find("Scroll/Content/RowSupport/BtnSupport");
  ASSERT_NE(button, nullptr);
  button->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  CustomerSupportController* opened = engine::FindObjectOfType<CustomerSupportController>();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace tapline

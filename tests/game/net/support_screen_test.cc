// The player opens the support screen from Home's settings and sends feedback through its form; with no
// server in the deployment the game still plays and the form still opens.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/net/network_system.h"
#include "engine/platform/screen.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/input_field.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/home/customer_support_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/menus/home/submit_feedback_ui.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/support/frame_capture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/reference_server.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

using engine::testing::Tap;

// Drives the real Home scene by taps against a local server or none. A test first sets up its
// deployment, then calls OpenSupport and OpenFeedback, then Type, PickType and Submit. The order
// matters, since each step works on objects that the one before brought to the screen.
class SupportScreenTest : public testing::SceneSwitchTest {
 protected:
  SupportScreenTest() {
    // Input is static and outlives a test, so it is reset on both ends; a finger left down by one
    // test would otherwise reach the next.
    engine::Input::Reset();
    engine::Screen::SetResolution(270, 480);
    device_->uniqueId = "device-42";
    engine::Services::SetDevice(device_);
  }
  ~SupportScreenTest() override {
    engine::Input::Reset();
    // Null in tests that don't call ServeSupport.
    if (server_) server_->Stop();
  }

  // An HTTPS support and country service, trusted through the deployment as the game trusts its server.
  void ServeSupport() {
    // The certificate comes first because the server is built from it and the deployment later
    // names its file.
    certificate_ = engine::testing::TestCertificate::Generate(folder_.Path());
    server_ = std::make_unique<engine::testing::HttpTestServer>(certificate_);
    server_->Get("/supporter/user-information", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"email": "", "subscribed": false})", "application/json");
    });
    // Status and reply are read at each request, so a test can change them between two submissions
    // without a new server.
    server_->Post("/supporter/feedback", [this](const httplib::Request&, httplib::Response& response) {
      response.status = feedbackStatus_;
      response.set_content(feedbackReply_, "application/json");
    });
    server_->Get("/country", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"status": "success", "countryCode": "CN"})", "application/json");
    });
    // Started after the routes are in and before the URLs are built, which need the port. The URLs
    // say "localhost" because that is the name the certificate has to match.
    ASSERT_TRUE(server_->Start());
    DeploymentSettings settings =
        testing::WithService("supporter", server_->Url("/supporter", "localhost"), "tok");
    settings.countryUrl = server_->Url("/country", "localhost");
    settings.caCertificate = certificate_.CertificateFile();
    deployment_.emplace(std::move(settings));
  }

  // Steps until the panel's fading overlay is gone, as a player waits for it before the next tap.
  void WaitOverlayGone() {
    // Gives up quietly after 300 frames, so a lasting overlay shows up as a failure of the next
    // tap.
    for (int i = 0; i < 300 && engine::FindObjectOfType<AlphaLoading>(); ++i) Step();
  }
  // Opens the feedback form from the panel and waits for it and the overlay.
  SubmitFeedbackUI* OpenFeedback(CustomerSupportController& panel) {
    EXPECT_TRUE(Tap(*world_, *panel.GetGameObject(), "Box/BtnFeedback"));
    // The form opens once the supporter's server has answered, however fast the frames are drawn.
    StepUntilReady([&] { return FormOpen(panel); }, 900, std::chrono::minutes(1));
    WaitOverlayGone();
    // Null when the form didn't open in time; callers assert on it before they use the form.
    return FormOpen(panel) ? Form(panel) : nullptr;
  }
  // Picks row `index` of the form's type list, opened with a tap; rows hang below the list.
  void PickType(SubmitFeedbackUI& form, int index) {
    ASSERT_TRUE(Tap(*world_, form.feedbackType->GetGameObject()));
    const engine::Rect list = engine::testing::WholeScreenRect(*form.feedbackType->GetGameObject());
    // Screen y grows upwards and each row is as high as the closed list, so row centres lie half a
    // height, one and a half and so on below its lower edge. With list.y 100 and height 20, row 2
    // is tapped at 100 - 2.5 * 20 = 50.
    TapPoint({list.x + list.width / 2, list.y - (index + 0.5f) * list.height});
    // Confirms that the tap hit the intended row, as the position is worked out and not looked up.
    EXPECT_EQ(form.feedbackType->Value(), index);
  }
  // Home, its settings, the support row's button: the panel it opens.
  CustomerSupportController* OpenSupport() {
    Open(SceneController::SCENE_HOME);
    Step(3);
    StepUntilOverlayGone();
    WaitOverlayGone();
    EXPECT_TRUE(Tap(*world_, "BtnSettings"));
    Step(2);
    auto* settings = engine::FindObjectOfType<SettingController>();
    if (!settings) return nullptr;
    engine::Transform* button = settings->GetTransform()->Find("Scroll/Content/RowSupport/BtnSupport");
    EXPECT_NE(button, nullptr);
    if (!button) return nullptr;
    // The button sits in the scrolled content and may lie outside the visible part, where a tap
    // would not reach it.
    EXPECT_TRUE(engine::testing::ScrollIntoView(*world_, *button->GetGameObject(),
                                                *settings->GetTransform()->Find("Scroll")->GetGameObject()));
    EXPECT_TRUE(Tap(*world_, button->GetGameObject()));
    Step(2);
    // Null if the panel didn't open; the tests assert on this.
    return engine::FindObjectOfType<CustomerSupportController>();
  }
  SubmitFeedbackUI* Form(CustomerSupportController& panel) { return panel.submitFeedbackUI.Get(); }
  // The panel refers to its form even while the form is closed, so open means active in the
  // hierarchy, not merely present.
  bool FormOpen(CustomerSupportController& panel) {
    return Form(panel)->GetGameObject()->ActiveInHierarchy();
  }
  void Type(engine::InputField& field, const std::string& text) {
    ASSERT_TRUE(engine::testing::TypeOver(*world_, field.GetGameObject(), text));
  }
  // A finger down and up at a screen point, for the rows of a list that opens over the screen.
  void TapPoint(engine::Vector2 at) {
    // Down and up are a frame apart, so the press is seen on its own before the release.
    engine::Input::State().PushPointerDown(0, at);
    Step();
    engine::Input::State().PushPointerUp(0, at);
    Step();
  }
  // Taps the form's submit button and returns the toast it leads to.
  std::string Submit(CustomerSupportController& panel) {
    // Toasts are compared by number, not by text: two cases in a row expect the same message, and
    // the older toast must not pass for the new one.
    const size_t before = testing::ToastTexts().size();
    EXPECT_TRUE(Tap(*world_, *Form(panel)->GetGameObject(), "Box/BtnSubmit"));
    engine::testing::StepUntil(*world_, [&] { return testing::ToastTexts().size() > before; });
    // A wait that runs out gives a text no case expects, so the comparison in the test fails with
    // a readable message.
    return testing::ToastTexts().size() > before ? testing::ToastTexts().back() : "(no toast)";
  }

  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  engine::testing::TempFolder folder_;
  engine::testing::TestCertificate certificate_;
  std::unique_ptr<engine::testing::HttpTestServer> server_;
  std::optional<testing::ScopedDeployment> deployment_;
  // The reference server's house banners (fullscreen and update overlays) would cover Home; their own tests
  // show them.
  testing::ConfigOverride<int> houseBanners_{GameConfig::IS_SHOW_MY_ADS_POPUP, 0};
  // Start as a successful answer; a test that wants another assigns both before it submits.
  int feedbackStatus_ = 200;
  std::string feedbackReply_ = R"({"success": true, "id": "fb-1"})";
};

TEST_F(SupportScreenTest, TheFormChecksTheInputAndToldTheAnswerInToasts) {
  ServeSupport();
  testing::ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, 1);
  CustomerSupportController* panel = OpenSupport();
  ASSERT_NE(panel, nullptr);
  SubmitFeedbackUI* form = OpenFeedback(*panel);
  ASSERT_NE(form, nullptr);

  EXPECT_EQ(Submit(*panel), "Please submit your correct email!") << "no address, no text: the address first";
  Step(2);
  engine::testing::CaptureFrame(*world_, "support", "feedback_address_toast");

  // The type list holds the feedback types in number order.
  PickType(*form, static_cast<int>(FeedbackType::NewFeature));

  // `sent` tells whether a request should reach the server, `stays` whether the form should still
  // be open after the toast.
  struct Case {
    const char* email;
    const char* text;
    int status;
    const char* reply;
    const char* toast;
    bool sent;
    bool stays;
  };
  // The address is checked before the text, and both before anything is sent. Two blanks count as
  // feedback and go out unchanged. A refusal with status 200 shows the server's own message, while
  // status 500 is a failure even though its body says success. The successful case has to stay
  // last: it closes the form, and a later Submit would find no button to tap.
  for (const Case& c : {
           Case{"nova@tapline", "hello", 200, "", "Please submit your correct email!", false, true},
           Case{"NOVA@tapline.example", "", 200, "", "Please input your feedback!", false, true},
           Case{"NOVA@tapline.example", "  ", 200, R"({"success": false, "message": "Slow down"})",
                "Slow down", true, true},
           Case{"NOVA@tapline.example", "Zoë found a bug", 500, R"({"success": true})",
                "Submit feedback failed, please try again!", true, true},
           Case{"NOVA@tapline.example", "Zoë found a bug", 200, R"({"success": true, "id": "fb-9"})",
                "Success!", true, false},
       }) {
    SCOPED_TRACE(std::string(c.email) + " / " + c.text);
    feedbackStatus_ = c.status;
    feedbackReply_ = c.reply;
    Type(*form->emailInput, c.email);
    Type(*form->feedbackInput, c.text);
    // The server's list grows over the whole loop, so each case is measured against its own start.
    // The third case goes from 0 to 1, the fourth from 1 to 2; an unsent case leaves the count as
    // it was.
    const size_t before = server_->SeenAt("/supporter/feedback").size();
    EXPECT_EQ(Submit(*panel), c.toast);
    const auto sent = server_->SeenAt("/supporter/feedback");
    ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      const nlohmann::json body = nlohmann::json::parse(sent.back().body);
      EXPECT_EQ(body["feedback"]["userId"], "device-42");
      // The type was picked once before the loop, so this also shows that a failed submission
      // doesn't reset the list.
      EXPECT_EQ(body["feedback"]["type"], 2);
      EXPECT_EQ(body["feedback"]["email"], c.email);
      EXPECT_EQ(body["feedback"]["content"], c.text);
    }
    EXPECT_EQ(FormOpen(*panel), c.stays);
  }
  // Opened again, the form keeps what was sent.
  ASSERT_TRUE(Tap(*world_, *panel->GetGameObject(), "Box/BtnFeedback"));
  for (int i = 0; i < 300 && !FormOpen(*panel); ++i) Step();
  WaitOverlayGone();
  // Uses the pointer from the first opening, which relies on closing the form hiding it and not
  // destroying it.
  EXPECT_EQ(form->feedbackInput->Text(), "Zoë found a bug");
}

TEST_F(SupportScreenTest, AFeedbackSentFromHomeLandsInTheGameServersDatabase) {
  // Runs the reference server on a subfolder of the temporary folder and takes the deployment from
  // the settings file it provides, so addresses and certificate need no setup here.
  testing::ReferenceServer server(folder_.Path() / "server");
  ASSERT_TRUE(server.Started()) << server.Error();
  auto settings = DeploymentSettings::Load(server.SettingsFile());
  ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
  deployment_.emplace(std::move(settings).Value());
  testing::ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, 1);
  CustomerSupportController* panel = OpenSupport();
  ASSERT_NE(panel, nullptr);
  SubmitFeedbackUI* form = OpenFeedback(*panel);
  ASSERT_NE(form, nullptr);
  Type(*form->emailInput, "lumi@tapline.example");
  Type(*form->feedbackInput, "The fourth lane lags");
  PickType(*form, static_cast<int>(FeedbackType::Bug));
  EXPECT_EQ(Submit(*panel), "Success!");
  EXPECT_FALSE(FormOpen(*panel));
  // Read from the server's data and not from the reply, so the toast and the stored row are
  // checked independently. Exactly one row also rules out a double submission.
  const auto stored = server.Data().Feedback();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].deviceId, "device-42");
  EXPECT_EQ(stored[0].type, static_cast<int>(FeedbackType::Bug));
  EXPECT_EQ(stored[0].email, "lumi@tapline.example");
  EXPECT_EQ(stored[0].content, "The fourth lane lags");
}

TEST_F(SupportScreenTest, APlayerOfAListedCountrySeesTheContactNotice) {
  ServeSupport();
  testing::ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, 1);
  // ServeSupport answers "CN", the second entry, so the list has to be split at the comma and
  // searched beyond its first code.
  testing::ConfigOverride<std::string> list(GameConfig::COUNTRY_NEED_CONTACT_ADMIN, "VN,CN");
  CustomerSupportController* panel = OpenSupport();
  ASSERT_NE(panel, nullptr);
  engine::Transform* notice = panel->GetTransform()->Find("ContactAdminNotice");
  ASSERT_NE(notice, nullptr);
  // The notice depends on the country service's answer, which arrives some frames after the panel
  // opens.
  for (int i = 0; i < 300 && !notice->GetGameObject()->ActiveSelf(); ++i) Step();
  EXPECT_TRUE(notice->GetGameObject()->ActiveSelf());
  // One request for the panel: neither none, which would mean the country came from elsewhere, nor
  // a repeated one.
  EXPECT_EQ(server_->SeenAt("/country").size(), 1u);
  engine::testing::CaptureFrame(*world_, "support", "contact_admin_notice");
}

// As shipped the deployment names no server. With calls off (no remote values yet) the form opens after the
// panel's wait; with calls on (cached values) it opens at once, and one line says which service is missing.
TEST_F(SupportScreenTest, WithoutAServerTheFormOpensAfterItsWaitAndOneLineNamesTheService) {
  world_->Service<engine::NetworkSystem>().SetReachable(false);
  // The loop value is both the setting and the number of log lines expected at the end: none with
  // calls off, one with calls on.
  for (int calls : {0, 1}) {
    SCOPED_TRACE(calls);
    testing::ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, calls);
    engine::LogCapture log;
    CustomerSupportController* panel = OpenSupport();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap(*world_, *panel->GetGameObject(), "Box/BtnFeedback"));
    int frames = 0;
    // The limit of 1200 frames is 20 seconds at 60 frames a second and has to stay above the
    // panel's own wait, or the form would be reported as closed too early.
    for (; frames < 1200 && !FormOpen(*panel); ++frames) Step();
    EXPECT_TRUE(FormOpen(*panel));
    if (calls == 0) {
      // The wait is turned into frames at 60 a second, with five frames of slack for rounding and
      // for those spent in the tap. A wait of 10 seconds would need at least 595 frames.
      EXPECT_GE(frames, static_cast<int>(panel->maxWaitSeconds * 60) - 5) << "opened only after the wait";
    } else {
      EXPECT_LT(frames, 60) << "the failure ends the wait";
    }
    int named = 0;
    // Each match adds 1, so a message logged twice fails as surely as a missing one.
    for (const auto& line : log.Lines())
      named += line.message.find("Support service unreachable") != std::string::npos;
    EXPECT_EQ(named, calls);
    WaitOverlayGone();
    // Closes the form so that the next round starts from Home without it.
    EXPECT_TRUE(Tap(*world_, *Form(*panel)->GetGameObject(), "Box/BtnClose"));
  }
}

TEST_F(SupportScreenTest, OfflineTheFirstSongOfHomePlays) {
  world_->Service<engine::NetworkSystem>().SetReachable(false);
  testing::ConfigOverride<int> api(GameConfig::IS_CALL_API_REQUEST, 1);
  Open(SceneController::SCENE_HOME);
  Step(3);
  EXPECT_EQ(Active(), SceneController::SCENE_HOME);
  PlayFirstFreePlaySong();
  // A negative result means the scene wasn't reached within the limit.
  ASSERT_GE(StepUntilScene(SceneController::SCENE_GAME, 120), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  // Playing alone isn't enough: the music's clock must have moved past 0 as well. Steps of 1/30
  // second give the song up to 20 seconds of game time to start.
  for (int i = 0; i < 600 && !(game->isPlaying() && game->musicController->GetCurrentTimePlay() > 0); ++i)
    Step(1, 1.0 / 30);
  EXPECT_TRUE(game->isPlaying());
  EXPECT_GT(game->musicController->GetCurrentTimePlay(), 0);
}

}  // namespace
}  // namespace tapline

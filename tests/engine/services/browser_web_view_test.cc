/*
 * Drives a web view backed by a real browser on a virtual display, checking how a page talks to
 * the game and how the game limits the page. The fixture installs the browser service, creates one
 * view and writes its load, scheme and hide events into a list. The browser works in its own time,
 * so tests wait by running frames until the expected event or script answer is there.
 */
#include "engine/services/browser_web_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/services/services_fixture.h"
#include "tests/support/browser_display.h"

namespace engine {
namespace {

// A game page: its script reports through the bridge both by navigating and by a picture's request.
constexpr const char* kBridgePage = R"(<html><head><title>Pond Hop</title></head><body>
<img src="quarvel://tap?from=picture">
<script>setTimeout(function() { window.location.href = 'quarvel://tap?score=3'; }, 50);</script>
</body></html>)";

class BrowserWebViewTest : public testing::ServicesTest {
 protected:
  void SetUp() override {
    // Skipping leaves SetUp at this point, so no view exists; TearDown still runs, which is why it
    // checks the view first.
    if (!testing::OpenBrowserOnVirtualDisplay()) GTEST_SKIP() << "no virtual X server for the browser";
    // Installed before Create, so that the view comes from the browser service.
    Services::SetWebViews(std::make_shared<BrowserWebViewService>());
    view_ = Services::WebViews().Create();
    WebView& view = *view_.Get();
    // The events are static, shared by all web views, and AddFor ties each listener to this view.
    WebView::LoadStarted().AddFor(view, [this] { events_.push_back("started"); });
    WebView::LoadFinished().AddFor(
        view, [this](std::optional<std::string> error) { events_.push_back(error ? "failed" : "finished"); });
    WebView::SchemeMatched().AddFor(view, [this](std::string url) { events_.push_back(url); });
    WebView::Hidden().AddFor(view, [this] { events_.push_back("hidden"); });
  }
  void TearDown() override {
    if (view_) view_->Destroy();
  }
  bool Saw(const std::string& event) const {
    return std::find(events_.begin(), events_.end(), event) != events_.end();
  }
  // Frames at real time, as the game runs them, until `done` or ten seconds.
  bool StepUntil(const std::function<bool()>& done) {
    // 1000 rounds of 10 ms make the ten seconds. Frames alone would rush by without giving the
    // browser time to work. The condition is tested before the first frame, so something already
    // true costs no wait.
    for (int i = 0; i < 1000 && !done(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  // Gives three outcomes: an empty optional if no answer came in time, a failed result if the
  // script was refused or threw, and otherwise its value as text.
  std::optional<Result<std::string>> Run(const std::string& script) {
    std::optional<Result<std::string>> answer;
    view_->EvaluateJavaScript(script, [&answer](Result<std::string> result) { answer = std::move(result); });
    StepUntil([&] { return answer.has_value(); });
    return answer;
  }

  Ref<WebView> view_;
  std::vector<std::string> events_;
};

TEST_F(BrowserWebViewTest, APageCallsTheGameThroughItsSchemeAndStaysLoaded) {
  // Registered in capitals while the page uses lower case: schemes match without regard to case.
  view_->AddUrlScheme("QUARVEL");
  view_->SetJavaScriptEnabled(true);
  view_->SetShowWhenLoaded(true);
  view_->SetFullScreenFrame();
  view_->LoadHtml(kBridgePage);
  // Waits for both events, since the page navigates from a 50 ms timer and that may fall before or
  // after the end of the load.
  ASSERT_TRUE(StepUntil([&] { return Saw("finished") && Saw("quarvel://tap?score=3"); }))
      << ::testing::PrintToString(events_);
  EXPECT_TRUE(Saw("quarvel://tap?from=picture")) << "a request of the scheme reaches the game too";
  EXPECT_FALSE(Saw("failed"));
  EXPECT_TRUE(view_->IsVisible());
  EXPECT_FLOAT_EQ(view_->Progress(), 1);

  // The bridge's navigation went to the game, not the page: the page is still the game's.
  const std::optional<Result<std::string>> title = Run("document.title");
  // Tells the two ways of failing apart in the message, as an unanswered script has no error text
  // to read.
  ASSERT_TRUE(title && title->Ok()) << (title ? title->ErrorMessage() : "no answer");
  EXPECT_EQ(title->Value(), "Pond Hop");
  const std::optional<Result<std::string>> broken = Run("no_such_function()");
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->Ok()) << "a failing script answers its error";

  view_->Hide();
  // Hiding is reported through an event in a later frame, so it is waited for.
  EXPECT_TRUE(StepUntil([&] { return Saw("hidden"); }));
}

TEST_F(BrowserWebViewTest, TheFilterAndSwitchedOffScriptsHoldInTheBrowser) {
  // The filter lets one address through, so the load below is refused before a "started" event.
  // The list stays empty, which also leaves it clean for the second half.
  view_->SetNavigationFilter([](std::string_view url) { return url == "about:blank"; });
  view_->LoadUrl("https://pages.tapline.example/");
  Step(3);
  EXPECT_TRUE(events_.empty()) << "a refused address is not loaded";

  // Scripts off: the page's own bridge call never runs, and the game's script is refused.
  view_->AddUrlScheme("quarvel");
  // JavaScript is not enabled in this test. The scheme is registered all the same, so a script
  // that did run would show up in the list.
  view_->LoadHtml("<html><body><script>window.location.href = 'quarvel://tap';</script></body></html>");
  ASSERT_TRUE(StepUntil([&] { return Saw("finished"); })) << ::testing::PrintToString(events_);
  // More frames after the load, because a late bridge call could otherwise arrive after the check.
  Step(20);
  EXPECT_FALSE(Saw("quarvel://tap"));
  // The refusal is an answer with an error, not silence, so the caller isn't left waiting.
  const std::optional<Result<std::string>> refused = Run("1 + 1");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Ok());
}

}  // namespace
}  // namespace engine

#include "engine/services/web_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/desktop_web_view.h"
#include "engine/services/fake_web_view.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class ServicesWebViewTest : public testing::ServicesTest {
 protected:
  // Static handlers outlive the test's locals: they go with the test.
  void TearDown() override {
    for (const auto& remove : removers_) remove();
  }
  template <class... A>
  void AddAnyView(WebViewEvent<A...>& event, typename WebViewEvent<A...>::Handler handler) {
    const int id = event.Add(std::move(handler));
    removers_.push_back([&event, id] { event.Remove(id); });
  }

  // Records one view's events as words, the way a game component subscribes to its own view.
  void Watch(WebView& view, std::vector<std::string>& into) {
    WebView::Shown().AddFor(view, [&into] { into.push_back("shown"); });
    WebView::Hidden().AddFor(view, [&into] { into.push_back("hidden"); });
    WebView::LoadStarted().AddFor(view, [&into] { into.push_back("started"); });
    WebView::LoadFinished().AddFor(view, [&into](std::optional<std::string> error) {
      into.push_back(error ? "failed:" + *error : "finished");
    });
    WebView::SchemeMatched().AddFor(view, [&into](std::string url) { into.push_back("scheme:" + url); });
  }

  FakeWebViewService kit_;
  std::vector<std::function<void()>> removers_;
};

TEST_F(ServicesWebViewTest, EventsOfOneViewReachOnlyItsOwnHandlers) {
  Ref<FakeWebView> a = RefCast<FakeWebView>(kit_.Create());
  Ref<FakeWebView> b = RefCast<FakeWebView>(kit_.Create());
  ASSERT_TRUE(a && b);
  std::vector<std::string> seenA, seenB, seenAny;
  Watch(*a, seenA);
  Watch(*b, seenB);
  AddAnyView(WebView::LoadFinished(), [&](WebView& view, std::optional<std::string>) {
    seenAny.push_back(&view == a.Get() ? "a" : "b");
  });

  a->AddUrlScheme("tapline");
  a->SetShowWhenLoaded(true);
  a->LoadUrl("https://tapline.example/news");
  EXPECT_TRUE(a->IsLoading());
  a->DriveProgress(0.4f);
  EXPECT_FLOAT_EQ(a->Progress(), 0.4f);
  a->FinishLoading();
  EXPECT_FALSE(a->IsLoading());
  EXPECT_TRUE(a->IsVisible()) << "shown when the load finished";
  a->LoadUrl("TAPLINE://close?reason=done");
  b->LoadHtml("<p>terms</p>");
  b->FinishLoading("offline");
  EXPECT_FALSE(b->IsVisible()) << "a failed load is not shown";
  EXPECT_TRUE(seenA.empty() && seenB.empty()) << "events come at the next frame";
  Step();
  EXPECT_EQ(seenA,
            (std::vector<std::string>{"started", "finished", "shown", "scheme:TAPLINE://close?reason=done"}));
  EXPECT_EQ(seenB, (std::vector<std::string>{"started", "failed:offline"}));
  EXPECT_EQ(seenAny, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a->LoadedUrls(), (std::vector<std::string>{"https://tapline.example/news"}))
      << "a matched scheme is not navigated to";
}

TEST_F(ServicesWebViewTest, ADestroyedViewReadsNullAndItsPendingEventsAreDropped) {
  Ref<FakeWebView> view = RefCast<FakeWebView>(kit_.Create());
  std::vector<std::string> seen;
  Watch(*view, seen);
  int anyView = 0;
  AddAnyView(WebView::Shown(), [&](WebView&) { ++anyView; });
  view->Show();
  view->Destroy();
  EXPECT_FALSE(view);
  EXPECT_EQ(kit_.Count(), 0u);
  Step();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(anyView, 0);
}

TEST_F(ServicesWebViewTest, ScriptsAnswerAtTheNextFrameOrFailWhenSwitchedOff) {
  Ref<FakeWebView> view = RefCast<FakeWebView>(kit_.Create());
  std::vector<std::string> answers;
  auto record = [&](Result<std::string> r) { answers.push_back(r ? "ok:" + r.Value() : "error"); };
  view->EvaluateJavaScript("document.title", record);
  view->SetJavaScriptEnabled(true);
  view->SetScriptAnswer(std::string("Tapline"));
  view->EvaluateJavaScript("document.title", record);
  EXPECT_TRUE(answers.empty());
  Step();
  EXPECT_EQ(answers, (std::vector<std::string>{"error", "ok:Tapline"}));
  EXPECT_EQ(view->Scripts().size(), 1u);
  view->ClearCache();
  EXPECT_EQ(view->CacheClears(), 1);
  view->SetFullScreenFrame();
  EXPECT_EQ(view->Frame(),
            (ScreenRect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}));
}

class ServicesDesktopWebViewTest : public ServicesWebViewTest {
 protected:
  ServicesDesktopWebViewTest() {
    auto opener = std::make_shared<UrlOpener>([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.at(1));
      return OkStatus();
    });
    opener->AllowHost("tapline.example");
    Services::SetUrls(opener);
  }

  DesktopWebViewService desktop_;
  std::vector<std::string> opened_;
};

TEST_F(ServicesDesktopWebViewTest, HttpsPagesOpenInTheBrowserWhenShown) {
  Ref<WebView> view = desktop_.Create();
  std::vector<std::string> seen;
  Watch(*view, seen);
  view->LoadUrl("https://tapline.example/privacy");
  EXPECT_TRUE(opened_.empty()) << "a hidden view opens nothing";
  view->Show();
  view->Hide();
  view->Show();
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://tapline.example/privacy"})) << "one tab per load";
  view->LoadUrl("https://elsewhere.example/");
  view->LoadUrl("about:blank");
  Step();
  EXPECT_EQ(opened_.size(), 1u);
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], "started");
  EXPECT_EQ(seen[1], "finished");
  EXPECT_EQ(seen[6].rfind("failed:", 0), 0u) << "an off-list host fails the load";
  EXPECT_EQ(seen[8], "finished") << "about:blank loads as an empty page";
}

TEST_F(ServicesDesktopWebViewTest, HtmlTextAndScriptsAreRefusedClearly) {
  Ref<WebView> view = desktop_.Create();
  std::vector<std::string> seen;
  Watch(*view, seen);
  view->SetShowWhenLoaded(true);
  view->SetJavaScriptEnabled(true);
  view->LoadHtml("<script>alert(1)</script>");
  std::optional<std::string> scriptError;
  view->EvaluateJavaScript("1 + 1", [&](Result<std::string> r) { scriptError = r ? "" : r.ErrorMessage(); });
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"started", "failed:the desktop web view cannot show HTML text"}));
  EXPECT_FALSE(view->IsVisible());
  EXPECT_TRUE(opened_.empty());
  ASSERT_TRUE(scriptError);
  EXPECT_NE(scriptError->find("not available"), std::string::npos);
}

}  // namespace
}  // namespace engine

#include "engine/services/url_opener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/review_question.h"
#include "engine/services/store_review.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class ServicesUrlOpenerTest : public testing::ServicesTest {
 protected:
  ServicesUrlOpenerTest() {
    opener_ = std::make_shared<UrlOpener>([this](const std::vector<std::string>& argv) {
      launches_.push_back(argv);
      return OkStatus();
    });
    opener_->AllowHost("tapline.example");
    opener_->AllowHost("Support.Tapline.Example");
    Services::SetUrls(opener_);
  }

  std::shared_ptr<UrlOpener> opener_;
  std::vector<std::vector<std::string>> launches_;
};

TEST_F(ServicesUrlOpenerTest, RefusesEverythingButHttpsToAllowedHosts) {
  const char* refused[] = {
      "http://tapline.example/",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "ftp://tapline.example/",
      "data:text/html,hi",
      "//tapline.example/",
      "https://elsewhere.example/",
      "https://www.tapline.example/",  // subdomains are not implied
      "https://tapline.example.elsewhere.example/",
      "https://tapline.example@elsewhere.example/",
      "https://tapline.example:8443/",
      "https://tapline.example\\@elsewhere.example/",
      "https://tapline.example/a b",
      "https://tapline.example/\n",
      "https://tapline.example/`id`",
      "https:///path",
      "https://[::1]/",
      "https://t\xc3\xa4pline.example/",
      "market://search?q=tapline",
      "-https://tapline.example/",
  };
  for (const char* url : refused) {
    EXPECT_FALSE(opener_->Open(url)) << url;
  }
  EXPECT_TRUE(launches_.empty());
  EXPECT_FALSE(opener_->Open("https://tapline.example/" + std::string(UrlOpener::kMaxUrlLength, 'a')));
}

TEST_F(ServicesUrlOpenerTest, AnAllowedUrlIsOneArgumentOfXdgOpen) {
  const std::string url = "https://tapline.example/news?id=1;rm%20-rf&x='$(reboot)'#top";
  ASSERT_TRUE(opener_->Open(url));
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_EQ(launches_[0], (std::vector<std::string>{"xdg-open", url}));

  EXPECT_TRUE(opener_->Open("HTTPS://SUPPORT.tapline.example:443/faq"));
  EXPECT_EQ(launches_[1][1], "https://SUPPORT.tapline.example:443/faq") << "hosts compare ignoring case";
}

// A port other than 443 goes with its host on the list: a local game server, say, is allowed on its own
// port and nowhere else, and its port allows no other host.
TEST_F(ServicesUrlOpenerTest, AnotherPortOpensOnlyWhereTheListNamesItWithItsHost) {
  opener_->AllowHost("127.0.0.1:8443");
  opener_->AllowHost("Games.Tapline.Example:443");
  const struct {
    const char* url;
    bool opened;
  } cases[] = {
      {"https://127.0.0.1:8443/files/game.html", true},
      {"https://127.0.0.1/files/game.html", false},  // the entry allows 8443 alone
      {"https://127.0.0.1:443/", false},
      {"https://127.0.0.1:9443/", false},
      {"https://127.0.0.1:84430/", false},
      {"https://127.0.0.1:/", false},
      {"https://127.0.0.1:8443x/", false},
      {"https://tapline.example:8443/", false},  // the port belongs to its host
      {"https://127.0.0.1:8443@elsewhere.example/", false},
      {"https://games.tapline.example/play", true},  // ":443" is the plain host
      {"https://games.tapline.example:443/play", true},
  };
  for (const auto& c : cases) EXPECT_EQ(static_cast<bool>(opener_->Check(c.url)), c.opened) << c.url;
  ASSERT_TRUE(opener_->Open("https://127.0.0.1:8443/files/game.html"));
  EXPECT_EQ(launches_.back(),
            (std::vector<std::string>{"xdg-open", "https://127.0.0.1:8443/files/game.html"}));
}

TEST_F(ServicesUrlOpenerTest, StoreLinksBecomeTheStoresHttpsPage) {
  ASSERT_TRUE(opener_->Open("market://details?id=com.tapline.game"));
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_EQ(launches_[0][1],
            "https://" + std::string(UrlOpener::kStoreHost) + "/store/apps/details?id=com.tapline.game");
  opener_->SetAllowedHosts({"tapline.example"});
  EXPECT_FALSE(opener_->Open("market://details?id=com.tapline.game"))
      << "the store host is on the list like any";
}

TEST_F(ServicesUrlOpenerTest, RefusalsAreLoggedWithoutPathOrQuery) {
  LogCapture log;
  EXPECT_FALSE(opener_->Open("https://elsewhere.example/reset/SECRET-TOKEN?session=SECRET-SESSION"));
  EXPECT_FALSE(opener_->Open("javascript:fetch('SECRET-SCRIPT')"));
  EXPECT_TRUE(log.Contains("elsewhere.example", LogLevel::kWarning));
  for (const LogCapture::Line& line : log.Lines())
    EXPECT_EQ(line.message.find("SECRET"), std::string::npos) << line.message;
}

TEST_F(ServicesUrlOpenerTest, AFailingLaunchIsReported) {
  opener_->SetSpawner([](const std::vector<std::string>&) -> Status { return Error{"no browser"}; });
  const Status opened = opener_->Open("https://tapline.example/");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.ErrorMessage(), "no browser");
}

TEST_F(ServicesUrlOpenerTest, DesktopStoreReviewOpensTheStorePageOnlyOnAYesAndTheFakeCounts) {
  DesktopStoreReview review;
  review.RequestReview();
  EXPECT_TRUE(launches_.empty()) << "nothing opens unasked";
  ReviewAnswer answer;
  SetReviewQuestion([&](ReviewAnswer given) { answer = std::move(given); });
  review.RequestReview();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(launches_.empty()) << "asked, not yet answered";
  answer(false);
  EXPECT_TRUE(launches_.empty());
  review.RequestReview();
  answer(true);
  SetReviewQuestion(nullptr);
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_EQ(launches_[0][1], "https://" + std::string(UrlOpener::kStoreHost) +
                                 "/store/apps/details?id=" + Application::Identifier());

  FakeStoreReview fake;
  fake.RequestReview();
  fake.RequestReview();
  EXPECT_EQ(fake.Requests(), 2);
  EXPECT_EQ(launches_.size(), 1u);
}

}  // namespace
}  // namespace engine

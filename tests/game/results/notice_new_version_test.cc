/*
 * Checks the notice that holds up the next play when the next song's week is on a configured list.
 * Two plain tests pin the list matching and the message text; the popup tests go through
 * PassNewVersionNotice or the controller and follow the callback that lets play go on. Config
 * values come from ConfigOverride objects, and addresses the popup opens are collected in a vector
 * by a substitute opener.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/results/notice_new_version_controller.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr const char* kNewGame = "https://store.tapline.example/store/apps/details?id=example.tapline.next";

Song WeekSong(std::string weekId) {
  Song song;
  song.id = "amber_road";
  song.songName = "Amber Road";
  song.singer = "Rook Vale";
  song.weekId = std::move(weekId);
  return song;
}

TEST(NewVersionWeeks, TheListIsSplitAtCommasAndMatchedExactly) {
  // Entries are not trimmed: "week1, week2" holds "week1" and " week2", so week2 is not found in
  // it. Case counts too, and the gap in "week1,,week3" is an empty entry that a song without a
  // week matches.
  const struct {
    const char* list;
    const char* week;
    bool has;
  } cases[] = {
      {"", "", true},  // an empty list is one empty entry
      {"", "week1", false},
      {"week1,week2", "week2", true},
      {"week1,week2", "Week2", false},
      {"week1, week2", "week1", true},
      {"week1, week2", "week2", false},
      {"week1,,week3", "", true},
  };
  for (const auto& c : cases) {
    ConfigOverride<std::string> list(GameConfig::WEEK_ID_HAS_NEW_VERSION, c.list);
    EXPECT_EQ(NoticeNewVersionController::HasNewVersionOfSong(WeekSong(c.week)), c.has)
        << "'" << c.list << "' / '" << c.week << "'";
  }
}

TEST(NewVersionWeeks, TheMessageColoursEverySongAndSingerPlaceholder) {
  // {week_name} is filled with the singer, not with the week "w" that the song carries. Both
  // placeholders stand twice in the pattern, so replacing just the first of each would fail; a
  // pattern without placeholders comes through unchanged.
  const struct {
    const char* pattern;
    const char* message;
  } cases[] = {
      {"{song_name} and {song_name} by {week_name}/{week_name}",
       "<color=#FF8000>Amber Road</color> and <color=#FF8000>Amber Road</color> by "
       "<color=#FF8000>Rook Vale</color>/<color=#FF8000>Rook Vale</color>"},
      {"A newer game is out.", "A newer game is out."},
  };
  for (const auto& c : cases) {
    ConfigOverride<std::string> pattern(GameConfig::NEW_VERSION_GAME_DIALOG_MESSAGE, c.pattern);
    EXPECT_EQ(NoticeNewVersionController::Message(WeekSong("w")), c.message);
  }
}

// The popup as the player meets it before a next play: Yes opens the newer game and leaves it up, No goes on.
class NoticeNewVersionTest : public PopupTest {
 protected:
  NoticeNewVersionTest() {
    engine::Services::SetUrls(
        std::make_shared<engine::UrlOpener>([this](const std::vector<std::string>& argv) {
          // The address is taken to be the last argument; whatever comes before it is ignored.
          opened_.push_back(argv.back());
          return engine::OkStatus();
        }));
    notice_ = engine::GameObject::Create("notice")->AddComponent<NoticeNewVersionController>();
  }
  // The opener's callback captures this fixture, so the services must let go of it before the
  // fixture is gone.
  ~NoticeNewVersionTest() override { engine::Services::Reset(); }

  CommonPopup& Popup() { return *CommonPopup::ins(); }
  bool Shown() { return Popup().container && Popup().container->ActiveInHierarchy(); }

  // As a member this is in place before the constructor body adds the controller. It lists week2
  // and week3, which leaves week1 as the unlisted case.
  ConfigOverride<std::string> weeks_{GameConfig::WEEK_ID_HAS_NEW_VERSION, "week2,week3"};
  NoticeNewVersionController* notice_ = nullptr;
  std::vector<std::string> opened_;
  int continued_ = 0;
};

TEST_F(NoticeNewVersionTest, YesOpensTheNewerGameAndStaysUpNoGoesOn) {
  ConfigOverride<std::string> url(GameConfig::NEW_VERSION_GAME_URL, kNewGame);
  const Song song = WeekSong("week3");
  // The callback has to run inside the call, as no frame is stepped before the check.
  PassNewVersionNotice(nullptr, [this] { ++continued_; });
  EXPECT_EQ(continued_, 1) << "no next song: on at once";
  PassNewVersionNotice(&song, [this] { ++continued_; });
  EXPECT_EQ(continued_, 1) << "a song of a listed week waits for the player";
  Step();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Popup().titleText->Text(), "New Version");
  EXPECT_EQ(Popup().button1Text->Text(), "Yes");
  EXPECT_EQ(Popup().button2Text->Text(), "No");

  for (int press = 1; press <= 2; ++press) {
    ASSERT_TRUE(engine::testing::Tap(*world_, Popup().button1->GetGameObject()));
    // Yes can be pressed again: after press 2 the vector holds the address twice, while the
    // callback count stays at 1.
    EXPECT_EQ(opened_, std::vector<std::string>(static_cast<size_t>(press), kNewGame));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(continued_, 1);
  }
  // No closes the popup and runs the callback that has been waiting since the week3 song, taking
  // the count from 1 to 2.
  ASSERT_TRUE(engine::testing::Tap(*world_, Popup().button2->GetGameObject()));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(continued_, 2);

  // A song of another week goes on without a popup.
  const Song other = WeekSong("week1");
  PassNewVersionNotice(&other, [this] { ++continued_; });
  EXPECT_EQ(continued_, 3);
  EXPECT_FALSE(Shown());
}

// The popup at 9:16 and 16:9: the orange song and singer names and both buttons drawn.
TEST_F(NoticeNewVersionTest, ThePopupShowsOrangeNamesAndBothButtons) {
  const Song song = WeekSong("week2");
  for (const auto& [width, height, name] : std::vector<std::tuple<int, int, std::string>>{
           {720, 1280, "portrait_9x16"}, {1280, 720, "landscape_16x9"}}) {
    SCOPED_TRACE(name);
    engine::Screen::SetResolution(width, height);
    notice_->CheckAndShowNewGameVersionPopup(&song, kNewGame, nullptr);
    Step();
    // The layout is forced between two steps so that the text and buttons are placed for the new
    // resolution before the frame is captured.
    engine::Canvas::ForceUpdateCanvases();
    Step();
    const engine::Image frame = engine::testing::CaptureFrame(*world_, "new_version_popup", name);
    // The message colour #FF8000 is red 255, green 128, blue 0, well inside these limits. The
    // margins also take in blended glyph edges, while white text fails on blue.
    const int orange = engine::testing::PixelsIn(
        frame, *engine::RectTransform::Of(*Popup().messageText->GetGameObject()),
        [](const uint8_t* p) { return p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 80; });
    EXPECT_GT(orange, 20) << "the names in orange";
    for (engine::Button* button : {Popup().button1.Get(), Popup().button2.Get()})
      EXPECT_TRUE(engine::testing::VisibleScreenRect(*button->GetGameObject()).has_value());
  }
}

}  // namespace
}  // namespace tapline::testing

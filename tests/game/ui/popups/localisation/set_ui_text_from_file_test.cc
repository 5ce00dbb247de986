/*
 * Checks how a text file is cut into pages, alternatives and lines, and how those lines appear on
 * a musical beat. The fixture builds one text object, steps a frame to start it, and then moves
 * time to a given beat while the tests read the shown text. Clicks, a stopped time scale, an empty
 * file and missing settings are covered as well. After its last page the component removes its own
 * object, so the fixture holds Refs that can tell that it is gone.
 */
#include "game/ui/popups/localisation/set_ui_text_from_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Seconds in one beat at the default tempo of 103 beats a minute, about 0.583.
constexpr double kBeat = 60.0 / 103.0;

class PagedTextTest : public engine::testing::WorldTest {
 protected:
  // The time scale is global, so a test that stops time must not leave it stopped for the next
  // one.
  ~PagedTextTest() override { engine::Time::SetTimeScale(1); }

  // A paged text on its own object, started.
  SetUITextFromFile* Paged(const std::string& text) {
    // The component gets a bare pointer to this asset, so the fixture owns it and keeps it alive
    // while lines are shown.
    file_ = std::make_unique<engine::TextAsset>("pages", std::vector<uint8_t>(text.begin(), text.end()));
    object_ = engine::CreateUiObject("Credits");
    paged_ = object_->AddComponent<SetUITextFromFile>();
    paged_->uiText = object_->AddComponent<engine::UiText>();
    paged_->textFile = file_.get();
    // The fields are set before this step because the first frame starts the component, which then
    // shows its first line.
    Step();
    return paged_.Get();
  }
  std::string Shown() const { return paged_ ? paged_->uiText->Text() : "(gone)"; }
  // Rounds to the nearest whole frame: 2.9 beats are 1.689 s, or 101 frames.
  void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
  // Steps to `beats` beats after the start (the first line shows in the start frame).
  void ToBeat(double beats) { Seconds(beats * kBeat - elapsed_), elapsed_ = beats * kBeat; }

  std::unique_ptr<engine::TextAsset> file_;
  engine::Ref<engine::GameObject> object_;
  engine::Ref<SetUITextFromFile> paged_;
  // The time reached by ToBeat, in seconds since the start. ToBeat steps the difference, so beats
  // must be asked for in rising order.
  double elapsed_ = 0;
};

TEST_F(PagedTextTest, LinesFollowTheDefaultBeatsInCapitalsAndTheCounterRunsAcrossPages) {
  std::string first, second;
  for (int i = 1; i <= 10; ++i) first += (i > 1 ? "--" : "") + std::string("l") + std::to_string(i);
  second = "m1--m2--m3--m4";
  // A line break before the dashes ends a page, while bare dashes end a line. This gives a page of
  // ten lines and one of four.
  Paged(first + "\n--" + second);
  EXPECT_EQ(Shown(), "\nL1");
  ToBeat(2.9);
  EXPECT_EQ(Shown(), "\nL1") << "the first line stays 3 beats (1.748 s)";
  ToBeat(3.1);
  EXPECT_EQ(Shown(), "\nL1\nL2");
  ToBeat(4.1);
  EXPECT_EQ(Shown(), "\nL1\nL2\nL3") << "the second 1 beat";
  ToBeat(5.9);
  EXPECT_EQ(Shown(), "\nL1\nL2\nL3") << "the third 2 beats";
  // Lines 11 to 14 are the second page's; line 13 (m3) shows after 16 beats and stays 3 again.
  ToBeat(16.1);
  EXPECT_EQ(Shown(), "\nM1\nM2\nM3");
  ToBeat(18.9);
  EXPECT_EQ(Shown(), "\nM1\nM2\nM3");
  ToBeat(19.1);
  EXPECT_EQ(Shown(), "\nM1\nM2\nM3\nM4");
  ToBeat(19.9);
  EXPECT_TRUE(object_) << "m4 stays 1 beat";
  ToBeat(20.1);
  EXPECT_FALSE(object_) << "after the last page the object is gone";
}

TEST_F(PagedTextTest, PagesAreCutFirstThenOneAlternativeIsDrawnThenItsLines) {
  // The last page break has nothing after it and still yields an empty page.
  EXPECT_EQ(SetUITextFromFile::CutPages("a--b++c\n--d\n--"), (std::vector<std::string>{"a--b++c", "d", ""}));
  std::set<std::vector<std::string>> drawn;
  // Many seeds are tried so that both alternatives turn up. Seeding again with the same number
  // must repeat the draw.
  for (uint32_t seed = 0; seed < 32; ++seed) {
    engine::Random::InitState(seed);
    const std::vector<std::string> lines = SetUITextFromFile::CutLines("one--two++three");
    engine::Random::InitState(seed);
    EXPECT_EQ(SetUITextFromFile::CutLines("one--two++three"), lines) << "the seed decides";
    drawn.insert(lines);
  }
  EXPECT_EQ(drawn, (std::set<std::vector<std::string>>{{"one", "two"}, {"three"}}));
  EXPECT_EQ(SetUITextFromFile::CutLines("x\ny--z"), (std::vector<std::string>{"x\ny", "z"}))
      << "other line breaks stay inside a line";
}

TEST_F(PagedTextTest, AClickSkipsToTheNextPageEvenAtTimeScaleZeroAndGoesPastTheLast) {
  Paged("a--b\n--c--d");
  engine::Time::SetTimeScale(0);
  Seconds(10);
  EXPECT_EQ(Shown(), "\nA") << "no new line while time stands";
  paged_->OnClick();
  Step();
  EXPECT_EQ(Shown(), "\nC") << "the next page from its first line";
  paged_->OnClick();
  // The click is acted on in the next frame, so the text is unchanged until Step.
  EXPECT_EQ(Shown(), "\nC") << "nothing more is shown";
  Step();
  EXPECT_FALSE(object_) << "a click on the last page removes the object";
}

TEST_F(PagedTextTest, AnEmptyTextShowsOneLineBreakForThreeBeats) {
  Paged("");
  // An empty file still makes one page with one empty line, and that line gets the usual leading
  // line break and the first beat count.
  EXPECT_EQ(Shown(), "\n");
  ToBeat(2.9);
  EXPECT_TRUE(object_);
  ToBeat(3.1);
  EXPECT_FALSE(object_);
}

TEST_F(PagedTextTest, NoBeatsOrNoTempoFallBackToTheDefaultsWithAnError) {
  for (bool noBeats : {true, false}) {
    engine::LogCapture log;
    file_ = std::make_unique<engine::TextAsset>("pages", std::vector<uint8_t>{'a', '-', '-', 'b'});
    object_ = engine::CreateUiObject("Credits");
    paged_ = object_->AddComponent<SetUITextFromFile>();
    paged_->uiText = object_->AddComponent<engine::UiText>();
    paged_->textFile = file_.get();
    // Spoils one setting at a time, before the first step, so that each fallback is seen alone.
    // The error must name the object.
    if (noBeats)
      paged_->textDisplayBeat.clear();
    else
      paged_->bpm = 0;
    Step();
    EXPECT_TRUE(log.Contains("'Credits'", engine::LogLevel::kError)) << noBeats;
    EXPECT_EQ(paged_->textDisplayBeat.size(), 12u);
    EXPECT_FLOAT_EQ(paged_->bpm, 103);
    Seconds(3.1 * kBeat);
    EXPECT_EQ(Shown(), "\nA\nB") << noBeats;
    // Removes the object before the next round replaces the asset it points to.
    engine::Destroy(object_.Get());
    Step();
  }
}

}  // namespace
}  // namespace tapline

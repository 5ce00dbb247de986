// The single-play filters (judgement counts, score, accuracy, top percent): which plays pass, which
// running plays are lost, their lines and descriptions in English and in another language, and their
// asset form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/data/data_assets.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/filters/match_record_holder.h"
#include "game/achievements/filters/progress/judgement_count_filters.h"
#include "game/achievements/filters/progress/progress_filter_types.h"
#include "game/achievements/filters/progress/score_filters.h"
#include "game/achievements/filters/progress/top_percent_filters.h"
#include "game/achievements/game_activities.h"
#include "game/core/settings_store.h"
#include "game/core/text_translation.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Builds a filter and a play from one table row, then checks the verdict on the finished play, the
// verdict on the running play and the three texts the filter writes. MakeFilter and MakePlay turn
// the same Judged value into a matching pair, and ExpectRow compares that pair with the row's
// expectations. The texts pass through the global TextTranslation::translate, so the fixtures put
// it in a known state first and restore it afterwards. Later tests cover contexts without a play,
// the preset without a miss limit, loading from JSON and the French table.
enum class Judged { Perfect, Good, Cool, Miss, Score, Accuracy, TopPercent, MaxTopPercent };
// A kind outside the three named ones, as an asset may hold it. The rows below expect it to pass
// like EQUALS, yet not to be lost on overshoot: with target 5, a count of 6 fails but is not
// broken, while a true EQUALS is broken at 101 against 100.
constexpr int kStoredSeven = 7;
constexpr int kLess = static_cast<int>(ComparisonKind::LESS_THAN);
constexpr int kMore = static_cast<int>(ComparisonKind::MORE_THAN);
constexpr int kEquals = static_cast<int>(ComparisonKind::EQUALS);

// The member pointer gives the compiler both the filter type F and the field type V, so one helper
// serves whole-number counts and the fractional accuracy. The casts narrow the row's double to the
// field's own type and let a kind of 7 through unchecked.
template <class F, class V>
std::unique_ptr<BaseAchievementFilter> Compared(V F::*target, double value, int kind) {
  auto filter = std::make_unique<F>();
  filter.get()->*target = static_cast<V>(value);
  filter->compareModes = static_cast<ComparisonKind>(kind);
  return filter;
}

// `kind` has no effect on the two top-percent filters, and `target` none on MaxTopPercent, so rows
// for those carry placeholder values. A new Judged value needs a case here and in MakePlay;
// without one here, the function falls through to the null return and ExpectRow would dereference
// it.
std::unique_ptr<BaseAchievementFilter> MakeFilter(Judged judged, double target, int kind) {
  switch (judged) {
    case Judged::Perfect:
      return Compared(&PerfectFilter::perfect, target, kind);
    case Judged::Good:
      return Compared(&GoodFilter::good, target, kind);
    case Judged::Cool:
      return Compared(&CoolFilter::cool, target, kind);
    case Judged::Miss:
      return Compared(&MissFilter::totalMiss, target, kind);
    case Judged::Score:
      return Compared(&ScoreFilter::score, target, kind);
    case Judged::Accuracy:
      return Compared(&AccuracyFilter::accuracy, target, kind);
    // The rating is a strict upper bound on the play's rank: the rows pass 9 against 10 and fail
    // 10 against 10. It is a float, so 10.5 lets rank 10 through, and NaN survives the cast and
    // lets no play pass, since ordered comparisons with NaN are false.
    case Judged::TopPercent: {
      auto filter = std::make_unique<TopPercentFilter>();
      filter->rating = static_cast<float>(target);
      return filter;
    }
    case Judged::MaxTopPercent:
      return std::make_unique<MaxTopPercentFilter>();
  }
  return nullptr;
}

// Sets just the figure being judged and leaves the others at the recorder's defaults, so a filter
// that looked at the wrong figure would show up in the rows. The two-player recorder is handed
// back through the base pointer, which means the filters have to tell the two apart from the
// object itself.
std::shared_ptr<MatchRecorder> MakePlay(Judged judged, double value, bool twoPlayer) {
  std::shared_ptr<MatchRecorder> play =
      twoPlayer ? std::make_shared<TwoPlayerMatchRecorder>() : std::make_shared<MatchRecorder>();
  // Cuts off the fraction, which is harmless because the one row group with fractional values,
  // accuracy, takes `value` directly instead.
  const int count = static_cast<int>(value);
  switch (judged) {
    case Judged::Perfect:
      play->perfectCount = count;
      break;
    case Judged::Good:
      play->goodCount = count;
      break;
    case Judged::Cool:
      play->coolCount = count;
      break;
    case Judged::Miss:
      play->missCount = count;
      break;
    case Judged::Score:
      play->score = count;
      break;
    case Judged::Accuracy:
      play->accuracy = static_cast<float>(value);
      break;
    case Judged::TopPercent:
    case Judged::MaxTopPercent:
      play->topPercent = count;
      break;
  }
  return play;
}

std::string Red(const std::string& text) {
  return "<color=#FF0000>" + text + "</color>";
}
std::string Green(const std::string& text) {
  return "<color=#00FF00>" + text + "</color>";
}

// `matches` is the verdict on the finished play and `broken` the verdict on the same figures while
// the play is still running. They are not opposites: a Cool count of 99 against "= 100" neither
// matches nor is lost, because the count can still rise. `running` and `finished` are separate
// too, since accuracy and top percent word or colour those two lines differently.
struct Row {
  const char* what;
  Judged judged;
  int kind;
  double target;
  double value;
  bool twoPlayer;
  bool matches;
  bool broken;
  std::string description;
  std::string running;
  std::string finished;
};

// Works on the base filter type throughout, so a row goes through the same virtual calls whichever
// filter it names. SCOPED_TRACE puts the row's name into a failure message; without it, a failure
// in this shared helper would not say which row it came from.
void ExpectRow(const Row& row) {
  SCOPED_TRACE(row.what);
  std::unique_ptr<BaseAchievementFilter> filter = MakeFilter(row.judged, row.target, row.kind);
  // A cast to a reference throws when the filter does not implement IProgressFilter, so the test
  // fails here rather than going on with a null pointer.
  const auto& progress = dynamic_cast<const IProgressFilter&>(*filter);
  const std::shared_ptr<MatchRecorder> play = MakePlay(row.judged, row.value, row.twoPlayer);
  const AchievementContext context(play);

  EXPECT_EQ(filter->IsMatch(&context), row.matches);
  EXPECT_EQ(progress.IsBroken(*play), row.broken);
  EXPECT_EQ(filter->Description(), row.description);
  EXPECT_EQ(progress.GetProgressText(*play), row.running);
  EXPECT_EQ(progress.GetContextProgressText(&context), row.finished);
  // Current and target stay 0 even in rows where the filter matches: how far a play has come is
  // told through the text lines, not through these numbers.
  EXPECT_EQ(filter->Progress().Current(), 0);
  EXPECT_EQ(filter->Progress().Target(), 0);
  EXPECT_FALSE(filter->IsAvatarAchievementFilter());

  // Only a finished play's context is judged, even when another payload holds the same play.
  EXPECT_FALSE(filter->IsMatch(nullptr));
  const MatchRecordHolder running(play);
  EXPECT_FALSE(filter->IsMatch(&running));
  // The activity and its payload are temporaries that live until the end of the full expression,
  // so the raw pointer is still valid while IsMatch runs. Splitting this line would need a
  // variable to hold the payload.
  EXPECT_FALSE(filter->IsMatch(ChallengePlayActivity(play).CreatePayload().get()));
  EXPECT_FALSE(filter->IsMatch(ActionEventActivity(engine::Ref<ActionEvent>()).CreatePayload().get()));
}

// Descriptions colour just the comparison sign, and in red whatever the outcome, since they are
// written without a play. Red() and Green() above wrap a whole progress line instead, where the
// colour does carry the verdict.
const std::string kLessRed = "<color=#FF0000><</color>";
const std::string kMoreRed = "<color=#FF0000>></color>";
const std::string kEqualsRed = "<color=#FF0000>=</color>";

// Each test sets the achievements' translation it reads with and leaves it as it found it; unset, the
// texts stay English.
class ProgressFilters : public engine::testing::WorldTest {
 protected:
  // Clearing the translation here does not lose the old one: member initialisers run before the
  // constructor body, so saved_ has already copied it.
  ProgressFilters() { TextTranslation::translate = nullptr; }
  ~ProgressFilters() override { TextTranslation::translate = saved_; }

 private:
  std::function<std::string(const std::string&)> saved_ = TextTranslation::translate;
};

// A stand-in language that marks every text it was asked for.
class StubLanguage : public ProgressFilters {
 protected:
  // Runs after the base constructor, which has saved the earlier translation and cleared it, so
  // the stub is what remains in place for the test. The base destructor then puts the saved one
  // back, and no clean-up is needed here.
  StubLanguage() {
    TextTranslation::translate = [](const std::string& english) { return "«" + english + "»"; };
  }
};

TEST_F(ProgressFilters, EachJudgesAFinishedPlayAndWritesItsLines) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Whether a running play is lost depends on the kind, because counts and score are taken to rise
  // only. LESS_THAN is lost once the target is reached: 5 misses against "< 3", or 0 against "<
  // 0". EQUALS is lost past the target, as 101 against 100, but not at 99. MORE_THAN is not lost,
  // since 100 against "> 100" may still become 101. Accuracy can move both ways, so even 100
  // against "< 90" stays open. For misses, a target below 1 is described as "No miss", while the
  // progress line still shows the real sign and number, as in "Miss > -2: 0".
  const Row rows[] = {
      {"defaults can never pass", Judged::Perfect, kLess, 0, 0, false, false, true,
       "Perfect " + kLessRed + " 0", Red("Perfect < 0: 0"), Red("Perfect < 0: 0")},
      {"more than needs strictly above", Judged::Perfect, kMore, 100, 100, false, false, false,
       "Perfect " + kMoreRed + " 100", Red("Perfect > 100: 100"), Red("Perfect > 100: 100")},
      {"one above", Judged::Good, kMore, 100, 101, false, true, false, "Good " + kMoreRed + " 100",
       Green("Good > 100: 101"), Green("Good > 100: 101")},
      {"equal overshot is lost", Judged::Cool, kEquals, 100, 101, false, false, true,
       "Cool " + kEqualsRed + " 100", Red("Cool = 100: 101"), Red("Cool = 100: 101")},
      {"equal not yet reached", Judged::Cool, kEquals, 100, 99, false, false, false,
       "Cool " + kEqualsRed + " 100", Red("Cool = 100: 99"), Red("Cool = 100: 99")},
      {"stored 7 tests as equal", Judged::Good, kStoredSeven, 5, 5, false, true, false,
       "Good " + kEqualsRed + " 5", Green("Good = 5: 5"), Green("Good = 5: 5")},
      {"stored 7 is never lost", Judged::Good, kStoredSeven, 5, 6, false, false, false,
       "Good " + kEqualsRed + " 5", Red("Good = 5: 6"), Red("Good = 5: 6")},
      {"no miss kept", Judged::Miss, kEquals, 0, 0, false, true, false, "No miss", Green("Miss = 0: 0"),
       Green("Miss = 0: 0")},
      {"no miss lost at the first", Judged::Miss, kEquals, 0, 1, false, false, true, "No miss",
       Red("Miss = 0: 1"), Red("Miss = 0: 1")},
      {"too many misses", Judged::Miss, kLess, 3, 5, false, false, true, "Miss " + kLessRed + " 3",
       Red("Miss < 3: 5"), Red("Miss < 3: 5")},
      {"a target below 1 reads no miss whatever the kind", Judged::Miss, kMore, -2, 0, false, true, false,
       "No miss", Green("Miss > -2: 0"), Green("Miss > -2: 0")},
      {"a target of 1 is told", Judged::Miss, kLess, 1, 0, false, true, false, "Miss " + kLessRed + " 1",
       Green("Miss < 1: 0"), Green("Miss < 1: 0")},
      {"default score needs a negative score", Judged::Score, kLess, 0, -5, false, true, false,
       "Score " + kLessRed + " 0", Green("Score < 0: -5"), Green("Score < 0: -5")},
      {"default score at 0 is lost", Judged::Score, kLess, 0, 0, false, false, true,
       "Score " + kLessRed + " 0", Red("Score < 0: 0"), Red("Score < 0: 0")},
      {"score at the bar", Judged::Score, kMore, 900, 900, false, false, false, "Score " + kMoreRed + " 900",
       Red("Score > 900: 900"), Red("Score > 900: 900")},
      {"score above the bar, two players alike", Judged::Score, kMore, 900, 901, true, true, false,
       "Score " + kMoreRed + " 900", Green("Score > 900: 901"), Green("Score > 900: 901")},
      {"exact score overshot", Judged::Score, kEquals, 1000, 1001, false, false, true,
       "Score " + kEqualsRed + " 1000", Red("Score = 1000: 1001"), Red("Score = 1000: 1001")},
      {"score stored 7", Judged::Score, kStoredSeven, 1000, 1001, false, false, false,
       "Score " + kEqualsRed + " 1000", Red("Score = 1000: 1001"), Red("Score = 1000: 1001")},
      {"exact accuracy", Judged::Accuracy, kEquals, 95.5, 95.5, false, true, false,
       "Accuracy " + kEqualsRed + " 95.5", Green("Accuracy = 95.5%: 95.5%"), Green("Accuracy = 95.5: 95.5")},
      {"accuracy just off", Judged::Accuracy, kEquals, 95.5, 95.49, false, false, false,
       "Accuracy " + kEqualsRed + " 95.5", Red("Accuracy = 95.5%: 95.49%"), Red("Accuracy = 95.5: 95.49")},
      {"accuracy is never lost while running", Judged::Accuracy, kLess, 90, 100, false, false, false,
       "Accuracy " + kLessRed + " 90", Red("Accuracy < 90%: 100%"), Red("Accuracy < 90: 100")},
      {"accuracy above", Judged::Accuracy, kMore, 90, 93.5, false, true, false,
       "Accuracy " + kMoreRed + " 90", Green("Accuracy > 90%: 93.5%"), Green("Accuracy > 90: 93.5")},
      {"accuracy at the bar", Judged::Accuracy, kMore, 90, 90, false, false, false,
       "Accuracy " + kMoreRed + " 90", Red("Accuracy > 90%: 90%"), Red("Accuracy > 90: 90")},
      {"default accuracy needs below 0", Judged::Accuracy, kLess, 0, 0, false, false, false,
       "Accuracy " + kLessRed + " 0", Red("Accuracy < 0%: 0%"), Red("Accuracy < 0: 0")},
      {"below the rating", Judged::TopPercent, kEquals, 10, 9, false, true, false,
       "Get into 10% of top players", Red("10% of top players"), Green("10% of top players")},
      {"at the rating", Judged::TopPercent, kEquals, 10, 10, false, false, false,
       "Get into 10% of top players", Red("10% of top players"), Red("10% of top players")},
      {"a fractional rating", Judged::TopPercent, kEquals, 10.5, 10, false, true, false,
       "Get into 10.5% of top players", Red("10.5% of top players"), Green("10.5% of top players")},
      {"the default rating", Judged::TopPercent, kEquals, 0, 1, false, false, false,
       "Get into 0% of top players", Red("0% of top players"), Red("0% of top players")},
      {"a rating of 1 fails the best play", Judged::TopPercent, kEquals, 1, 1, false, false, false,
       "Get into 1% of top players", Red("1% of top players"), Red("1% of top players")},
      {"above 99 passes the worst", Judged::TopPercent, kEquals, 100, 99, false, true, false,
       "Get into 100% of top players", Red("100% of top players"), Green("100% of top players")},
      {"never filled passes a positive rating", Judged::TopPercent, kEquals, 5, 0, false, true, false,
       "Get into 5% of top players", Red("5% of top players"), Green("5% of top players")},
      {"two players never rank", Judged::TopPercent, kEquals, 10, 1, true, false, false,
       "Get into 10% of top players", Red("10% of top players"), Red("10% of top players")},
      {"a rating that is no number", Judged::TopPercent, kEquals, nan, 1, false, false, false,
       "Get into NaN% of top players", Red("NaN% of top players"), Red("NaN% of top players")},
      {"the best play", Judged::MaxTopPercent, kEquals, 0, 1, false, true, false,
       "Get into 1% of top players", Red("1% of top players"), Green("1% of top players")},
      {"second best", Judged::MaxTopPercent, kEquals, 0, 2, false, false, false, "Get into 1% of top players",
       Red("1% of top players"), Red("1% of top players")},
      {"never filled", Judged::MaxTopPercent, kEquals, 0, 0, false, true, false, "Get into 1% of top players",
       Red("1% of top players"), Green("1% of top players")},
      {"two players at the top", Judged::MaxTopPercent, kEquals, 0, 1, true, false, false,
       "Get into 1% of top players", Red("1% of top players"), Red("1% of top players")},
  };
  // The top-percent rows expect a red running line even when the finished one is green, as with
  // rank 9 against a rating of 10. A rank of 0, one that was not filled in, counts as better than
  // 1 and so passes both top-percent filters, whereas a two-player play fails them even at rank 1.
  for (const Row& row : rows) ExpectRow(row);
}

TEST_F(StubLanguage, OnlyLabelsAndSentencesAreTranslatedAndTheTopPercentFinishedLineStaysEnglish) {
  // The marks show what went through the translation. For counts, score and accuracy that is the
  // label alone, so the sign and the numbers stand outside the marks; for top percent it is the
  // whole sentence. TopPercent's finished line carries no marks, while MaxTopPercent's does, so
  // the two must not be folded into one shared text.
  const Row rows[] = {
      {"perfect", Judged::Perfect, kMore, 100, 101, false, true, false, "«Perfect» " + kMoreRed + " 100",
       Green("«Perfect» > 100: 101"), Green("«Perfect» > 100: 101")},
      {"good", Judged::Good, kLess, 3, 5, false, false, true, "«Good» " + kLessRed + " 3",
       Red("«Good» < 3: 5"), Red("«Good» < 3: 5")},
      {"cool", Judged::Cool, kEquals, 2, 2, false, true, false, "«Cool» " + kEqualsRed + " 2",
       Green("«Cool» = 2: 2"), Green("«Cool» = 2: 2")},
      {"no miss", Judged::Miss, kEquals, 0, 0, false, true, false, "«No miss»", Green("«Miss» = 0: 0"),
       Green("«Miss» = 0: 0")},
      {"miss", Judged::Miss, kLess, 4, 1, false, true, false, "«Miss» " + kLessRed + " 4",
       Green("«Miss» < 4: 1"), Green("«Miss» < 4: 1")},
      {"score", Judged::Score, kMore, 900, 950, false, true, false, "«Score» " + kMoreRed + " 900",
       Green("«Score» > 900: 950"), Green("«Score» > 900: 950")},
      {"accuracy", Judged::Accuracy, kMore, 90, 92.5, false, true, false, "«Accuracy» " + kMoreRed + " 90",
       Green("«Accuracy» > 90%: 92.5%"), Green("«Accuracy» > 90: 92.5")},
      {"top percent", Judged::TopPercent, kEquals, 10, 9, false, true, false, "«Get into 10% of top players»",
       Red("«10% of top players»"), Green("10% of top players")},
      {"best top percent", Judged::MaxTopPercent, kEquals, 0, 1, false, true, false,
       "«Get into 1% of top players»", Red("«1% of top players»"), Green("«1% of top players»")},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST_F(ProgressFilters, AFinishedLineWithoutAPlayIsRed) {
  // Only `running` is compared in this test, so the empty description and finished texts and the
  // three flags are fillers. ExpectRow is not usable here, because it builds a play for its
  // context.
  const Row rows[] = {
      {"count", Judged::Miss, kLess, 3, 0, false, false, false, "", Red("Miss < 3: 0"), ""},
      {"top percent", Judged::TopPercent, kEquals, 50, 0, false, false, false, "", Red("50% of top players"),
       ""},
      {"best top percent", Judged::MaxTopPercent, kEquals, 0, 0, false, false, false, "",
       Red("1% of top players"), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<BaseAchievementFilter> filter = MakeFilter(row.judged, row.target, row.kind);
    const auto& progress = dynamic_cast<const IProgressFilter&>(*filter);
    // A context that holds no play must read the same as having no context. The figure is then
    // shown as 0 and the line stays red even where 0 would meet the target: "Miss < 3: 0" is green
    // for a real play without misses.
    const AchievementContext empty(nullptr);
    EXPECT_EQ(progress.GetContextProgressText(nullptr), row.running);
    EXPECT_EQ(progress.GetContextProgressText(&empty), row.running);
    EXPECT_FALSE(filter->IsMatch(&empty));
  }
}

TEST_F(ProgressFilters, TheUnlimitedMissPresetPassesEveryPlayAndIsNewEachTime) {
  // Changes one preset and drops it. If the factory handed out a shared object, the preset fetched
  // next would have a bound of 0 and the checks below would fail.
  MissFilter::UnlimitMissFilter()->totalMiss = 0;
  const std::unique_ptr<MissFilter> preset = MissFilter::UnlimitMissFilter();
  const auto play = std::make_shared<MatchRecorder>();
  // 2147483646, the largest count strictly below the preset's bound of 2147483647, so this tests
  // the very edge of its less-than comparison.
  play->missCount = std::numeric_limits<int>::max() - 1;
  const AchievementContext context(play);
  EXPECT_TRUE(preset->IsMatch(&context));
  EXPECT_FALSE(preset->IsBroken(*play));
  EXPECT_EQ(preset->Description(), "Miss " + kLessRed + " 2147483647");
}

TEST_F(ProgressFilters, AssetFilesNameEveryFieldAndKeepAStoredKind) {
  // Has to come before the first FromJson call, which builds the filters from the names in
  // "$type".
  RegisterProgressFilterTypes();
  // The description serves as proof that both the target and the kind were read. The kind may be
  // written as a number (1 shows as <, 2 as >) or by name, as "EQUALS" is. CoolFilter leaves it
  // out and gets the default, less than. A negative score target of -40 is kept as it is.
  const struct {
    const char* json;
    std::string description;
  } cases[] = {
      {R"({"$type": "PerfectFilter", "perfect": 100, "compareModes": 2})", "Perfect " + kMoreRed + " 100"},
      {R"({"$type": "GoodFilter", "good": 12, "compareModes": "EQUALS"})", "Good " + kEqualsRed + " 12"},
      {R"({"$type": "CoolFilter", "cool": 4})", "Cool " + kLessRed + " 4"},
      {R"({"$type": "MissFilter", "totalMiss": 3, "compareModes": 7})", "Miss " + kEqualsRed + " 3"},
      {R"({"$type": "ScoreFilter", "score": -40, "compareModes": 1})", "Score " + kLessRed + " -40"},
      {R"({"$type": "AccuracyFilter", "accuracy": 87.25, "compareModes": 2})",
       "Accuracy " + kMoreRed + " 87.25"},
      {R"({"$type": "TopPercentFilter", "rating": 2.5})", "Get into 2.5% of top players"},
      {R"({"$type": "MaxTopPercentFilter"})", "Get into 1% of top players"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto loaded = engine::DataAssets::FromJson(nlohmann::json::parse(c.json));
    ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
    // The filter stays owned by `loaded`, so this pointer is good only within the current round of
    // the loop.
    const auto* filter = dynamic_cast<const BaseAchievementFilter*>(loaded.Value().get());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->Description(), c.description);
  }
  // The description cannot tell a stored 7 from EQUALS, as both show "=". Writing the filter out
  // again does: a loader that turned 7 into EQUALS would pass the cases above and fail here.
  const auto stored =
      engine::DataAssets::FromJson(nlohmann::json::parse(R"({"$type": "MissFilter", "compareModes": 7})"));
  ASSERT_TRUE(stored.Ok());
  const auto written = engine::DataAssets::ToJson(*stored.Value());
  ASSERT_TRUE(written.Ok());
  EXPECT_EQ(written.Value().at("compareModes"), 7) << "a kind outside the three is kept as stored";
}

// The game's own table, as the start-up hands it to the achievements.
TEST_F(ProgressFilters, InTheGameTheLabelsAndSentencesComeFromTheTranslationTable) {
  // The fixture has just cleared the translation, so this call must come after its constructor for
  // the French texts below to appear. The fixture's destructor puts the earlier translation back.
  RegisterGameContent();
  SettingsStore::SetCurrentLanguage(3);
  // Stops the test if index 3 is no longer French, for instance after the language list is
  // reordered, instead of letting each text below fail without a clear cause.
  ASSERT_EQ(SettingsStore::CurrentLanguageCode(), "fr");
  const auto play = std::make_shared<MatchRecorder>();
  play->topPercent = 4;
  const AchievementContext context(play);

  // A target of 0 selects the "No miss" sentence, which has its own entry in the table, rather
  // than the "Miss" label followed by a sign and a number.
  EXPECT_EQ(MakeFilter(Judged::Miss, 0, kEquals)->Description(), "Aucun raté");
  EXPECT_EQ(MakeFilter(Judged::Accuracy, 90, kMore)->Description(), "Précision " + kMoreRed + " 90");
  const std::unique_ptr<BaseAchievementFilter> top = MakeFilter(Judged::TopPercent, 10, kEquals);
  EXPECT_EQ(top->Description(), "Entre dans les 10 % des meilleurs joueurs");
  const auto& lines = dynamic_cast<const IProgressFilter&>(*top);
  // Rank 4 is within the rating of 10, yet the running line is red, and it is in French. The
  // finished line for the same play is green and stays in English, even with the full table
  // loaded.
  EXPECT_EQ(lines.GetProgressText(*play), Red("10 % des meilleurs joueurs"));
  EXPECT_EQ(lines.GetContextProgressText(&context), Green("10% of top players"));
}

}  // namespace
}  // namespace tapline

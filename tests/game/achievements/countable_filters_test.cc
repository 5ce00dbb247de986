// The counting filters: what they count, where, when they match, their errors, placeholders and icon.
#include "game/achievements/filters/counting/countable_filters.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/i_avatar_filter.h"
#include "game/achievements/i_keyword_filter.h"
#include "game/storage/achievement_storage.h"
#include "game/storage/storage_registry.h"
#include "tests/game/achievements/challenge_test_data.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// A target whose answer the test sets before each ask; it counts its asks.
class AnswerProbe : public BaseAchievementFilter {
 public:
  std::string Description() const override { return "probe"; }
  // Counts the ask before answering, so a refusal raises asks too. A test can then tell a target
  // that answered false from one that was passed over, which the filter's own result can't show.
  bool IsMatch(const IActivityPayload* payload) override {
    ++asks;
    lastPayload = payload;
    return answer;
  }
  FilterProgress Progress() const override { return FilterProgress::Empty(); }

  // Starts as true, so a test that just needs a matching target adds a probe and leaves it alone.
  bool answer = true;
  int asks = 0;
  // Borrowed and compared by address alone; it stays null until the first ask.
  const IActivityPayload* lastPayload = nullptr;
};

// A target that lends a picture and fills one placeholder.
class PictureProbe : public AnswerProbe, public IAvatarFilter, public IKeywordFilter {
 public:
  // The placeholder must not be empty and the value must not contain it, or the loop in
  // ReplaceKeywords would keep finding a match and not end.
  explicit PictureProbe(engine::Sprite* picture, std::string placeholder = "~none~", std::string value = "")
      : picture(picture), placeholder_(std::move(placeholder)), value_(std::move(value)) {}
  engine::Sprite* Icon() const override { return picture; }
  std::string ReplaceKeywords(const std::string& text) const override {
    std::string replaced = text;
    // Each search starts again from the front of the text, so repeated placeholders are all
    // filled. A different placeholder inside the value is left in the text for a later target.
    for (size_t at = replaced.find(placeholder_); at != std::string::npos; at = replaced.find(placeholder_))
      replaced.replace(at, placeholder_.size(), value_);
    return replaced;
  }

  // Borrowed: the test that creates the sprite keeps it alive. Null suits the keyword test, which
  // doesn't ask for a picture.
  engine::Sprite* picture;

 private:
  std::string placeholder_;
  std::string value_;
};

// Builds the filters for the tests below. They hold plain pointers and never delete them, because
// the objects are made through owned_.
class CountingFilters : public engine::testing::WorldTest {
 protected:
  template <class T, class... Args>
  T* Make(Args&&... args) {
    return owned_.Make<T>(std::forward<Args>(args)...);
  }

  // Returns a filter with no targets, already bound to achievement "a1". Two stored filters from
  // here therefore work on one stored count unless a test changes the id. The casts give both
  // branches of the conditional one type; the two filter pointer types don't convert to each
  // other.
  BaseCountableFilter* Counter(bool stored, ComparisonKind kind, int count) {
    BaseCountableFilter* filter = stored
                                      ? static_cast<BaseCountableFilter*>(Make<NoneVolatineCountableFilter>())
                                      : static_cast<BaseCountableFilter*>(Make<VolatineCountableFilter>());
    filter->compareModes = kind;
    filter->count = count;
    filter->SetAchievementId("a1");
    return filter;
  }

  // Reads the preference directly instead of asking the filter, so it shows what was really
  // written. A key that was never written reads as 0, the same as a stored 0.
  static int StoredCount(const std::string& id) {
    return engine::PlayerPrefs::GetInt(AchievementStorage::CounterKey(id), 0);
  }

  // One payload object for the whole test, so its address can be compared with what the probes
  // received.
  const AchievementContext context_{std::make_shared<MatchRecorder>()};
  ChallengeData owned_;
};

// Runs one table over both kinds of filter, which must give the same answers and differ only in
// where the count is kept.
TEST_F(CountingFilters, CountTheAsksWhereEveryTargetMatchesAndCompareTheCount) {
  // Each target's answers, one letter per ask: T or F, or '-' where it must not be asked because an
  // earlier target failed.
  struct Run {
    const char* what;
    ComparisonKind kind;
    int count;
    // One string per target, in the order they are added; position n is that target's answer on
    // ask n. Each string must be as long as results.
    std::vector<std::string> targets;
    // The filter's expected answer per ask, T or F. Its length also sets how many asks the run
    // makes.
    std::string results;
    // The count at the end of the run. It grows by one on each ask where all targets match,
    // whether or not the comparison then holds.
    int counted;
  };
  // The count goes up before it is compared, so the first value compared is 1; that is why "equal
  // to 0" and "less than 1" fail at once. For "TFT" and "T-T" with equal to 2: ask 0 counts to 1
  // and fails, ask 1 stops at the first target and leaves 1, ask 2 reaches 2 and matches.
  const Run runs[] = {
      {"equal to 0 never holds", ComparisonKind::EQUALS, 0, {"TT"}, "FF", 2},
      {"more than 0 holds on every counted ask", ComparisonKind::MORE_THAN, 0, {"TT"}, "TT", 2},
      {"less than 1 never holds", ComparisonKind::LESS_THAN, 1, {"T"}, "F", 1},
      {"less than 3 holds twice", ComparisonKind::LESS_THAN, 3, {"TTT"}, "TTF", 3},
      {"more than 2 from the third", ComparisonKind::MORE_THAN, 2, {"TTTT"}, "FFTT", 4},
      {"equal only on reaching it, then counted past it", ComparisonKind::EQUALS, 1, {"TTT"}, "TFF", 3},
      {"a failed first target stops the ask uncounted", ComparisonKind::EQUALS, 2, {"TFT", "T-T"}, "FFT", 2},
      {"a failed later target counts nothing", ComparisonKind::EQUALS, 1, {"TT", "FT"}, "FT", 1},
      {"a stored kind outside the three is equal", static_cast<ComparisonKind>(7), 2, {"TTT"}, "FTF", 3},
      {"no targets never count", ComparisonKind::MORE_THAN, 0, {}, "FF", 0},
  };
  for (const bool stored : {false, true}) {
    for (const Run& run : runs) {
      SCOPED_TRACE(std::string(run.what) + (stored ? " (stored)" : " (in memory)"));
      // All runs use the id "a1", so a stored count would carry over. The first row leaves 2, and
      // without this the next stored run would start counting at 3.
      engine::PlayerPrefs::DeleteAll();
      BaseCountableFilter* counter = Counter(stored, run.kind, run.count);
      std::vector<AnswerProbe*> probes;
      for (size_t i = 0; i < run.targets.size(); ++i) {
        probes.push_back(Make<AnswerProbe>());
        counter->targets.emplace_back(probes.back());
      }
      for (size_t ask = 0; ask < run.results.size(); ++ask) {
        // A probe's asks add up over the whole run, so the number before this ask is needed to see
        // whether this one reached it.
        std::vector<int> asksBefore;
        for (size_t i = 0; i < probes.size(); ++i) {
          asksBefore.push_back(probes[i]->asks);
          // A '-' sets the answer to false as well. The filter's result would look the same if the
          // target were asked by mistake, which is why the asks are compared below.
          probes[i]->answer = run.targets[i][ask] == 'T';
        }
        EXPECT_EQ(counter->IsMatch(&context_), run.results[ask] == 'T') << "ask " << ask;
        for (size_t i = 0; i < probes.size(); ++i) {
          const bool asked = run.targets[i][ask] != '-';
          EXPECT_EQ(probes[i]->asks - asksBefore[i], asked ? 1 : 0) << "target " << i << ", ask " << ask;
          // Skipped for a target that wasn't asked: its pointer is still null or left from an
          // earlier ask.
          if (asked) {
            EXPECT_EQ(probes[i]->lastPayload, &context_) << "the same payload is handed on";
          }
        }
      }
      // An F in results can mean "not counted" or "counted but the comparison failed". The final
      // count tells the two apart.
      EXPECT_EQ(counter->Progress().Current(), run.counted);
      EXPECT_EQ(counter->Progress().Target(), run.count);
      // The in-memory filter has the same id, yet must leave that id's preference unwritten.
      EXPECT_EQ(StoredCount("a1"), stored ? run.counted : 0);
    }
  }
}

TEST_F(CountingFilters, TwoStoredFiltersOfOneAchievementShareItsCountAndOneMemoryFilterHasOneCount) {
  BaseCountableFilter* first = Counter(true, ComparisonKind::EQUALS, 2);
  BaseCountableFilter* second = Counter(true, ComparisonKind::EQUALS, 2);
  first->targets.emplace_back(Make<AnswerProbe>());
  second->targets.emplace_back(Make<AnswerProbe>());
  // The first filter raises the stored count for "a1" to 1, which isn't 2. The second filter has
  // not been asked yet, but it continues from that 1, reaches 2 and matches.
  EXPECT_FALSE(first->IsMatch(&context_));
  EXPECT_TRUE(second->IsMatch(&context_)) << "the second adds to the first's count";
  // The first filter was asked once and still reports 2, so progress comes from storage and not
  // from a number kept in the object.
  EXPECT_EQ(first->Progress().Current(), 2);
  EXPECT_EQ(StoredCount("a1"), 2);
  // A new id switches the filter to another stored count; nothing is carried over from "a1".
  second->SetAchievementId("a2");
  EXPECT_EQ(second->Progress().Current(), 0) << "counts belong to the achievement";

  // Here the count lives in the object, so changing the id between the asks doesn't reset it: 1
  // after the first ask, 2 after the second.
  BaseCountableFilter* shared = Counter(false, ComparisonKind::EQUALS, 2);
  shared->targets.emplace_back(Make<AnswerProbe>());
  EXPECT_FALSE(shared->IsMatch(&context_));
  shared->SetAchievementId("a2");
  EXPECT_TRUE(shared->IsMatch(&context_)) << "one object serving two achievements counts once for both";
  EXPECT_EQ(StoredCount("a2"), 0);
}

TEST_F(CountingFilters, AStoredCountAtTheLargestValueStaysThere) {
  // Written straight to storage, since getting there by asking would take over two billion
  // matches.
  engine::PlayerPrefs::SetInt(AchievementStorage::CounterKey("a1"), 2147483647);
  BaseCountableFilter* counter = Counter(true, ComparisonKind::MORE_THAN, 0);
  counter->targets.emplace_back(Make<AnswerProbe>());
  EXPECT_TRUE(counter->IsMatch(&context_));
  // The ask still matches, because the held value is more than 0. A count that wrapped round to a
  // negative number would fail both this check and the one before it.
  EXPECT_EQ(StoredCount("a1"), 2147483647);
}

TEST_F(CountingFilters, WithoutAnAchievementIdNothingIsAskedOrCounted) {
  // Has no targets, so the exception below can't come from one; the id is checked before the
  // targets are.
  BaseCountableFilter* empty = Counter(true, ComparisonKind::MORE_THAN, 0);
  empty->SetAchievementId("");
  EXPECT_THROW(
      {
        try {
          empty->IsMatch(&context_);
        } catch (const std::logic_error& error) {
          EXPECT_STREQ(error.what(), "Achievement id is not assigned!");
          // Thrown on after the message is checked, because EXPECT_THROW must see the exception
          // leave the block to accept its type.
          throw;
        }
      },
      std::logic_error);

  // A counting filter nested in another holds only an id written into it directly.
  BaseCountableFilter* outer = Counter(true, ComparisonKind::MORE_THAN, 0);
  auto* gate = Make<AnswerProbe>();
  auto* nested = Make<NoneVolatineCountableFilter>();
  nested->compareModes = ComparisonKind::MORE_THAN;
  nested->targets.emplace_back(Make<AnswerProbe>());
  // The gate goes in first: targets are asked in order, so a false gate keeps the nested filter,
  // and its missing id, from being reached.
  outer->targets.emplace_back(gate);
  outer->targets.emplace_back(nested);
  gate->answer = false;
  EXPECT_FALSE(outer->IsMatch(&context_)) << "not reached behind a failed target";
  gate->answer = true;
  EXPECT_THROW(outer->IsMatch(&context_), std::logic_error);
  // The nested filter's exception passes through the outer one before the outer one counts, so a
  // failed ask leaves "a1" at 0.
  EXPECT_EQ(StoredCount("a1"), 0);
  EXPECT_EQ(StoredCount(""), 0);
  // Both filters are stored and now share "a1". On the next ask the nested one counts to 1 and
  // matches (1 is more than 0), then the outer one adds its own and the key holds 2.
  nested->SetAchievementId("a1");
  EXPECT_TRUE(outer->IsMatch(&context_));
  EXPECT_EQ(StoredCount("a1"), 2) << "the nested and the outer filter each counted once";
}

TEST_F(CountingFilters, AMissingTargetNeverMatchesAndACountingFilterHasNoDescription) {
  BaseCountableFilter* counter = Counter(false, ComparisonKind::MORE_THAN, 0);
  auto* kept = Make<AnswerProbe>();
  // A missing target in front of a matching one. If it were skipped, the count would become 1 and
  // "more than 0" would hold; it has to fail the ask and leave the count at 0.
  counter->targets.emplace_back(static_cast<BaseAchievementFilter*>(nullptr));
  counter->targets.emplace_back(kept);
  EXPECT_FALSE(counter->IsMatch(&context_));
  EXPECT_EQ(counter->Progress().Current(), 0);
  EXPECT_THROW(counter->Description(), std::logic_error);
  EXPECT_THROW(Counter(true, ComparisonKind::EQUALS, 0)->Description(), std::logic_error);
}

TEST_F(CountingFilters, TheIconIsThatOfTheFirstAvatarTargetOnly) {
  // Declared before the sprites made from it, so it is destroyed after them.
  engine::Texture2D texture(2, 2);
  const std::unique_ptr<engine::Sprite> songPicture = engine::Sprite::Create(&texture);
  const std::unique_ptr<engine::Sprite> weekPicture = engine::Sprite::Create(&texture);
  auto* plain = Make<AnswerProbe>();
  auto* song = Make<PictureProbe>(songPicture.get());
  auto* week = Make<PictureProbe>(weekPicture.get());
  auto* nestedWithPicture = Make<VolatineCountableFilter>();
  // The nested filter does have a target with a picture, so the null icon expected below isn't for
  // want of one.
  nestedWithPicture->targets.emplace_back(week);

  struct Case {
    const char* what;
    std::vector<BaseAchievementFilter*> targets;
    // Kept apart from icon because a filter can be an avatar filter and still give no picture, as
    // the third case shows.
    bool avatar;
    engine::Sprite* icon;
  };
  const Case cases[] = {
      {"no avatar target", {plain}, false, nullptr},
      {"past a plain target", {plain, song, week}, true, songPicture.get()},
      {"the first avatar target is a counting filter", {plain, nestedWithPicture, song}, true, nullptr},
      {"no targets", {}, false, nullptr},
  };
  // With plain, nestedWithPicture, song, the search passes the plain target and settles on the
  // nested filter. Its null icon is the answer; neither the picture inside it nor the song after
  // it is tried.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BaseCountableFilter* counter = Counter(false, ComparisonKind::EQUALS, 1);
    for (BaseAchievementFilter* target : c.targets) counter->targets.emplace_back(target);
    EXPECT_EQ(counter->IsAvatarAchievementFilter(), c.avatar);
    EXPECT_EQ(counter->Icon(), c.icon);
  }
}

TEST_F(CountingFilters, KeywordTargetsFillTheTextInTurn) {
  BaseCountableFilter* counter = Counter(false, ComparisonKind::EQUALS, 1);
  // The value holds another placeholder on purpose. "Win ~songName~ ~mode~" becomes "Win Glass
  // ~week~ ~mode~", and the week target further on fills the rest.
  auto* song = Make<PictureProbe>(nullptr, "~songName~", "Glass ~week~");
  auto* week = Make<PictureProbe>(nullptr, "~week~", "Week 2");
  counter->targets.emplace_back(song);
  // Not a keyword filter; it stands in the middle to show that such a target is passed over and
  // the text goes on to the next one.
  counter->targets.emplace_back(Make<AnswerProbe>());
  counter->targets.emplace_back(week);
  // Depends on the order of targets: with week before song, "~week~" would appear too late to be
  // filled. No target knows "~mode~", so it stays.
  EXPECT_EQ(counter->ReplaceKeywords("Win ~songName~ ~mode~"), "Win Glass Week 2 ~mode~");
}

TEST_F(CountingFilters, AssetFilesNameTheFieldsAndTheTargets) {
  // Must come before the JSON is loaded, which picks the class by its "$type" name.
  RegisterCountingFilterTypes();
  // The path has to equal the "asset" value in the JSON below. The returned pointer is kept so
  // that the loaded target can be compared by identity.
  auto* target = RegisterResource("achievements/filters/probe_target", std::make_unique<AnswerProbe>());
  const auto loaded = engine::DataAssets::FromJson(nlohmann::json::parse(
      R"({"$type": "NoneVolatineCountableFilter", "count": 3, "compareModes": 2,
          "targets": [{"asset": "achievements/filters/probe_target"}]})"));
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  auto* counter = dynamic_cast<NoneVolatineCountableFilter*>(loaded.Value().get());
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->count, 3);
  EXPECT_EQ(counter->compareModes, ComparisonKind::MORE_THAN);
  // An assertion that ends the test, since the next line indexes the list.
  ASSERT_EQ(counter->GetTargets().size(), 1u);
  EXPECT_EQ(counter->GetTargets()[0].Get(), target);

  const auto memory = engine::DataAssets::FromJson(
      nlohmann::json::parse(R"({"$type": "VolatineCountableFilter", "count": 4, "currentCount": 9})"));
  ASSERT_TRUE(memory.Ok()) << memory.ErrorMessage();
  // A cast to a reference throws on a wrong type, so no null check is needed. It refers into
  // memory, which must stay in scope while fresh is used.
  const auto& fresh = dynamic_cast<const VolatineCountableFilter&>(*memory.Value());
  // The file says 9 and the filter reports 0. No achievement id has been set either, so reading
  // progress from the in-memory filter doesn't need one.
  EXPECT_EQ(fresh.Progress().Current(), 0) << "the count in memory is never read from a file";
  EXPECT_EQ(fresh.Progress().Target(), 4);
}

}  // namespace
}  // namespace tapline::testing

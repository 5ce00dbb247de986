// AND, OR and multiple filters over probe filters: which children are asked, what the trees answer and how
// they describe themselves, report progress and lend placeholders and pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/achievements/filters/combinators/combined_filter.h"
#include "game/achievements/filters/combinators/multiple_filter.h"
#include "game/achievements/filters/combinators/or_filter.h"
#include "game/achievements/filters/weeks/week_filter.h"
#include "tests/game/achievements/achievement_test_world.h"

namespace tapline::testing {
namespace {

// Adds short builders, so a test can write a tree as one nested expression. The nodes are made
// through Make, and the tests don't delete them.
class Combinators : public AchievementWorldTest {
 protected:
  // Keeps the children in the order given, which is the order they are asked, described and
  // reported in.
  CombinedFilter* All(std::initializer_list<BaseAchievementFilter*> children) {
    auto* filter = Make<CombinedFilter>();
    for (BaseAchievementFilter* child : children) filter->filters.emplace_back(child);
    return filter;
  }
  // An OR holds AND groups and not single filters, so a lone child must be wrapped, as in
  // Any({All({a})}).
  OrFilter* Any(std::initializer_list<CombinedFilter*> groups) {
    auto* filter = Make<OrFilter>();
    for (CombinedFilter* group : groups) filter->orCollection.emplace_back(group);
    return filter;
  }
  // Stores the mode without checking it, which lets a test pass a value outside the enum.
  MultipleFilter* Multiple(FilterConditionMode mode, std::initializer_list<BaseAchievementFilter*> targets) {
    auto* filter = Make<MultipleFilter>();
    filter->ConditionMode = mode;
    for (BaseAchievementFilter* target : targets) filter->targets.emplace_back(target);
    return filter;
  }

  // One record shared by the payloads in a test; the probes answer from their own settings and not
  // from it.
  std::shared_ptr<MatchRecorder> play_ = std::make_shared<MatchRecorder>();
};

TEST_F(Combinators, TreesStopAskingOnceTheirAnswerIsKnown) {
  struct Case {
    const char* tree;
    std::vector<bool> answers;
    bool matches;
    // Expected asks per probe. In "or" with false, true, false, the first group fails on p0, then
    // p1 passes and p2 fails the second group, so all three are asked. In "nested" with true,
    // false, true, p1 fails its group and p2 still wins the inner OR.
    std::vector<int> asked;
  };
  // Trees over probes p0.. in order: AND(p0, p1, p2); OR(AND(p0), AND(p1, p2)); AND(p0, OR(AND(p1),
  // AND(p2))); MultipleFilter AND(p0, p1, p2) and OR(p0, p1, p2).
  const Case cases[] = {
      {"and", {true, true, true}, true, {1, 1, 1}},
      {"and", {false, true, true}, false, {1, 0, 0}},
      {"and", {true, false, true}, false, {1, 1, 0}},
      {"or", {true, false, false}, true, {1, 0, 0}},
      {"or", {false, true, true}, true, {1, 1, 1}},
      {"or", {false, true, false}, false, {1, 1, 1}},
      {"or", {false, false, true}, false, {1, 1, 0}},
      {"nested", {true, false, true}, true, {1, 1, 1}},
      {"nested", {false, true, true}, false, {1, 0, 0}},
      {"multiple-and", {true, false, true}, false, {1, 1, 0}},
      {"multiple-or", {false, true, true}, true, {1, 1, 0}},
      {"multiple-or", {false, false, false}, false, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<ProbeFilter*> p;
    // New probes for each case, so their ask counts start from 0.
    for (bool answer : c.answers) p.push_back(Make<ProbeFilter>(answer));
    // Made a std::string so that the comparisons below compare text; == on two character pointers
    // would compare addresses.
    const std::string tree = c.tree;
    // Each tree name in the table needs a line here: root is used below without a null check.
    BaseAchievementFilter* root = nullptr;
    if (tree == "and") root = All({p[0], p[1], p[2]});
    if (tree == "or") root = Any({All({p[0]}), All({p[1], p[2]})});
    if (tree == "nested") root = All({p[0], Any({All({p[1]}), All({p[2]})})});
    if (tree == "multiple-and") root = Multiple(FilterConditionMode::AND, {p[0], p[1], p[2]});
    if (tree == "multiple-or") root = Multiple(FilterConditionMode::OR, {p[0], p[1], p[2]});
    // Set on the root before the ask, so the check on the children's ids would notice a root that
    // hands its own id down.
    root->SetAchievementId("tree");
    // Held in a local because the tree and the probes get a plain pointer, which has to stay valid
    // until the comparisons below are done.
    const std::shared_ptr<IActivityPayload> payload = FinishedSongActivity(play_).CreatePayload();
    EXPECT_EQ(root->IsMatch(payload.get()), c.matches) << c.tree;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i]->asked, c.asked[i]) << c.tree << " child " << i;
      if (p[i]->asked) {
        EXPECT_EQ(p[i]->lastPayload, payload.get()) << "the same payload is handed on";
      }
      EXPECT_EQ(p[i]->AchievementId(), "") << "no id is written into children";
    }
  }
}

TEST_F(Combinators, EmptyAndUnknownTreesHaveFixedAnswers) {
  const std::shared_ptr<IActivityPayload> payload = FinishedSongActivity(play_).CreatePayload();
  CombinedFilter* emptyAll = All({});
  EXPECT_TRUE(emptyAll->IsMatch(payload.get()));
  // With no children there is nothing to look into the payload, so even a null one is accepted.
  EXPECT_TRUE(emptyAll->IsMatch(nullptr));
  EXPECT_FALSE(emptyAll->IsBroken(*play_));
  EXPECT_EQ(emptyAll->Description(), "");
  EXPECT_EQ(emptyAll->GetProgressText(*play_), "");
  EXPECT_EQ(emptyAll->GetContextProgressText(nullptr), "");
  OrFilter* emptyAny = Any({});
  EXPECT_FALSE(emptyAny->IsMatch(payload.get()));
  // An OR is broken when no group can still hold, and with no groups that is so from the start.
  // The empty AND above is the opposite: no child has broken it.
  EXPECT_TRUE(emptyAny->IsBroken(*play_));
  EXPECT_EQ(emptyAny->Description(), "");
  // The value 2 is outside the two named modes. It is included to fix the answer for a mode the
  // filter doesn't know.
  for (FilterConditionMode mode :
       {FilterConditionMode::AND, FilterConditionMode::OR, static_cast<FilterConditionMode>(2)}) {
    MultipleFilter* none = Multiple(mode, {});
    // Unlike an empty CombinedFilter, a multiple filter without targets fails, even in AND mode.
    EXPECT_FALSE(none->IsMatch(payload.get()));
    ProbeFilter* yes = Make<ProbeFilter>(true);
    // With a single matching target, AND and OR both match, while the unknown mode refuses it.
    EXPECT_EQ(Multiple(mode, {yes})->IsMatch(payload.get()), mode != static_cast<FilterConditionMode>(2));
  }
  // The list type is spelled out because the pointers have different types, and a bare braced list
  // would give the loop nothing to deduce one from.
  for (BaseAchievementFilter* filter : std::initializer_list<BaseAchievementFilter*>{
           emptyAll, emptyAny, Multiple(FilterConditionMode::AND, {Make<ProbeFilter>(true)})}) {
    const FilterProgress progress = filter->Progress();
    EXPECT_EQ(progress.Current() + progress.Target(), 0) << "a combinator adds nothing to the sum";
  }
}

TEST_F(Combinators, DescriptionsJoinChildrenWithoutBrackets) {
  ProbeFilter* a = Make<ProbeFilter>(true, "A");
  ProbeFilter* b = Make<ProbeFilter>(true, "B");
  ProbeFilter* c = Make<ProbeFilter>(true, "C");
  // The multiple filter's own description is empty, but its separators stay: "A", " & ", nothing,
  // " & ", "C" gives two spaces in the middle.
  EXPECT_EQ(All({a, Multiple(FilterConditionMode::AND, {b}), c})->Description(), "A &  & C");
  EXPECT_EQ(Any({All({a, b}), All({c})})->Description(), "A & B\nC");
  // The same text as the line above from a different tree: A applies to both branches here, and
  // there only to the first. The text can't be read back into a tree.
  EXPECT_EQ(All({a, Any({All({b}), All({c})})})->Description(), "A & B\nC");
}

// The last argument of ProbeFilter sets whether it reports itself broken. PlainFilter takes no
// part in progress at all.
TEST_F(Combinators, ProgressTextsAndBrokenComeFromProgressChildrenOnly) {
  ProbeFilter* a = Make<ProbeFilter>(true, "A", false);
  ProbeFilter* b = Make<ProbeFilter>(true, "B", true);
  PlainFilter* plain = Make<PlainFilter>(true);
  CombinedFilter* mixed = All({a, plain, b});
  // The plain child sits between the two and leaves no empty line, so non-progress children are
  // dropped before the texts are joined.
  EXPECT_EQ(mixed->GetProgressText(*play_), "A running\nB running");
  EXPECT_EQ(mixed->GetContextProgressText(nullptr), "A done\nB done");
  // One broken child, here b, is enough to break an AND.
  EXPECT_TRUE(mixed->IsBroken(*play_));
  // The second child answers false when asked to match, and the group is still not broken: being
  // broken doesn't follow from a failed match.
  CombinedFilter* onlyPlain = All({plain, Make<PlainFilter>(false)});
  EXPECT_EQ(onlyPlain->GetProgressText(*play_), "");
  EXPECT_FALSE(onlyPlain->IsBroken(*play_));

  // An OR is broken only when every group is; a group without progress children never is.
  OrFilter* withPlainGroup = Any({All({b}), onlyPlain});
  // The second group has no progress text, yet it keeps its place: "B running", a line break, then
  // nothing. An AND drops such a child instead.
  EXPECT_EQ(withPlainGroup->GetProgressText(*play_), "B running\n");
  EXPECT_FALSE(withPlainGroup->IsBroken(*play_));
  ProbeFilter* alsoBroken = Make<ProbeFilter>(true, "D", true);
  EXPECT_TRUE(Any({All({b}), All({alsoBroken})})->IsBroken(*play_));
  // The checks above have already asked these probes, so the counters go back to 0 before the one
  // call that is measured.
  b->brokenAsked = 0;
  a->brokenAsked = 0;
  EXPECT_FALSE(Any({All({a}), All({b})})->IsBroken(*play_));
  EXPECT_EQ(b->brokenAsked, 0) << "the first group that holds ends the search";
}

TEST_F(Combinators, MultipleFiltersLendTheirTargetsPlaceholdersAndFirstAvatarPicture) {
  engine::Texture2D texture(2, 2);
  const std::unique_ptr<engine::Sprite> face = engine::Sprite::Create(&texture);
  // The week filter has no picture of its own; it lends the opponent's icon of the song in its
  // week. The song borrows the sprite, so face must outlive the checks below.
  AddSong("ember", 4)->opCharacterIcon = face.get();
  auto* week = Make<WeekFilter>();
  week->week = 4;
  ProbeFilter* plain = Make<ProbeFilter>(true);
  // The plain target comes first, so the picture has to be found past a target that has none.
  MultipleFilter* lends = Multiple(FilterConditionMode::AND, {plain, week});
  EXPECT_TRUE(lends->IsAvatarAchievementFilter());
  EXPECT_EQ(lends->Icon(), face.get());
  EXPECT_EQ(lends->ReplaceKeywords("~singer~ of week ~week~"), "ember voice of week 4");
  MultipleFilter* outer = Multiple(FilterConditionMode::OR, {lends, plain});
  EXPECT_EQ(outer->ReplaceKeywords("week ~week~"), "week 4") << "nested targets fill too";
  // The avatar search stops at lends. Its icon through the outer filter is null, although lends
  // gives a face when asked directly and week, which follows it, has one as well.
  MultipleFilter* nestedFirst = Multiple(FilterConditionMode::AND, {lends, week});
  EXPECT_TRUE(nestedFirst->IsAvatarAchievementFilter());
  EXPECT_EQ(nestedFirst->Icon(), nullptr) << "a nested multiple filter decides alone, with no picture";
  MultipleFilter* noAvatar = Multiple(FilterConditionMode::AND, {plain});
  EXPECT_FALSE(noAvatar->IsAvatarAchievementFilter());
  EXPECT_EQ(noAvatar->Icon(), nullptr);
  EXPECT_EQ(noAvatar->ReplaceKeywords("~week~"), "~week~");
  // AND and OR over the same placeholders are neither keyword nor avatar filters.
  EXPECT_FALSE(All({week})->IsAvatarAchievementFilter());
}

TEST_F(Combinators, TheDefaultMultipleMatchNeedsAnAchievementId) {
  // A multiple filter of another kind keeps the base's match, which checks the id first.
  class IdCheckedFilter : public BaseMultipleFilter {
   public:
    std::string Description() const override { return {}; }
    FilterProgress Progress() const override { return FilterProgress::Empty(); }
  };
  IdCheckedFilter filter;
  ProbeFilter yes(true);
  filter.targets.emplace_back(&yes);
  const std::shared_ptr<IActivityPayload> payload = FinishedSongActivity(play_).CreatePayload();
  // Without an id the base answers false before it asks a target. It doesn't throw, as the
  // counting filters do.
  EXPECT_FALSE(filter.IsMatch(payload.get()));
  EXPECT_EQ(yes.asked, 0);
  filter.SetAchievementId("set");
  EXPECT_TRUE(filter.IsMatch(payload.get()));
  EXPECT_TRUE(Multiple(FilterConditionMode::AND, {&yes})->IsMatch(payload.get()))
      << "the plain one needs none";
}

TEST_F(Combinators, MissingChildrenNeverHold) {
  // Despite its name this probe is present and matches. The missing children are the empty
  // references added below.
  auto* gone = Make<ProbeFilter>(true);
  CombinedFilter* all = All({gone});
  OrFilter* any = Any({all});
  MultipleFilter* multiple = Multiple(FilterConditionMode::OR, {gone});
  all->filters.emplace_back(engine::Ref<BaseAchievementFilter>());
  // Put in front, so that the search has to get past the missing group before it reaches the real
  // one.
  any->orCollection.insert(any->orCollection.begin(), engine::Ref<CombinedFilter>());
  multiple->targets.insert(multiple->targets.begin(), engine::Ref<BaseAchievementFilter>());
  const std::shared_ptr<IActivityPayload> payload = FinishedSongActivity(play_).CreatePayload();
  // The first child matches and the missing second one fails the AND. This also leaves the OR
  // below without a group that holds.
  EXPECT_FALSE(all->IsMatch(payload.get()));
  EXPECT_FALSE(any->IsMatch(payload.get()));
  EXPECT_TRUE(multiple->IsMatch(payload.get())) << "an OR goes on past the missing target";
  // A missing child describes itself as nothing but keeps its separator; in the OR a missing first
  // group likewise leaves an empty first line.
  EXPECT_EQ(all->Description(), "probe & ");
  EXPECT_EQ(any->Description(), "\nprobe & ");
}

}  // namespace
}  // namespace tapline::testing

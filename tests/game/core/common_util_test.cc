/*
 * Checks the small helpers of CommonUtil, and the enum parser and field copier of GeneralUtils, by
 * comparing their results with literal values. Text and number helpers run as plain tests, while
 * those that touch game objects run on a WorldTest fixture, where Step lets deferred destruction
 * happen. Small enums, records and components declared here register their names and fields so
 * that the reflective helpers have something to read. The current culture, the data folder root
 * and the debug flag are shared by the whole process, so whatever changes them puts them back.
 */
#include "game/core/common_util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/text/culture.h"
#include "game/core/general_utils.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

enum class Feature { MAPS = 0, SONGS = 1 };

}  // namespace
}  // namespace tapline

// An explicit specialisation must stand in a namespace that encloses its template, so the unnamed
// namespace is closed above and reopened below. Feature can still be named as tapline::Feature
// from here. Both specialisations must come before the first use that would instantiate them.
template <>
struct engine::EnumNames<tapline::Feature> {
  static constexpr engine::EnumName<tapline::Feature> kNames[] = {{tapline::Feature::MAPS, "MAPS"},
                                                                  {tapline::Feature::SONGS, "SONGS"}};
};
template <>
struct tapline::EnumDescriptions<tapline::Feature> {
  // SONGS has a name but no entry here, which is the case that must come back as empty text.
  static constexpr tapline::EnumDescription<tapline::Feature> kDescriptions[] = {
      {tapline::Feature::MAPS, "CMAPS"}};
};

namespace tapline {
namespace {

// The kind is a plain int so that a row can hold a number with no named kind, such as 7.
struct SymbolCase {
  int kind;
  const char* color;
  const char* symbol;
};

class CoreComparisonSymbol : public ::testing::TestWithParam<SymbolCase> {};

// Kind 2 gives ">", 1 gives "<", and both 0 and the unnamed 7 give "=". An empty colour leaves the
// bare symbol, and any other colour text goes into the tag as it is, so "red" works like
// "#FF0000".
TEST_P(CoreComparisonSymbol, PicksTheSymbolAndWrapsItInTheColour) {
  EXPECT_EQ(CommonUtil::GetComparisonSymbol(static_cast<ComparisonKind>(GetParam().kind), GetParam().color),
            GetParam().symbol);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CoreComparisonSymbol,
                         ::testing::Values(SymbolCase{2, "#FF0000", "<color=#FF0000>></color>"},
                                           SymbolCase{2, "", ">"}, SymbolCase{1, "", "<"},
                                           SymbolCase{0, "", "="}, SymbolCase{7, "", "="},
                                           SymbolCase{1, "red", "<color=red><</color>"}));

TEST(CoreCompare, ComparesByKindAndNeverMatchesNaN) {
  EXPECT_TRUE(CommonUtil::CompareInts(ComparisonKind::LESS_THAN, 3, 5));
  EXPECT_FALSE(CommonUtil::CompareInts(ComparisonKind::MORE_THAN, 3, 5));
  EXPECT_TRUE(CommonUtil::CompareInts(ComparisonKind::EQUALS, 5, 5));
  // A kind without a name compares as EQUALS, in line with the "=" it gets as a symbol.
  EXPECT_TRUE(CommonUtil::CompareInts(static_cast<ComparisonKind>(9), 5, 5));
  EXPECT_TRUE(CommonUtil::CompareFloats(ComparisonKind::MORE_THAN, 2.5f, 2.0f));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN must fail on either side and for each kind. A comparison written as the negation of its
  // opposite, such as !(a <= b) for "more than", would wrongly give true here.
  for (auto kind : {ComparisonKind::EQUALS, ComparisonKind::LESS_THAN, ComparisonKind::MORE_THAN}) {
    EXPECT_FALSE(CommonUtil::CompareFloats(kind, nan, 1.0f));
    EXPECT_FALSE(CommonUtil::CompareFloats(kind, 1.0f, nan));
    EXPECT_FALSE(CommonUtil::CompareFloats(kind, nan, nan));
  }
}

TEST(CoreDifficultyLabel, GivesTheAssetSuffix) {
  EXPECT_EQ(CommonUtil::GetDifficultyLabel(DifficultMode::easy), "-easy");
  EXPECT_EQ(CommonUtil::GetDifficultyLabel(DifficultMode::normal), "");
  EXPECT_EQ(CommonUtil::GetDifficultyLabel(DifficultMode::hard), "-hard");
  EXPECT_EQ(CommonUtil::GetDifficultyLabel(DifficultMode::hell), "-hell");
  // The value 4 falls back to the same empty suffix as normal.
  EXPECT_EQ(CommonUtil::GetDifficultyLabel(static_cast<DifficultMode>(4)), "");
}

TEST(CoreOrdinal, KeepsTheGamesSuffixesAndRefusesNumbersBelowOne) {
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2sd"},   {3, "3rd"},  {4, "4th"},
                                               {11, "11th"}, {21, "21th"}, {22, "22th"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(CommonUtil::ToOrdinal(number).Value(), text);
  // Zero and negative numbers come back as a failed result whose message carries the number, as in
  // "number -3 is invalid order". The message is read only once the failure is certain.
  for (int bad : {0, -3}) {
    auto result = CommonUtil::ToOrdinal(bad);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.ErrorMessage(), "number " + std::to_string(bad) + " is invalid order");
  }
}

TEST(CoreStripInvalidChars, KeepsLettersDigitsUnderscoreAndDot) {
  EXPECT_EQ(CommonUtil::StripInvalidChars("https://cdn.example/a b/Song_1.mp3?x=1"),
            "httpscdn.exampleabSong_1.mp3x1");
  // The accented letter is dropped along with the punctuation, the space and the dash, so the
  // result can be empty even when the input holds a letter.
  EXPECT_EQ(CommonUtil::StripInvalidChars("/:?é -"), "");
}

// Empty text has three causes here: a named value without a description, a number that names no
// value, and an enum with no EnumDescriptions specialisation at all, which must still compile.
TEST(CoreEnumDescription, NeedsANameAndADeclaredDescription) {
  EXPECT_EQ(CommonUtil::GetEnumDescription(Feature::MAPS), "CMAPS");
  EXPECT_EQ(CommonUtil::GetEnumDescription(Feature::SONGS), "");
  EXPECT_EQ(CommonUtil::GetEnumDescription(static_cast<Feature>(9)), "");
  EXPECT_EQ(CommonUtil::GetEnumDescription(DifficultMode::hard), "") << "an enum without descriptions";
}

// The order of the Field calls sets the order of the keys in the JSON.
struct Score {
  std::string song;
  int score = 0;
  static void Describe(engine::RecordBuilder<Score>& r) {
    r.Field("song", &Score::song).Field("score", &Score::score);
  }
};

// Inherit comes first in Describe, so the base's song and score are written ahead of others and
// best.
struct ScoreSheet : Score {
  std::vector<Score> others;
  Score best;
  static void Describe(engine::RecordBuilder<ScoreSheet>& r) {
    r.Inherit<Score>().Field("others", &ScoreSheet::others).Field("best", &ScoreSheet::best);
  }
};

// The sheet's own score is never set, and its default 0 is still written. Each level indents by
// two more spaces: the list's record opens at four and its fields stand at six.
TEST(CorePrettyJson, WritesFieldsInDeclarationOrderBaseFirstDownThroughListsAndRecords) {
  EXPECT_EQ(CommonUtil::ToPrettyJson(Score{"abc", 5}), "{\n  \"song\": \"abc\",\n  \"score\": 5\n}");
  ScoreSheet sheet;
  sheet.song = "zeta";
  sheet.others = {Score{"b", 2}};
  sheet.best = Score{"c", 3};
  EXPECT_EQ(CommonUtil::ToPrettyJson(sheet),
            "{\n  \"song\": \"zeta\",\n  \"score\": 0,\n  \"others\": [\n    {\n      \"song\": \"b\",\n"
            "      \"score\": 2\n    }\n  ],\n  \"best\": {\n    \"song\": \"c\",\n    \"score\": 3\n  }\n}");
}

TEST(CoreDateToText, UsesTheCurrentCulturesGeneralForm) {
  const engine::DateTime date = engine::DateTime::FromParts(2024, 5, 6, 10, 20, 30).Value();
  EXPECT_EQ(CommonUtil::DateToText(date), "05/06/2024 10:20:30") << "the invariant culture";
  engine::CultureInfo::SetCurrent(engine::CultureInfo("de-DE", {}, {"dd.MM.yyyy", "HH:mm:ss"}));
  EXPECT_EQ(CommonUtil::DateToText(date), "06.05.2024 10:20:30");
  // Without this, later tests in the same process would format dates with the German patterns.
  engine::CultureInfo::ResetCurrent();
}

class CoreCachePath : public engine::testing::WorldTest {
 protected:
  CoreCachePath() {
    std::filesystem::create_directories(root_);
    engine::DataFolder::SetRoot(root_);
  }
  // The data folder is pointed away from the temporary root before that root is deleted. The debug
  // flag is cleared here because a test may leave it on.
  ~CoreCachePath() override {
    engine::DataFolder::SetRoot({});
    std::filesystem::remove_all(root_);
    PlayerDataStore::IsDebugMode = false;
  }
  // The process id keeps test processes running side by side from sharing, and deleting, one
  // folder.
  const std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("tapline-cache-" + std::to_string(::getpid()));
};

// The host is lower-cased and keeps its dots, while path parts keep their case but lose theirs.
// The escape is not decoded: "Banner%20One.png" only loses "%" and ".", which gives
// "Banner20Onepng".
TEST_F(CoreCachePath, CleansHostAndPathAndCreatesTheFolderOnce) {
  PlayerDataStore::IsDebugMode = true;
  engine::LogCapture log;
  const std::string path =
      CommonUtil::GetCachePathForUrl("https://CDN.example.com/img/Banner%20One.png?k=1", "banners");
  EXPECT_EQ(path, engine::DataFolder::Path().string() + "/banners/cdn.example.com/img/Banner20Onepng");
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "banners/cdn.example.com/img"));
  EXPECT_TRUE(log.Contains("[DEBUG] Creat folder for file " + path));

  // Cleared so that the check below speaks only of the second call, which finds the folder already
  // there.
  log.Clear();
  EXPECT_EQ(CommonUtil::GetCachePathForUrl("https://cdn.example.com/img/Banner%20One.png#other", "banners"),
            path)
      << "query and fragment play no part";
  EXPECT_FALSE(log.Contains("Creat folder"));
  EXPECT_EQ(CommonUtil::GetCachePathForUrl("https://cdn.example.com/(a)/b'c.d", "x"),
            engine::DataFolder::Path().string() + "/x/cdn.example.com/a/bcd");
}

// Host and path are outside text: none of them may lead the cache path out of its folder.
TEST_F(CoreCachePath, HostsAndPathsThatWouldLeaveTheFolderGiveNothing) {
  const struct {
    const char* url;
    const char* why;
  } cases[] = {
      {"https://../img/a.png", "a host of two dots"},
      {"https://./img/a.png", "a host of one dot"},
      {"https://h/img//a.png", "an empty path part"},
      {"https://h/img/", "a path naming a folder"},
      {"https://h", "no path at all"},
  };
  for (const auto& c : cases) {
    // A new capture for each URL, so an error logged for an earlier one can't satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(CommonUtil::GetCachePathForUrl(c.url, "banners"), "") << c.why;
    EXPECT_TRUE(log.Contains(" - ", engine::LogLevel::kError)) << c.why;
  }
  // If a host of ".." were kept, banners/../img would resolve to img directly under the root. Its
  // absence shows that no folder was made before the URL was refused.
  EXPECT_FALSE(std::filesystem::exists(root_ / "img")) << "no folder made beside the cache";
}

TEST_F(CoreCachePath, EmptyAndUnparsableUrlsGiveNothing) {
  engine::LogCapture log;
  EXPECT_EQ(CommonUtil::GetCachePathForUrl("", "banners"), "");
  // Empty input is not worth a log line, unlike the unparsable URL below. This check must come
  // before that call, as both share one capture.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(std::filesystem::exists(root_ / "banners"));

  EXPECT_EQ(CommonUtil::GetCachePathForUrl("no scheme here?token=abc123", "banners"), "");
  EXPECT_TRUE(log.Contains(" - ", engine::LogLevel::kError));
  EXPECT_FALSE(log.Contains("abc123")) << "the query of a URL never reaches the log";
}

// A packaged web game's banner names a picture shipped with the game: it is read in place, never cached.
TEST_F(CoreCachePath, AShippedPictureHasNoCachePathAndIsNoError) {
  engine::LogCapture log;
  // Like the unparsable text in the test above, this has no scheme and contains spaces, yet it
  // must stay silent. Reporting every text without a scheme as an error would break this case.
  EXPECT_EQ(CommonUtil::GetCachePathForUrl("Sprites/WebGames/firefly catch banner.png", "banners"), "");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(std::filesystem::exists(root_ / "banners"));
}

class CoreSceneHelpers : public engine::testing::WorldTest {};
class Marker : public engine::Component {};

TEST_F(CoreSceneHelpers, DestroyAllChildrenTakesEveryChildAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("parent");
  // With no children yet, the call must simply do nothing.
  CommonUtil::DestroyAllChildren(parent);
  for (int i = 0; i < 3; ++i) GameObject::Create("child")->GetTransform()->SetParent(parent->GetTransform());
  CommonUtil::DestroyAllChildren(parent);
  EXPECT_EQ(parent->GetTransform()->ChildCount(), 3) << "deferred to the end of the frame";
  Step();
  EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
}

TEST_F(CoreSceneHelpers, DestroyChildrenWithTakesTheCarriersAmongActiveObjects) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Marker>();
  // The returned Ref turns false once its object is destroyed, so the checks can ask about an
  // object that is gone.
  auto child = [&](const char* name, bool marked, bool active) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent->GetTransform());
    if (marked) go->AddComponent<Marker>();
    go->SetActive(active);
    return engine::Ref<GameObject>(go);
  };
  auto marked = child("marked", true, true);
  auto plain = child("plain", false, true);
  auto hidden = child("hidden", true, false);
  engine::Ref<GameObject> self = parent;
  // The parent carries a Marker too, so its own destruction takes all three children with it,
  // whether or not each was picked.
  CommonUtil::DestroyChildrenWith<Marker>(parent);
  Step();
  EXPECT_FALSE(self) << "the object itself counts";
  EXPECT_FALSE(marked);
  EXPECT_FALSE(plain) << "it went with its destroyed parent";
  EXPECT_FALSE(hidden);
}

TEST_F(CoreSceneHelpers, DestroyComponentImmediateAndSetParentResetScale) {
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Marker>();
  go->AddComponent<Marker>();
  // Only one of the two markers goes, and it is gone without a Step.
  CommonUtil::DestroyComponentImmediate<Marker>(go);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);

  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  parent->GetTransform()->SetLocalPosition({1, 0, 0});
  go->GetTransform()->SetLocalPosition({5, 0, 0});
  // The world position stays at x = 5, so under a parent at x = 1 with scale 2 the local x becomes
  // (5 - 1) / 2 = 2. The local scale is set to one, so the object takes on its parent's size.
  CommonUtil::SetParentResetScale(go->GetTransform(), parent->GetTransform());
  EXPECT_EQ(go->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(go->GetTransform()->Position(), engine::Vector3(5, 0, 0)) << "keeps its world position";
  EXPECT_EQ(go->GetTransform()->LocalScale(), engine::Vector3::One());
}

// The fallback is easy, so a row expecting another mode can pass only if the text was really read.
// Surrounding spaces are ignored and "1" is taken as the enum's number, but "2.5" is not a whole
// number and falls back.
TEST(CoreParseEnum, ReadsNamesInAnyCaseAndNumbersElseTheFallback) {
  const std::pair<const char*, DifficultMode> cases[] = {
      {"hard", DifficultMode::hard},      {"HARD", DifficultMode::hard}, {"HaRd", DifficultMode::hard},
      {" hell ", DifficultMode::hell},    {"1", DifficultMode::normal},  {"", DifficultMode::easy},
      {"nightmare", DifficultMode::easy}, {"2.5", DifficultMode::easy},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(GeneralUtils::ParseEnum(text, DifficultMode::easy), value) << text;
}

class Singer : public engine::Component {
 public:
  int pitch = 0;
  engine::Ref<GameObject> anchor;
  static void Describe(engine::TypeBuilder<Singer>& t) {
    t.Field("pitch", &Singer::pitch).Field("anchor", &Singer::anchor);
  }
};
class ShadowSinger : public Singer {};

class CoreCopyFields : public engine::testing::WorldTest {};

// The copy names Singer as its type, so the fields registered there reach an object of the derived
// ShadowSinger. The anchor is not cloned: both components end up pointing at the same object.
TEST_F(CoreCopyFields, CopiesEveryRegisteredFieldShallowly) {
  GameObject* anchor = GameObject::Create("anchor");
  auto* singer = GameObject::Create("singer")->AddComponent<Singer>();
  singer->pitch = 7;
  singer->anchor = anchor;
  auto* shadow = GameObject::Create("shadow")->AddComponent<ShadowSinger>();
  GeneralUtils::CopyPublicFields<Singer>(*singer, *shadow);
  EXPECT_EQ(shadow->pitch, 7);
  EXPECT_EQ(shadow->anchor.Get(), anchor) << "references are copied as references";
}

}  // namespace
}  // namespace tapline

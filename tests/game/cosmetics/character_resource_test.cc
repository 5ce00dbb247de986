// Character item records: where a load goes, names, skills, voice, GIF records, event windows, ad prizes.
#include "game/cosmetics/character_resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/events/event_master_lookup.h"
#include "game/core/debug_mode.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// The fixture registers one built-in template, "characters/mira-test", which is the path a record
// with the id "mira-test" loads from; an id such as "nobody" has none. It also stands in for the
// building of GIF characters and notes the id of each one built.
class CharacterRecordTest : public engine::testing::WorldTest {
 protected:
  CharacterRecordTest() {
    engine::Templates::Register("characters/mira-test",
                                [] { return engine::GameObject::Create("mira-test"); });
    // The hook is static and captures this fixture, so it must be cleared before the fixture is
    // gone.
    CharacterResource::gifTemplate = [this](const std::shared_ptr<CharacterGifData>& data) {
      gifLoads_.push_back(data->id);
      return engine::GameObject::Create("gif-" + data->id);
    };
  }
  // The hooks and the debug switch are static and would carry over into the next test; the event
  // hook also refers to locals of the test that set it.
  ~CharacterRecordTest() override {
    CharacterResource::gifTemplate = nullptr;
    CharacterResource::isEventRunning = nullptr;
    DebugMode::on = false;
  }
  std::vector<std::string> gifLoads_;
};

TEST_F(CharacterRecordTest, ALoadTakesTheFirstWayTheRecordHasAndOnlyThatWay) {
  // One record's ways to load, with the log lines that tell which of them were tried.
  struct Row {
    const char* name;
    bool gif;
    bool cloud;
    bool bundle;
    bool debug;
    std::vector<const char*> logged;     // debug lines the load writes
    std::vector<const char*> notLogged;  // debug lines it must not write
    bool loadsGif;
  };
  const std::vector<Row> rows = {
      {"GIF, cloud and bundle: the GIF only", true, true, true, true, {}, {"FROM URL", "RESOUCE"}, true},
      {"cloud and bundle: the cloud only",
       false,
       true,
       true,
       true,
       {"START LOAD BUNDLE FROM URL"},
       {"STREAMING", "GG DELIVERY", "RESOUCE"},
       false},
      {"local in debug mode: package, pack, built-in",
       false,
       false,
       true,
       true,
       {"FROM STREAMING ASSET", "FROM GG DELIVERY", "FROM RESOUCE: characters/mira-test"},
       {"FROM URL"},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The list belongs to the fixture, not to the row, so an earlier row's GIF would otherwise be
    // counted again.
    gifLoads_.clear();
    DebugMode::on = row.debug;
    auto record = Record("mira-test");
    if (row.gif)
      record->gifCharacterData = std::make_shared<CharacterGifData>(CharacterGifData{.id = "mira-test"});
    // The address need not answer, because only the line logged at the start of the download is
    // looked at.
    if (row.cloud) record->cloudAssetUrl = "https://127.0.0.1:1/none.bundle";
    if (row.bundle) record->assetBundleFilePath = "bundles/mira-test";
    engine::LogCapture log;
    // A download would wait for frames: the first steps show which way the load took.
    const LoadTrace trace = Trace(record->Load(), 3);
    for (const char* line : row.logged) EXPECT_TRUE(log.Contains(line)) << line;
    for (const char* line : row.notLogged) EXPECT_FALSE(log.Contains(line)) << line;
    // A GIF record is built exactly once, and the other rows never reach the GIF hook.
    EXPECT_EQ(gifLoads_.size(), row.loadsGif ? 1u : 0u);
  }
}

TEST_F(CharacterRecordTest, WithDebugModeOffTheLocalChainIsThePackThenTheBuiltInTemplate) {
  DebugMode::on = false;
  auto present = Record("mira-test");
  const LoadTrace loaded = Trace(present->Load());
  ASSERT_TRUE(loaded.Loaded());
  // The pack comes first and fails, yet the trace holds a single "loaded": a caller never sees the
  // failure of a step that has another one after it.
  EXPECT_EQ(loaded.values, std::vector<std::string>{"loaded"}) << "the pack's failure is not passed on";
  EXPECT_EQ(loaded.loaded->Name(), "mira-test");

  auto missing = Record("nobody");
  engine::LogCapture log;
  // Not even a "failed" is yielded when the last loader fails too, so a caller must take a routine
  // that ends without a result as a failure.
  EXPECT_TRUE(Trace(missing->Load()).values.empty()) << "every loader failed once: the chain ends bare";
  EXPECT_TRUE(log.Contains("Couldn't not load object from characters/nobody", engine::LogLevel::kError));
}

TEST_F(CharacterRecordTest, TheHandleDropsFailuresAndAnEmptyRecordLoadsNothing) {
  // The same record is loaded twice: directly it yields "failed", and through the handle that
  // value is filtered out and nothing is left. A successful load passes through the handle
  // unchanged.
  EXPECT_EQ(Trace(EmptyCharacterResource::Default()->Load()).values, std::vector<std::string>{"failed"});
  EXPECT_TRUE(Trace(CharacterResourceHandle(EmptyCharacterResource::Default()).Load()).values.empty());
  EXPECT_EQ(Trace(CharacterResourceHandle(Record("mira-test")).Load()).values,
            std::vector<std::string>{"loaded"});
  // Each call makes a new record, so a change to one empty record cannot show up in another.
  EXPECT_NE(EmptyCharacterResource::Default(), EmptyCharacterResource::Default());
  EXPECT_EQ(EmptyCharacterResource::Default()->Id(), "");
}

TEST_F(CharacterRecordTest, AHandlesLoadHoldsTheRecordSoItRunsOnAfterTheHandleIsGone) {
  DebugMode::on = false;
  // A weak pointer watches the record without keeping it alive, so it tells whether the routine
  // does.
  std::weak_ptr<CharacterResource> record;
  engine::Routine load;
  {
    // Both this pointer and the handle end with the block, which leaves the routine as the only
    // possible owner.
    const auto held = Record("mira-test");
    record = held;
    // On the heap, so a step that still read the handle would be a use after free the sanitizer reports.
    const auto handle = std::make_unique<CharacterResourceHandle>(held);
    load = handle->Load();
  }
  EXPECT_FALSE(record.expired()) << "the routine holds the record from the call on, before its first step";
  EXPECT_EQ(Trace(std::move(load)).values, std::vector<std::string>{"loaded"});
}

TEST_F(CharacterRecordTest, IsDownloadedKnowsABuiltInTemplateNeedsNoDownload) {
  DebugMode::on = false;
  EXPECT_TRUE(Record("mira-test")->IsDownloaded());
  EXPECT_FALSE(Record("nobody")->IsDownloaded());
  // Joined to the folder the id would give characters/../mira-test; such a path is turned down
  // although a template of that last name is registered.
  EXPECT_FALSE(Record("../mira-test")->IsDownloaded()) << "a path out of the folder is no template";
  DebugMode::on = true;
  EXPECT_TRUE(Record("nobody")->IsDownloaded()) << "debug mode loads from the package";
}

TEST_F(CharacterRecordTest, DisplayNamesComeFromTheNameElseTheCapitalisedId) {
  struct Row {
    const char* id;
    const char* name;
    const char* shown;
  };
  // The name wins when there is one and is shown as written. Otherwise the first letter of the id
  // is raised, so "mira" becomes "Mira", while "9lives" starts with a digit and stays as it is.
  for (const Row& row : {Row{"mira", "", "Mira"}, Row{"mira", "Mira of the Lanes", "Mira of the Lanes"},
                         Row{"", "", ""}, Row{"9lives", "", "9lives"}}) {
    auto record = Record(row.id);
    record->Name = row.name;
    EXPECT_EQ(record->DisplayName(), row.shown) << row.id;
  }
}

TEST_F(CharacterRecordTest, SkillsAndTheCoinMultiplierFollowTheSkillSwitch) {
  // The record refers to these skills without owning them, so they are declared before it and are
  // destroyed after it.
  IncreaseCoinSkill twice, thrice;
  twice.xTimes = 2;
  thrice.xTimes = 3;
  HealingSkill plain;
  auto record = Record("mira");
  // The healing skill comes first and the tripling one last, so a multiplier of 2 shows that other
  // skills are passed over and that coin skills are neither multiplied together (6) nor compared
  // for the largest (3).
  record->skills = {engine::Ref<BaseSkill>(&plain), engine::Ref<BaseSkill>(&twice),
                    engine::Ref<BaseSkill>(&thrice)};
  {
    // The switch hides the skills without removing them from the record: the same record has all
    // three again once it is on. With none in force the multiplier is 1, which leaves an amount
    // unchanged.
    ConfigOverride<int> off(GameConfig::ENABLE_CHARACTER_SKILL, 0);
    EXPECT_TRUE(record->Skills().empty());
    EXPECT_EQ(CharacterResourceHandle(record).CoinMultiplier(), 1);
  }
  ConfigOverride<int> on(GameConfig::ENABLE_CHARACTER_SKILL, 1);
  EXPECT_EQ(record->Skills().size(), 3u);
  EXPECT_EQ(CharacterResourceHandle(record).CoinMultiplier(), 2) << "the first coin skill counts";
  EXPECT_EQ(CharacterResourceHandle(Record("orin")).CoinMultiplier(), 1);
}

TEST_F(CharacterRecordTest, TheVoiceSwitchIsStoredPerIdAndOnWhenNeverWritten) {
  auto first = Record("mira");
  auto twin = Record("mira");
  EXPECT_TRUE(first->IsVoiceEnabled());
  first->SetVoiceEnabled(false);
  // The fallback of -1 tells a stored 0 from a key that was never written. The key is the prefix
  // followed by the id, here "CharacterVoicemira".
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoice" + std::string("mira"), -1), 0);
  EXPECT_FALSE(twin->IsVoiceEnabled()) << "the key is the id's, shared by its records";
  EXPECT_TRUE(CharacterResourceHandle(Record("orin")).IsVoiceEnabled());
}

TEST_F(CharacterRecordTest, AGifRecordDropsSingingAndMissingAnimationsOnlyWhenAsked) {
  // The match ignores case and may lie anywhere in the name, so "xSiNGy" goes with "Sing0". "misc"
  // shares only its first three letters with "miss" and stays. Asked to drop, the record keeps
  // three of the six.
  const std::vector<std::string> names = {"Idle", "Sing0", "MissNote", "xSiNGy", "danceLeft", "misc"};
  for (bool drop : {false, true}) {
    SCOPED_TRACE(drop);
    auto data = std::make_shared<CharacterGifData>();
    data->id = "wisp";
    for (const std::string& name : names) {
      GifAnimation animation;
      animation.name = name;
      data->animations.push_back(animation);
    }
    std::shared_ptr<CharacterResource> record = CharacterResource::FromGifData(data, drop);
    EXPECT_EQ(record->Id(), "wisp");
    EXPECT_EQ(record->Name, "Wisp");
    EXPECT_TRUE(record->IsGifCharacter());
    EXPECT_TRUE(record->canUnlockByAds);
    std::vector<std::string> kept;
    // The names are read from the caller's own pointer: the dropping edits the shared description
    // in place, so a caller who needs the full list must copy it beforehand.
    for (const GifAnimation& a : data->animations) kept.push_back(a.name);
    EXPECT_EQ(kept, drop ? std::vector<std::string>({"Idle", "danceLeft", "misc"}) : names)
        << "the caller's description is the record's";
  }
}

TEST_F(CharacterRecordTest, AnEventItemIsOfferedOnlyWhileItsEventRuns) {
  EventDataMaster festival;
  festival.eventId = "lantern";
  festival.eventWeeksData = {{"w1"}, {"w2"}};
  festival.startTime = "12/01/2026 12:00:00AM";
  festival.endTime = "12/20/2026 12:00:00AM";
  const std::vector<engine::Ref<EventDataMaster>> masters = {&festival};
  EventMasterLookup lookup([&] { return &masters; });
  // The hook refers to the local lookup, which in turn reads the local list each time it is asked,
  // so neither may go out of scope while records are still queried.
  CharacterResource::isEventRunning = [&](const std::string& id) {
    return lookup.FindActiveEventById(id) != nullptr;
  };
  auto record = Record("mira");
  EXPECT_TRUE(record->IsAvaiable()) << "no event: always";
  DebugMode::on = true;  // the game clock's debug time
  record->avaiableInEventId = "lantern";
  struct Row {
    const char* now;
    int eventSystem;
    bool offered;
  };
  // In turn: an hour before the start, inside the window, the same moment with the event system
  // off, and the end time itself. The last is not offered, so the window excludes its end.
  for (const Row& row : {Row{"2026-11-30T23:00:00", 1, false}, Row{"2026-12-15T12:00:00", 1, true},
                         Row{"2026-12-15T12:00:00", 0, false}, Row{"2026-12-20T00:00:00", 1, false}}) {
    SCOPED_TRACE(row.now);
    ConfigOverride<int> events(GameConfig::EVENT_SYSTEM_ENABLE, row.eventSystem);
    GameClock::SetDebugNow(engine::DateTime::Parse(row.now).Value());
    EXPECT_EQ(record->IsAvaiable(), row.offered);
  }
  // The debug time is shared by the whole process, so it is cleared for the tests that follow.
  GameClock::ClearDebugOffset();
}

TEST(CharacterCollectionTest, AdPrizesAreLockedAdUnlockableNonDefaultCharactersInOrder) {
  engine::PlayerPrefs::Use(nullptr);
  // Two of the five qualify. "x-default-y" and "default-dv" are out because "default" may stand
  // anywhere in the id, and "orin" because it cannot be unlocked by ads, which leaves "mira" and
  // "lumi" in collection order.
  const auto collection = Collection(
      {Record("mira"), Record("x-default-y"), Record("orin", false), Record("lumi"), Record("default-dv")});
  auto ids = [](const std::vector<std::shared_ptr<CharacterResource>>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c->Id());
    return out;
  };
  EXPECT_EQ(ids(collection->GetAdsUnlockableLocked("")), (std::vector<std::string>{"mira", "lumi"}));
  // Unlocks are kept per prefix: this one takes "mira" off the prizes for "SK-" only, and the
  // other prefixes still offer both.
  PlayerDataStore::SetCharacterUnlocked("SK-", "mira", 1);
  struct Row {
    const char* prefix;
    std::vector<std::string> prizes;
  };
  for (const Row& row : {Row{"", {"mira", "lumi"}}, Row{"SK-", {"lumi"}}, Row{"OP-", {"mira", "lumi"}}}) {
    EXPECT_EQ(ids(collection->GetAdsUnlockableLocked(row.prefix)), row.prizes) << row.prefix;
    EXPECT_TRUE(collection->HasAdsUnlockableLocked(row.prefix)) << row.prefix;
  }
  collection->GetAdsUnlockableLocked("").clear();
  EXPECT_EQ(collection->characterResources.size(), 5u) << "the prize list is a copy";
  // An empty collection has no prize to offer and answers so without failing.
  EXPECT_FALSE(Collection(std::vector<std::string>{})->HasAdsUnlockableLocked(""));
  int seen = 0;
  for (const auto& c : collection->Resources()) seen += c ? 1 : 0;
  EXPECT_EQ(seen, 5);
}

}  // namespace
}  // namespace tapline::testing

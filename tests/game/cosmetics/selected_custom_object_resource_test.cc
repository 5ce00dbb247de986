// The skin kinds' items in use: lookups, fallbacks, note themes, collection refreshes and the preload.
#include "game/cosmetics/selected_custom_object_resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/downloads/stage_server_fixture.h"

namespace tapline::testing {
namespace {

// Fields not passed here keep their defaults. An empty cloud address leaves only the built-in
// template, whose path is the folder, a slash and the id: "healthbars/items" with "cinder-bar"
// gives "healthbars/items/cinder-bar".
std::shared_ptr<CustomObjectResource> Item(std::string id, std::string folder, std::string cloud = {}) {
  auto item = std::make_shared<CustomObjectResource>();
  item->id = std::move(id);
  item->prefabFolder = std::move(folder);
  item->cloudAssetUrl = std::move(cloud);
  return item;
}

// Works for any default-constructible collection type with a settable name and a vector of shared
// items. The caller owns the result and has to keep it alive while a service points at it.
template <class C>
std::unique_ptr<C> Skins(std::vector<std::shared_ptr<CustomObjectResource>> items, std::string name) {
  auto collection = std::make_unique<C>();
  collection->SetName(std::move(name));
  collection->collection = std::move(items);
  return collection;
}

class SkinServicesTest : public StageServerTest {
 protected:
  // "Dusk-Bar" is registered with capitals and left out of bars_, so it can be reached only by the
  // path built from the stored id. That is how the tests tell a list lookup, which ignores case,
  // from a template lookup, which does not.
  SkinServicesTest() {
    for (const char* path : {"healthbars/items/cinder-bar", "healthbars/items/Dusk-Bar",
                             "toucheffects/items/sparks", "countdownstartgame/items/neon-count"})
      engine::Templates::Register(path,
                                  [name = std::string(path)] { return engine::GameObject::Create(name); });
    // The root carries a NoteThemeData so that a loaded theme can be told from a plain object or
    // an empty result.
    engine::Templates::Register("notes/prism-test", [] {
      engine::GameObject* root = engine::GameObject::Create("prism-test");
      root->AddComponent<NoteThemeData>();
      return root;
    });
    bars_ =
        Skins<HealthBarCollection>({Item("cinder-bar", "healthbars/items")}, "HealthBarResourceCollection");
    // The service gets a raw pointer while the fixture keeps ownership. Tests can therefore edit
    // bars_ in place, and compare Collection() with bars_.get() to see whether a refresh replaced
    // it.
    SelectedHealthBarResource::Instance()->SetCollection(bars_.get());
    notes_ = Skins<ListNoteResourceCollection>({Item("prism-test", "notes")}, "ListNoteResourceCollection");
    SelectedNoteResource::Instance()->SetCollection(notes_.get());
  }
  std::unique_ptr<HealthBarCollection> bars_;
  std::unique_ptr<ListNoteResourceCollection> notes_;
};

// Turns an empty result into "(none)", so one string comparison covers both the object that was
// loaded and the case where nothing was.
std::string NameOf(const LoadTrace& trace) {
  return trace.loaded ? trace.loaded->Name() : "(none)";
}

TEST_F(SkinServicesTest, TheItemInUseIsFoundIgnoringCaseElseItsBuiltInTemplateAsStored) {
  const std::string longId(10'000, 'x');
  struct Row {
    const char* name;
    const char* stored;  // null: never stored
    std::vector<std::string> values;
    std::string loaded;
    std::string error;  // a part of the error logged; empty: none
  };
  // "CINDER-BAR" matches the listed item and loads under the item's own spelling. "Dusk-Bar" is
  // not listed, so its path is built from the stored text and finds the template; "dusk-bar" takes
  // the same route but misses, because template paths keep their case. The default id, stored or
  // not, loads nothing and expects no error, while the path and the very long id each end in a
  // logged error.
  for (const Row& row : {
           Row{"the default", nullptr, {}, "(none)", ""},
           Row{"the default stored", "default-health-bar", {}, "(none)", ""},
           Row{"listed, another case", "CINDER-BAR", {"loaded"}, "healthbars/items/cinder-bar", ""},
           Row{"unlisted, its template as stored", "Dusk-Bar", {"loaded"}, "healthbars/items/Dusk-Bar", ""},
           Row{"unlisted in another case", "dusk-bar", {}, "(none)", "healthbars/items/dusk-bar"},
           Row{"nothing by that name", "nobody", {}, "(none)", "healthbars/items/nobody"},
           Row{"a path", "../cinder-bar", {}, "(none)", "Resource path refused"},
           Row{"a 10 kB id",
               longId.c_str(),
               {},
               "(none)",
               "Couldn't not load object from healthbars/items/xxx"},
       }) {
    SCOPED_TRACE(row.name);
    // A null row has to delete the key, not just skip the write, or the id stored by an earlier
    // row would still be in use.
    if (row.stored)
      engine::PlayerPrefs::SetString("healthbar-InUseCharacter", row.stored);
    else
      engine::PlayerPrefs::DeleteKey("healthbar-InUseCharacter");
    // A new capture for each row, made before the load starts, keeps an error logged by one row
    // from satisfying the next.
    engine::LogCapture log;
    const LoadTrace trace = Trace(SelectedHealthBarResource::Instance()->GetCustomHealthBar());
    EXPECT_EQ(trace.values, row.values);
    EXPECT_EQ(NameOf(trace), row.loaded);
    if (!row.error.empty()) {
      EXPECT_TRUE(log.Contains(row.error, engine::LogLevel::kError));
    }
    // A failed lookup must not rewrite the player's choice: the id stays exactly as stored, even
    // when nothing could be loaded for it.
    if (row.stored) {
      EXPECT_EQ(engine::PlayerPrefs::GetString("healthbar-InUseCharacter", ""), row.stored);
    }
  }
}

// The item has the same id and folder as a registered template, so a fallback would succeed and
// show up as a "loaded" entry. No route is served for the bundle's address, and the only result
// allowed is a single "failed".
TEST_F(SkinServicesTest, ACloudItemNeverFallsBackToItsBuiltInTwin) {
  StartServer();
  ASSERT_TRUE(started_);
  bars_->collection = {Item("cinder-bar", "healthbars/items", server_->Url("/missing.bundle", "localhost"))};
  engine::PlayerPrefs::SetString("healthbar-InUseCharacter", "cinder-bar");
  LoadTrace trace;
  // Each result is noted and then yielded on, so the waits of the inner routine still reach
  // whatever runs this one. The coroutine reads its captures through the lambda object, which is
  // why run is a named local that outlives RunToEnd.
  auto run = [&]() -> engine::Routine {
    engine::Routine load = SelectedHealthBarResource::Instance()->GetCustomHealthBar();
    while (load.MoveNext()) {
      if (load.Current().Value().Is<LoadFailedResult>()) trace.values.push_back("failed");
      if (load.Current().Value().Is<LoadedObjectResult>()) trace.values.push_back("loaded");
      co_yield engine::Wait::Same(load.Current());
    }
  };
  ASSERT_TRUE(RunToEnd(run()));
  EXPECT_EQ(trace.values, std::vector<std::string>{"failed"});
}

// "prism-test" gives two results, the built-in theme and then the listed item. "PRISM-TEST" still
// matches the list but not the template path, so it also gives two, the first without a theme.
// "unlisted" gives just that one empty result, and the default id gives none.
TEST_F(SkinServicesTest, ANoteThemeWithoutAddressYieldsTheBuiltInThemeFirst) {
  struct Row {
    const char* stored;
    std::vector<std::string> values;
    bool firstHoldsTheme;
  };
  for (const Row& row :
       {Row{"prism-test", {"loaded", "loaded"}, true}, Row{"PRISM-TEST", {"loaded", "loaded"}, false},
        Row{"unlisted", {"loaded"}, false}, Row{"default-note", {}, false}}) {
    SCOPED_TRACE(row.stored);
    engine::PlayerPrefs::SetString("NOTE-InUseCharacter", row.stored);
    const LoadTrace trace = Trace(SelectedNoteResource::Instance()->GetInUseNote());
    EXPECT_EQ(trace.values, row.values);
    // The cast is null both for an empty reference and for an object of another type, so this one
    // check covers either way of not holding a theme.
    EXPECT_EQ(dynamic_cast<NoteThemeData*>(trace.loaded.Get()) != nullptr, row.firstHoldsTheme);
  }
}

// The steps build on each other and must stay in order: no address at all, the collection's own
// address, the setting answered by the copy on the device, and a new fetch once that copy is
// deleted.
TEST_F(SkinServicesTest, TheCollectionRefreshUsesTheSettingElseItsOwnAddressAndTheCacheFor12Hours) {
  // The served document names its class in "$type", and that name can be turned into an object
  // only after the type is registered.
  engine::DataAssets::RegisterType<HealthBarCollection>();
  // The extra pair of braces around the item makes "collection" an array holding one object; with
  // one pair fewer it would be the object itself.
  const nlohmann::json served = {
      {"$type", "HealthBarCollection"},
      {"collection", {{{"id", "cloud-bar"}, {"prefabFolder", "healthbars/items"}}}}};
  Serve("/bars.bundle",
        OneAssetBundle("bars", "healthbarresourcecollection.asset.json", "data", served.dump()),
        "application/octet-stream");
  StartServer();
  ASSERT_TRUE(started_);
  SelectedHealthBarResource* service = SelectedHealthBarResource::Instance();

  GameConfig::HEALTHBAR_CLOUD_URL = "";
  ASSERT_TRUE(RunToEnd(service->DownloadCollectionCor()));
  EXPECT_EQ(service->Collection(), bars_.get()) << "no address: nothing asked";
  EXPECT_TRUE(server_->Seen().empty());

  bars_->SetCloudAssetUrl(server_->Url("/bars.bundle", "localhost"));
  ASSERT_TRUE(RunToEnd(service->DownloadCollectionCor()));
  ASSERT_NE(service->Collection(), bars_.get()) << "the collection's own address";
  EXPECT_EQ(service->Collection()->collection[0]->Id(), "cloud-bar");

  // Putting the fixture's collection back makes a reload visible: if the refresh below loaded the
  // stored copy again, Collection() would no longer be bars_.get().
  service->SetCollection(bars_.get());
  GameConfig::HEALTHBAR_CLOUD_URL = server_->Url("/bars.bundle", "localhost");
  // The collection's own address now leads nowhere, so only the setting can bring the second
  // request to "/bars.bundle" after the deletion below. That shows the setting wins when both are
  // filled.
  bars_->SetCloudAssetUrl("https://127.0.0.1:1/never");
  ASSERT_TRUE(RunToEnd(service->DownloadCollectionCor()));
  EXPECT_EQ(service->Collection(), bars_.get()) << "a fresh copy on the device is not loaded again";
  EXPECT_EQ(server_->SeenAt("/bars.bundle").size(), 1u);

  // Without this the copy fetched a moment ago would still be fresh, and the next refresh would
  // again ask the server for nothing.
  service->DeleteAllDownloadedAssetFiles();
  ASSERT_TRUE(RunToEnd(service->DownloadCollectionCor()));
  EXPECT_EQ(server_->SeenAt("/bars.bundle").size(), 2u) << "deleted, so fetched again";
  EXPECT_NE(service->Collection(), bars_.get());
}

// Each kind's refresh takes the bundle's asset of its own name: the collection's lower-cased class name, the
// note list's as written, and for the per-turn combo the judgement texts' name, as the server ships them.
TEST_F(SkinServicesTest, EachKindsRefreshTakesTheBundleAssetOfItsName) {
  // The address is a pointer to the config string itself, so that the loop can override the right
  // setting for each kind through the row.
  struct Row {
    CustomObjectService* service;
    std::string* address;
    const char* type;
    const char* asset;
  };
  engine::DataAssets::RegisterType<HealthBarCollection>();
  engine::DataAssets::RegisterType<ComboTextCollection>();
  engine::DataAssets::RegisterType<ComboTextEachTurnCollection>();
  engine::DataAssets::RegisterType<TouchEffectCollection>();
  engine::DataAssets::RegisterType<CountDownStartGameCollection>();
  engine::DataAssets::RegisterType<ListNoteResourceCollection>();
  const Row rows[] = {
      {SelectedHealthBarResource::Instance(), &GameConfig::HEALTHBAR_CLOUD_URL, "HealthBarCollection",
       "healthbarresourcecollection"},
      {SelectedComboTextResource::Instance(), &GameConfig::COMBO_TEXT_EFFECT_CLOUD_URL, "ComboTextCollection",
       "combotextresourcecollection"},
      {SelectedComboTextEachTurnResource::Instance(), &GameConfig::COMBO_TEXT_EACH_TURN_CLOUD_URL,
       "ComboTextEachTurnCollection", "combotextresourcecollection"},
      {SelectedTouchEffectResource::Instance(), &GameConfig::TOUCH_EFFECT_CLOUD_URL, "TouchEffectCollection",
       "toucheffectresourcecollection"},
      {SelectedCountDownStartGameResource::Instance(), &GameConfig::COUNT_DOWN_START_GAME_CLOUD_URL,
       "CountDownStartGameCollection", "countdownstartgameresourcecollection"},
      {SelectedNoteResource::Instance(), &GameConfig::NOTE_CLOUD_URL, "ListNoteResourceCollection",
       "ListNoteResourceCollection"},
  };
  // Routes and bundles are named after the type and not the asset, because both combo kinds look
  // for "combotextresourcecollection" and would otherwise share one route. The id, such as
  // "cloud-ComboTextCollection", then shows whose bundle was taken.
  for (const Row& row : rows) {
    const nlohmann::json served = {{"$type", row.type},
                                   {"collection", {{{"id", std::string("cloud-") + row.type}}}}};
    Serve(std::string("/") + row.type + ".bundle",
          OneAssetBundle(row.type, std::string(row.asset) + ".asset.json", "data", served.dump()),
          "application/octet-stream");
  }
  StartServer();
  ASSERT_TRUE(started_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    // Declared inside the loop, so each override belongs to a single row. The services of all six
    // kinds are asked in turn while only the address of the current one is being tested.
    ConfigOverride<std::string> address(*row.address,
                                        server_->Url(std::string("/") + row.type + ".bundle", "localhost"));
    ASSERT_TRUE(RunToEnd(row.service->DownloadCollectionCor()));
    const CustomObjectCollection* taken = row.service->Collection();
    // The fixture sets a collection only for health bars and notes, so for the other kinds a null
    // here means the refresh brought nothing. The fatal checks guard the index below, and a
    // failure in one row ends the test before the later kinds are tried.
    ASSERT_NE(taken, nullptr);
    ASSERT_EQ(taken->collection.size(), 1u);
    EXPECT_EQ(taken->collection[0]->Id(), std::string("cloud-") + row.type);
  }
}

// The first bundle has the right asset name but a number as id and text as coin value. The second
// holds a valid document under a name the health bars don't look for. Both must end the routine
// normally, log an error and leave the very same collection object in place.
TEST_F(SkinServicesTest, ABadCollectionBundleIsRefusedWithAnErrorAndTheHeldOneStays) {
  engine::DataAssets::RegisterType<HealthBarCollection>();
  struct Row {
    const char* path;
    const char* asset;
    const char* document;
    const char* error;  // a part of the error logged
  };
  const Row rows[] = {
      {"/wrong-types.bundle", "healthbarresourcecollection.asset.json",
       R"({"$type": "HealthBarCollection", "collection": [{"id": 5, "coin": "many"}]})", "collection"},
      {"/other-asset.bundle", "touchcollection.asset.json",
       R"({"$type": "HealthBarCollection", "collection": [{"id": "cloud-bar"}]})",
       "No asset healthbarresourcecollection in bundle bad"},
  };
  for (const Row& row : rows)
    Serve(row.path, OneAssetBundle("bad", row.asset, "data", row.document), "application/octet-stream");
  StartServer();
  ASSERT_TRUE(started_);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    GameConfig::HEALTHBAR_CLOUD_URL = server_->Url(row.path, "localhost");
    engine::LogCapture log;
    ASSERT_TRUE(RunToEnd(SelectedHealthBarResource::Instance()->DownloadCollectionCor()));
    EXPECT_EQ(SelectedHealthBarResource::Instance()->Collection(), bars_.get());
    EXPECT_TRUE(log.Contains(row.error, engine::LogLevel::kError));
  }
}

// Adds what the preload needs beyond health bars and notes: a selka list with a default and a
// custom entry, and a touch effect list with one item.
class PreloadTest : public SkinServicesTest {
 protected:
  PreloadTest() {
    engine::Templates::Register("characters/lumi",
                                [] { return engine::GameObject::Create("lumi-template"); });
    selkas_ = Collection(std::vector<std::string>{"default-sk", "lumi"}, "selkas");
    SelectedCharacterResource::Instance()->selkas = selkas_.get();
    touches_ =
        Skins<TouchEffectCollection>({Item("sparks", "toucheffects/items")}, "TouchEffectResourceCollection");
    SelectedTouchEffectResource::Instance()->SetCollection(touches_.get());
  }
  // Uses EXPECT because the fatal ASSERT macros return without a value and so don't compile in a
  // function that returns one. The cache is handed back even after a failed run, and it is the
  // shared instance, so slots filled by one call are still there at the next.
  CustomObjectCacheManager* Preload() {
    CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
    EXPECT_TRUE(RunToEnd(cache->PreloadAll()));
    return cache;
  }
  std::unique_ptr<CharacterResourceCollection> selkas_;
  std::unique_ptr<TouchEffectCollection> touches_;
};

// Names come out in the order of this table, whatever order the slots were filled in. Expected
// lists have to follow it: "noteTheme" stands before "touchEffect" although the row stores the
// touch effect first.
std::vector<std::string> Slots(const CustomObjectCacheManager& cache) {
  std::vector<std::string> filled;
  const std::pair<const char*, const engine::Ref<engine::GameObject>*> slots[] = {
      {"dorvin", &cache.dorvin},
      {"selka", &cache.selka},
      {"opponent", &cache.opponent},
      {"noteTheme", &cache.noteTheme},
      {"countDown", &cache.countDownStartGame},
      {"comboText", &cache.comboText},
      {"healthBar", &cache.healthBar},
      {"touchEffect", &cache.touchEffect},
      {"comboTextEachTurn", &cache.comboTextEachTurn}};
  for (const auto& [name, slot] : slots)
    if (*slot) filled.push_back(name);
  return filled;
}

TEST_F(PreloadTest, OnlyKindsWithACustomItemInUseAndTheirSwitchOnArePreloaded) {
  struct Row {
    const char* name;
    std::vector<std::pair<const char*, const char*>> stored;
    int touchSwitch;
    std::vector<std::string> filled;
  };
  // The two touch effect rows store the same "sparks" id and differ in the switch, so an empty
  // result with the switch at 0 can't be blamed on a missing item. "nobody" has no template, so
  // its slot stays empty.
  for (const Row& row : {
           Row{"every default", {}, 1, {}},
           Row{"the companion only", {{"SK-InUseCharacter", "lumi"}}, 1, {"selka"}},
           Row{"touch effect and note",
               {{"toucheffect-InUseCharacter", "sparks"}, {"NOTE-InUseCharacter", "prism-test"}},
               1,
               {"noteTheme", "touchEffect"}},
           Row{"touch effect switched off", {{"toucheffect-InUseCharacter", "sparks"}}, 0, {}},
           Row{"a failed load", {{"healthbar-InUseCharacter", "nobody"}}, 1, {}},
       }) {
    SCOPED_TRACE(row.name);
    // The rows share the preferences and the singletons, so what one leaves behind has to go
    // before the next. The selka slot gets no reset of its own, yet the row after "the companion
    // only" expects it empty, so the steps up to the end of the preload must clear it.
    engine::PlayerPrefs::DeleteAll();
    SelectedCharacterResource::Instance()->ResetSelectedCharacter();
    CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
    cache->noteTheme.Reset();
    cache->touchEffect.Reset();
    for (const auto& [key, id] : row.stored) engine::PlayerPrefs::SetString(key, id);
    ConfigOverride<int> touch(GameConfig::CUSTOM_TOUCH_EFFECT_ENABLE, row.touchSwitch);
    EXPECT_EQ(Slots(*Preload()), row.filled);
  }
}

TEST_F(PreloadTest, AnEmptyResultEmptiesTheSlotAndAFailedLoadKeepsIt) {
  CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  engine::GameObject* earlier = engine::GameObject::Create("earlier");
  // Both slots start with the same live object, so the different outcome below can come only from
  // the kind of result each load gave.
  cache->noteTheme = earlier;
  cache->healthBar = earlier;
  engine::PlayerPrefs::SetString("NOTE-InUseCharacter", "unlisted");  // its built-in theme is missing: empty
  engine::PlayerPrefs::SetString("healthbar-InUseCharacter", "nobody");  // no result at all
  Preload();
  EXPECT_FALSE(cache->noteTheme);
  EXPECT_EQ(cache->healthBar.Get(), earlier);
}

}  // namespace
}  // namespace tapline::testing

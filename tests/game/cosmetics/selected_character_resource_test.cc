// The characters in use of the three slots: lookups, caching, random picks, GIF ids and the manager's lists.
#include "game/cosmetics/selected_character_resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/resource_manager.h"
#include "game/storage/storage_registry.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// SaveGif swaps the id by searching for its text, so that word must not occur earlier in the
// description.
constexpr const char* kGifDescription = R"({"id": "wisp", "animations": [{"name": "Idle", "url": ""}]})";

// The fixture owns the three collections and hands the store plain pointers to them, so the
// store's slots can be read only while the fixture is alive. The members are built before the
// constructor body runs, so the pointers are set by then.
class SelectedCharactersTest : public engine::testing::WorldTest {
 protected:
  SelectedCharactersTest() {
    store_ = SelectedCharacterResource::Instance();
    store_->dorvins = dorvins_.get();
    store_->selkas = selkas_.get();
    store_->opponents = opponents_.get();
  }
  // A GIF description saved as the character maker saves it.
  static void SaveGif(const std::string& id) {
    // The 4 is the length of "wisp" and has to change with it. The new id goes into the JSON
    // unescaped, so it must not contain a quote or a backslash.
    std::string text = kGifDescription;
    text.replace(text.find("wisp"), 4, id);
    const auto folder = engine::DataFolder::Path() / "characters" / "gif";
    // A failed ASSERT leaves only this helper; the calling test runs on and then also fails at its
    // lookup.
    ASSERT_TRUE(engine::Files::CreateDirectories(folder, engine::DataFolder::Path()));
    ASSERT_TRUE(engine::Files::WriteAllText(folder / (id + ".json"), text, folder));
  }

  // The order matters: the first record is the id a fresh install uses, and tests pick others by
  // position, as index 2 for orin.
  std::unique_ptr<CharacterResourceCollection> dorvins_ =
      Collection(std::vector<std::string>{"default-dv", "mira", "orin"}, "dorvins");
  std::unique_ptr<CharacterResourceCollection> selkas_ =
      Collection(std::vector<std::string>{"default-sk", "lumi"}, "selkas");
  std::unique_ptr<CharacterResourceCollection> opponents_ =
      Collection(std::vector<std::string>{"default-op", "orin", "mira"}, "opponents");
  SelectedCharacterResource* store_ = nullptr;
};

TEST_F(SelectedCharactersTest, EachSlotFindsItsStoredIdInItsCollection) {
  EXPECT_EQ(store_->Dorvin()->Id(), "default-dv") << "a fresh install reads the defaults";
  EXPECT_EQ(store_->Selka()->Id(), "default-sk");
  EXPECT_EQ(store_->Opponent()->Id(), "default-op");
  EXPECT_EQ(&store_->Dorvin()->Resource(), dorvins_->characterResources[0].get()) << "the shared record";

  struct Row {
    const char* name;
    std::string stored;
    std::string found;
  };
  // An id that matches nothing still gives a handle, one whose Id() is empty, so the caller has to
  // test the id and not the pointer. The failed lookup logs a warning and does not fall back to
  // the default character.
  for (const Row& row : {Row{"a known id", "orin", "orin"}, Row{"an unknown id", "nobody", ""},
                         Row{"a path", "../mira", ""}, Row{"a 10 kB id", std::string(10'000, 'x'), ""}}) {
    SCOPED_TRACE(row.name);
    engine::PlayerPrefs::SetString("OP-InUseCharacter", row.stored);
    // The opponent was read before this write, so without the reset the slot could answer with its
    // earlier handle.
    store_->ResetSelectedCharacter();
    engine::LogCapture log;
    EXPECT_EQ(store_->Opponent()->Id(), row.found);
    if (row.found.empty()) {
      EXPECT_TRUE(log.Contains("No character", engine::LogLevel::kWarning));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("OP-InUseCharacter", ""), row.stored) << "the stored id stays";
  }
}

TEST_F(SelectedCharactersTest, ThePlayerHandleIsCachedUntilAResetAPickOrAWrite) {
  const auto first = store_->Dorvin();
  // Writing the key directly does not tell the store, so code that does this must also call
  // ResetSelectedCharacter before the new id is seen.
  engine::PlayerPrefs::SetString("InUseCharacter", "mira");
  EXPECT_EQ(store_->Dorvin(), first) << "the cached handle is handed out without reading the id";
  store_->ResetSelectedCharacter();
  EXPECT_EQ(store_->Dorvin()->Id(), "mira");
  // Index 2 of default-dv, mira, orin is orin. No reset is needed here, since the pick stores the
  // id and drops the handle itself.
  EXPECT_TRUE(store_->RandomDorvinSelect(2));
  EXPECT_EQ(store_->Dorvin()->Id(), "orin") << "a pick clears the cache";
  const auto written = std::make_shared<CharacterResourceHandle>(Record("lumi"));
  // The player's collection has no lumi, so a lookup by id could not produce this handle; getting
  // it back shows that the store keeps the very one it was given.
  store_->SetDorvin(written);
  EXPECT_EQ(store_->Dorvin(), written);
  EXPECT_EQ(store_->Selka()->Id(), "default-sk");
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "lumi");
  EXPECT_EQ(store_->Selka()->Id(), "default-sk") << "only a GIF id replaces the companion's cached handle";
}

TEST_F(SelectedCharactersTest, AResetAlsoEmptiesThePreloadedCharactersOnly) {
  CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
  engine::GameObject* kept = engine::GameObject::Create("preloaded");
  cache->dorvin = kept;
  cache->selka = kept;
  cache->opponent = kept;
  cache->healthBar = kept;
  // One object fills all four fields, so the only thing that decides which are emptied is the
  // field itself. The reset reaches into this second manager, and whatever was preloaded for the
  // characters has to be set again afterwards.
  store_->ResetSelectedCharacter();
  EXPECT_FALSE(cache->dorvin || cache->selka || cache->opponent);
  EXPECT_EQ(cache->healthBar.Get(), kept);
}

TEST_F(SelectedCharactersTest, AGifIdResolvesToTheCustomListFirstThenTheSavedDescription) {
  SaveGif("wisp");
  SaveGif("ember");
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "wisp");
  const auto fromFile = store_->Selka();
  EXPECT_TRUE(fromFile->Resource().IsGifCharacter());
  // `fromFile` keeps the first handle alive, so the second cannot reuse its address and the
  // comparison is meaningful.
  EXPECT_NE(store_->Selka(), fromFile) << "a GIF id makes a new companion handle at each read";

  auto custom = std::make_shared<CharacterGifData>();
  custom->id = "wisp";
  // The saved description sets no scale, so this value marks the record that came from the custom
  // list.
  custom->scale = 7;
  store_->customCharacters = {CharacterResource::FromGifData(custom, false)};
  EXPECT_EQ(store_->GetCharacterGifData("wisp")->scale, 7) << "the downloaded one wins";
  EXPECT_NE(store_->GetCharacterGifData("ember"), nullptr) << "an id the custom list lacks reads the file";
  // Unlike the slots, which give a handle with an empty id, this lookup gives null when it finds
  // nothing.
  EXPECT_EQ(store_->GetCharacterGifData(""), nullptr);
  EXPECT_EQ(store_->GetCharacterGifData("nobody"), nullptr);

  engine::PlayerPrefs::SetString("InUseCharacter", "ember");
  const auto player = store_->Dorvin();
  EXPECT_TRUE(player->Resource().IsGifCharacter());
  EXPECT_EQ(store_->Dorvin(), player) << "the player's GIF handle is cached too";
}

TEST_F(SelectedCharactersTest, ARandomPickNeverTakesTheFirstAndAlwaysClearsTheCache) {
  struct Row {
    const char* name;
    int size;
    int index;
    bool answer;
    std::set<std::string> stored;  // empty: nothing is stored
  };
  // An index of -1 asks for a random pick; others wrap by the collection's size. With three
  // records, 5 becomes 5 - 3 = 2 and -4 becomes -4 + 6 = 2, both op-2. With one record or none
  // there is nothing besides the first to choose, so the answer is false and no id is written.
  const std::vector<Row> rows = {
      {"random among three", 3, -1, true, {"op-1", "op-2"}},
      {"an index past the end wraps", 3, 5, true, {"op-2"}},
      {"a negative index wraps", 3, -4, true, {"op-2"}},
      {"random with one", 1, -1, false, {}},
      {"index with one", 1, 5, false, {}},
      {"an empty collection", 0, -1, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> ids;
    for (int i = 0; i < row.size; ++i) ids.push_back("op-" + std::to_string(i));
    const auto collection = Collection(ids, "opponents");
    store_->opponents = collection.get();
    // Repeating exposes a random pick that could take op-0: an even draw among all three would
    // miss it twenty times running with a chance of (2/3)^20, about 0.03 percent.
    for (int attempt = 0; attempt < 20; ++attempt) {
      // Deleting the key first means that whatever is read after the pick was written by this
      // attempt.
      engine::PlayerPrefs::DeleteKey("OP-InUseCharacter");
      const auto before = store_->Opponent();
      EXPECT_EQ(store_->RandomOPSelect(row.index), row.answer);
      const std::string stored = engine::PlayerPrefs::GetString("OP-InUseCharacter", "");
      if (row.stored.empty())
        EXPECT_EQ(stored, "");
      else
        EXPECT_TRUE(row.stored.count(stored)) << stored;
      // This holds for refused picks too: the handle goes even when the answer is false. `before`
      // still owns the old one, so a new handle cannot share its address.
      EXPECT_NE(store_->Opponent(), before) << "the slot's handle was dropped";
    }
  }
}

// orin is in use by both the player and the opponent, and the player's slot, 0, wins. lumi is in
// the companion's collection but not in use, so it gives -1: what counts is the selected id, not
// membership.
TEST_F(SelectedCharactersTest, TheSlotOfAnIdIsTheFirstThatUsesIt) {
  engine::PlayerPrefs::SetString("InUseCharacter", "orin");
  engine::PlayerPrefs::SetString("OP-InUseCharacter", "orin");
  EXPECT_EQ(store_->GetSelectedCharacterType("orin"), 0);
  EXPECT_EQ(store_->GetSelectedCharacterType("default-sk"), 1);
  EXPECT_EQ(store_->GetSelectedCharacterType("lumi"), -1);
  EXPECT_EQ(store_->GetCollection("selkas"), selkas_.get());
  EXPECT_EQ(store_->GetCollection("nothing"), nullptr);
}

// The player's list goes in whole as mira, orin, mira. From the companion's list orin is dropped
// as already present, the first lumi is added and the second dropped, which leaves four. The
// opponents stay unset, so building the list must cope with a missing collection.
TEST(ResourceManagerTest, TheCharacterListKeepsThePlayersRepeatsAndDropsTheOthers) {
  ResourceManager manager;
  EXPECT_FALSE(manager.HasDorvins() || manager.HasSelkas() || manager.HasOpponents());
  // The helper returns a unique owner, and release() hands the collection to the shared pointer,
  // which then frees it.
  manager.dorvins = std::shared_ptr<CharacterResourceCollection>(
      Collection(std::vector<std::string>{"mira", "orin", "mira"}).release());
  manager.selkas = std::shared_ptr<CharacterResourceCollection>(
      Collection(std::vector<std::string>{"orin", "lumi", "lumi"}).release());
  EXPECT_TRUE(manager.HasDorvins() && manager.HasSelkas());
  EXPECT_FALSE(manager.HasOpponents());
  std::vector<std::string> ids;
  for (const auto& c : manager.SelectedCharacters()) ids.push_back(c->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"mira", "orin", "mira", "lumi"}));
}

// The override lasts for the whole test and so covers all three calls. DeleteDownloadedFiles
// returns nothing to compare; the test asks only that the call comes back.
TEST(ResourceManagerTest, WithoutAnAddressNothingIsFetchedOrDeleted) {
  ConfigOverride<std::string> none(GameConfig::CHARACTER_CLOUD_URL, "");
  EXPECT_TRUE(Trace(ResourceManager::Download()).values.empty());
  EXPECT_TRUE(Trace(ResourceManager::LoadFromCache()).values.empty());
  ResourceManager::DeleteDownloadedFiles();
}

}  // namespace
}  // namespace tapline::testing

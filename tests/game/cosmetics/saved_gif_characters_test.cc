#include "game/cosmetics/saved_gif_characters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/character_gif_data.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class SavedGifCharactersTest : public engine::testing::WorldTest {
 protected:
  SavedGifCharactersTest() {
    engine::DataFolder::SetRoot(data_.Path());
    engine::PlayerPrefs::DeleteAll();
  }
  ~SavedGifCharactersTest() override { engine::DataFolder::SetRoot({}); }
  static std::string Stored() { return engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, "<absent>"); }
  static void Store(const std::string& text) {
    engine::PlayerPrefs::SetString(SavedGifCharacters::kKey, text);
  }
  static void Describe(const std::string& id, bool sings) {
    CharacterGifData data;
    data.id = id;
    data.animations.resize(1);
    data.animations[0].name = sings ? "Sing0" : "Idle";
    ASSERT_TRUE(data.Save());
  }

  engine::testing::TempFolder data_;
};

TEST(SavedGifCharactersSplit, KeepsEmptyPartsAndGivesNoneForTheEmptyText) {
  const struct {
    const char* stored;
    std::vector<std::string> parts;
  } cases[] = {{"", {}},        {"a", {"a"}},     {"b,a", {"b", "a"}}, {"b,,a", {"b", "", "a"}},
               {",", {"", ""}}, {"a,", {"a", ""}}};
  for (const auto& c : cases) EXPECT_EQ(SavedGifCharacters::Split(c.stored), c.parts) << c.stored;
}

// Adding puts a new id in front and leaves a stored one where it is; removing takes out the first equal
// part and writes nothing when there is none.
TEST_F(SavedGifCharactersTest, AddPrependsOnceAndRemoveTakesTheFirstEqualPart) {
  const struct {
    const char* before;  // null: the key is absent
    bool add;
    const char* id;
    const char* after;  // "<absent>": nothing was written
  } cases[] = {{"a", true, "b", "b,a"},    {"b,a", true, "a", "b,a"},         {nullptr, true, "x", "x"},
               {"", true, "x", "x"},       {"b,a", false, "a", "b"},          {"a", false, "a", ""},
               {"b,a", false, "c", "b,a"}, {nullptr, false, "a", "<absent>"}, {"a,b,a", false, "a", "b,a"},
               {"a,,b", false, "", "a,b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.before ? c.before : "<absent>") << (c.add ? " + " : " - ") << c.id);
    engine::PlayerPrefs::DeleteAll();
    if (c.before) Store(c.before);
    if (c.add)
      EXPECT_TRUE(SavedGifCharacters::AddNewCharacter(c.id));
    else
      SavedGifCharacters::RemoveCharacter(c.id);
    EXPECT_EQ(Stored(), c.after);
  }
}

// An id the comma list or a file name cannot hold is refused, said why, and the stored list stays.
TEST_F(SavedGifCharactersTest, AnIdWithACommaOrSlashOrNothingIsRefused) {
  for (const char* id : {"a,b", "../outside", "x/y", ""}) {
    SCOPED_TRACE(id);
    Store("kept");
    engine::LogCapture log;
    const engine::Status added = SavedGifCharacters::AddNewCharacter(id);
    ASSERT_FALSE(added);
    EXPECT_NE(added.ErrorMessage().find("refused"), std::string::npos);
    EXPECT_TRUE(log.Contains("is refused", engine::LogLevel::kError));
    EXPECT_EQ(Stored(), "kept");
  }
}

// The list reads each stored id's description in stored order; an empty part, a missing file and a
// damaged one are left out, each with an error, and the rest still list.
TEST_F(SavedGifCharactersTest, TheListReadsTheDescriptionsInStoredOrderAndSkipsWhatDoesNotLoad) {
  Describe("reed", true);
  Describe("cog", false);
  Describe("broken", true);
  ASSERT_TRUE(engine::Files::WriteAllText(data_ / "characters/gif/broken.json", "{ not json", data_.Path()));
  Store("cog,,missing,broken,reed");
  engine::LogCapture log;
  const auto records = SavedGifCharacters::LoadCharacterList();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->Id(), "cog");
  EXPECT_EQ(records[1]->Id(), "reed");
  for (const auto& record : records) {
    ASSERT_TRUE(record->gifCharacterData);
    EXPECT_TRUE(record->canUnlockByAds);
    EXPECT_EQ(record->gifCharacterData->animations.size(), 1u) << "not filtered";
  }
  for (const char* id : {"\"\"", "\"missing\"", "\"broken\""})
    EXPECT_TRUE(
        log.Contains(std::string("saved character ") + id + " does not load", engine::LogLevel::kError))
        << id;
  Store("");
  EXPECT_TRUE(SavedGifCharacters::LoadCharacterList().empty());
}

}  // namespace
}  // namespace tapline

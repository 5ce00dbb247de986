/*
 * Runs the same texts through the catalogue reader and through the general data asset reader, and
 * requires both to agree on what is accepted and on the JSON written back. ReadAllSteps drives a
 * reader in the order the tests rely on: construct it, call Step until it reports the end, then
 * Take the result. The fixture registers one sprite and one asset of another kind, so a reference
 * in a text can resolve, miss or meet the wrong kind. A second test counts the steps of a
 * catalogue holding more pictures than one step resolves.
 */
#include "game/catalogue/song_catalogue_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_assets.h"
#include "engine/data/json_value.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

class SongCatalogueReaderTest : public CatalogueTest {
 protected:
  SongCatalogueReaderTest() {
    // The texts name "SongData" in "$type", so the type is registered before any test body hands
    // them to DataAssets::FromJson.
    engine::DataAssets::RegisterType<SongData>();
    icon_ = RegisterResource("Sprites/Icons/ReaderTestFace",
                             engine::Sprite::Owning(std::make_unique<engine::Texture2D>(2, 2)));
    // An asset of another kind than a picture.
    RegisterResource("ReaderTestCatalogue", std::make_unique<SongData>());
  }

  // The count starts at one because the call of Step that returns true ends the loop without
  // running its body: a reader done at its first call counts 1, one that first returns false twice
  // counts 3. The count is written for a failed reading too.
  static engine::Result<std::unique_ptr<SongData>> ReadAllSteps(const std::string& text,
                                                                int* steps = nullptr) {
    SongCatalogueReader reader(text);
    int count = 1;
    while (!reader.Step()) ++count;
    if (steps) *steps = count;
    return reader.Take();
  }

  // Compared by address, so a resolved reference must lead to this very sprite and not to an equal
  // one.
  engine::Sprite* icon_ = nullptr;
};

// The reader gives what DataAssets::FromJson gives for the same text: every record field, the lenient
// forms, picture references resolved through the registry (a missing one as null, one of another kind
// refused), the catalogue-wide fields; and it refuses what FromJson refuses.
TEST_F(SongCatalogueReaderTest, ReadsAsTheDataAssetReaderDoes) {
  const char* documents[] = {
      R"({"$type": "SongData", "cloudSongDataUrl": "https://tapline.example/c", "listHotSongsID": ["b"],
          "listSong": [
            {"id": "a", "weekId": "w1", "bpm": "128", "unlockType": "BY_COIN", "isShow": "TRUE",
             "opCharacterIcon": {"asset": "Sprites/Icons/ReaderTestFace"}, "futureField": 3},
            {"id": "b", "weekId": "w2", "gameType": 0, "myCharacterIcon": null,
             "modIcon": {"asset": "Sprites/Icons/ReaderTestFace"}}]})",
      R"({"$type": "SongData"})",
      R"({"$type": "SongData", "listSong": []})",
      R"({"$type": "SongData", "listSong": [{"id": "a", "modIcon": {"asset": "Sprites/Icons/Nowhere"}}]})",
      R"({"$type": "SongData", "listSong": [{"id": "a", "modIcon": {"asset": "ReaderTestCatalogue"}}]})",
      R"({"$type": "SongData", "listSong": [{"id": "a", "modIcon": {"id": "local"}}]})",
      R"({"$type": "SongData", "listSong": [{"id": "a", "bpm": 1.5}]})",
      R"({"$type": "SongData", "listSong": [{"id": "a", "unlockType": "NOT_A_KIND"}]})",
      R"({"$type": "SongData", "listSong": [17]})",
      R"({"$type": "SongData", "listSong": {"id": "a"}})",
      R"({"$type": "Nothing", "listSong": []})",
      R"([1, 2])",
      R"({"$type": "SongData", "listSong": [{"id": )",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    engine::Result<nlohmann::json> json = engine::ParseJson(text);
    // A text that does not parse never reaches FromJson. Its parse error becomes a failed result
    // instead, so the cut-off text at the end of the list is compared as a refusal like the
    // others.
    engine::Result<std::unique_ptr<engine::DataAsset>> expected =
        json ? engine::DataAssets::FromJson(json.Value())
             : engine::Result<std::unique_ptr<engine::DataAsset>>(engine::Error{json.ErrorMessage()});
    engine::Result<std::unique_ptr<SongData>> read = ReadAllSteps(text);
    // On a mismatch exactly one side failed, and the message printed is that side's.
    ASSERT_EQ(read.Ok(), expected.Ok()) << (read ? expected.ErrorMessage() : read.ErrorMessage());
    if (!read) continue;
    // A result of another type would throw here and fail the test, rather than be compared as a
    // catalogue.
    const auto& want = dynamic_cast<const SongData&>(*expected.Value());
    EXPECT_EQ(engine::JsonText(engine::DataAssets::ToJson(*read.Value()).Value()),
              engine::JsonText(engine::DataAssets::ToJson(want).Value()));
  }
  // The comparison above would also hold if both readers lost a picture in the same way, so the
  // first text is read again and its pointers are checked directly.
  engine::Result<std::unique_ptr<SongData>> first = ReadAllSteps(documents[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.Value()->listSong[0]->opCharacterIcon.Get(), icon_);
  EXPECT_EQ(first.Value()->listSong[1]->modIcon.Get(), icon_);
}

// The frame thread's part comes in slices: a catalogue of many songs with pictures takes several steps,
// and each song still gets its picture.
TEST_F(SongCatalogueReaderTest, ResolvesPicturesASliceOfReferencesPerStep) {
  nlohmann::json songs = nlohmann::json::array();
  // Two full slices and one reference over, with one reference per song: a slice of 100 would give
  // 201 songs, resolved as 100, 100 and 1.
  const size_t count = 2 * SongCatalogueReader::kReferencesPerStep + 1;
  for (size_t i = 0; i < count; ++i)
    songs.push_back({{"id", "song" + std::to_string(i)},
                     {"weekId", "w"},
                     {"opCharacterIcon", {{"asset", "Sprites/Icons/ReaderTestFace"}}}});
  int steps = 0;
  engine::Result<std::unique_ptr<SongData>> read =
      ReadAllSteps(nlohmann::json{{"$type", "SongData"}, {"listSong", songs}}.dump(), &steps);
  ASSERT_TRUE(read);
  ASSERT_EQ(read.Value()->listSong.size(), count);
  EXPECT_GE(steps, 4) << "the catalogue, then three slices of pictures";
  for (const SongPtr& song : read.Value()->listSong) EXPECT_EQ(song->opCharacterIcon.Get(), icon_);
}

}  // namespace
}  // namespace tapline::testing

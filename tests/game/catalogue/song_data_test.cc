/*
 * Checks what a catalogue derives from the icons of its songs and how it reads its nested records
 * from JSON. The icon tests fill the song list before they ask for avatars or icons, because both
 * are built once from the songs present at that moment. Lookup by name then works on what was
 * built. The last test parses a text directly and needs no fixture.
 */
#include "game/catalogue/song_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/data/record_json.h"
#include "engine/render/texture.h"
#include "tests/game/catalogue/catalogue_fixture.h"

namespace tapline::testing {
namespace {

// A catalogue whose songs carry named icons.
class SongDataIconsTest : public CatalogueTest {
 protected:
  // Each call makes a new sprite, even for a name used before. The returned pointer stays good as
  // more are added, since a growing vector moves the owning pointers and not the sprites.
  engine::Sprite* Icon(const std::string& name) {
    sprites_.push_back(engine::Sprite::Create(&texture_));
    sprites_.back()->SetName(name);
    return sprites_.back().get();
  }
  // Either icon may be null. The week id follows from the song id, so song "c" has week "w-c".
  SongPtr SongWith(const std::string& id, engine::Sprite* mine, engine::Sprite* opponent) {
    auto song = std::make_shared<Song>(FixtureSong(id, "w-" + id));
    song->myCharacterIcon = mine;
    song->opCharacterIcon = opponent;
    return song;
  }

  // Declared before the sprites that are made from its address, so it is destroyed after them.
  engine::Texture2D texture_{4, 4};
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
  SongData icons_;
};

TEST_F(SongDataIconsTest, OneAvatarPerIconNameTheFirstSongGivingItsTexts) {
  engine::Sprite* mira = Icon("mira");
  engine::Sprite* orin = Icon("orin");
  engine::Sprite* miraAgain = Icon("mira");  // another sprite of the same name
  // Taken in order, own character first: "a" gives mira and orin, "none" gives nothing, both icons
  // of "b" repeat the name mira, and "c" gives vex. That leaves three avatars.
  icons_.listSong = {SongWith("a", mira, orin), SongWith("none", nullptr, nullptr),
                     SongWith("b", miraAgain, mira), SongWith("c", nullptr, Icon("vex"))};

  const std::vector<AvatarIconRecord>& avatars = icons_.CharacterIconDatas();
  std::vector<std::string> ids, songs;
  for (const AvatarIconRecord& avatar : avatars) {
    ids.push_back(avatar.id);
    songs.push_back(avatar.songId);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"mira", "orin", "vex"}));
  EXPECT_EQ(songs, (std::vector<std::string>{"a", "a", "c"}));
  EXPECT_EQ(avatars[0].sprite.Get(), mira);
  EXPECT_EQ(avatars[2].weekId, "w-c");

  ASSERT_EQ(icons_.CharacterIcons().size(), 3u);
  EXPECT_EQ(icons_.GetCharacterIcon("orin"), orin);
  EXPECT_EQ(icons_.GetCharacterIcon("lumi"), mira) << "an unknown id gives the first icon";

  // Built once: later songs do not change the caches; an explicit record is still added once.
  icons_.listSong.push_back(SongWith("d", Icon("lumi"), nullptr));
  EXPECT_EQ(icons_.CharacterIconDatas().size(), 3u);
  // The name orin is already present, so this call adds nothing; lumi is new, which takes the
  // records from three to four.
  icons_.AddCharacterIconData(orin, "orin", "x", "", "", "", "");
  icons_.AddCharacterIconData(Icon("lumi"), "lumi", "d", "Song d", "", "", "");
  EXPECT_EQ(icons_.CharacterIconDatas().size(), 4u);
  EXPECT_EQ(icons_.CharacterIcons().size(), 3u) << "the icon list keeps its first build";
}

TEST_F(SongDataIconsTest, WithoutIconsThereIsNoIcon) {
  icons_.listSong = {SongWith("a", nullptr, nullptr)};
  EXPECT_TRUE(icons_.CharacterIconDatas().empty());
  EXPECT_TRUE(icons_.CharacterIcons().empty());
  // The fallback to the first icon has nothing to return here, so the result is null.
  EXPECT_EQ(icons_.GetCharacterIcon("mira"), nullptr);
}

TEST(SongDataTest, CarriesTheSpareSongTheEventAndTheLocalBanners) {
  engine::Result<SongData> read = engine::FromJson<SongData>(R"({
      "tempSong": {"id": "spare"},
      "eventData": {"eventId": "ev", "listEventReward": [{"weekIndex": 1, "rewardType": 3, "rewardId": "n1"}],
                    "listWeekSetting": [{"index": 1, "weekName": "Week Two", "hardMode": 2}]},
      "localAdsBanners": [{"id": "b1", "screenType": 11, "gamePackageIds": ["app.one"]}]})");
  ASSERT_TRUE(read) << read.ErrorMessage();
  const SongData& catalogue = read.Value();
  EXPECT_EQ(catalogue.tempSong.id, "spare");
  ASSERT_EQ(catalogue.eventData.listEventReward.size(), 1u);
  // Enums are given as numbers in this text: 3 reads as ArrowTheme, and 2 in hardMode as hard.
  EXPECT_EQ(catalogue.eventData.listEventReward[0].rewardType, EventRewardType::ArrowTheme);
  // The text gives no number, so this is the record's default.
  EXPECT_EQ(catalogue.eventData.listEventReward[0].number, 1);
  EXPECT_EQ(catalogue.eventData.listWeekSetting[0].hardMode, DifficultMode::hard);
  ASSERT_EQ(catalogue.localAdsBanners.size(), 1u);
  EXPECT_EQ(catalogue.localAdsBanners[0].screenType, 11);
  EXPECT_EQ(catalogue.localAdsBanners[0].gamePackageIds, std::vector<std::string>{"app.one"});
}

}  // namespace
}  // namespace tapline::testing

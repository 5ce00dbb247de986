// The avatar picker's rows of four, its marks and its search over the icons' songs.
#include "game/ranking/profile/select_player_avatar_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/storage/storage_registry.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Icon 2 becomes icon-2 with "Song 2" and "song2", while the singer and week1 are the same for
// all, so a search can be made to hit one icon or every icon.
std::vector<AvatarIconRecord> Icons(int count) {
  std::vector<AvatarIconRecord> icons;
  for (int i = 0; i < count; ++i)
    icons.push_back({nullptr, "icon-" + std::to_string(i), "Song " + std::to_string(i), "Singer",
                     "song" + std::to_string(i), "week1", ""});
  return icons;
}

std::vector<size_t> RowSizes(const std::vector<PlayerAvatarRowData>& rows) {
  std::vector<size_t> sizes;
  for (const PlayerAvatarRowData& row : rows) sizes.push_back(row.avatars.size());
  return sizes;
}

class SelectPlayerAvatarPopupTest : public engine::testing::WorldTest {};

// The check without a stored id has to come before the id is stored, because MakeRows reads the
// selection from the storage each time it is called.
TEST_F(SelectPlayerAvatarPopupTest, IconsFallIntoRowsOfFourMarkedByTheStoredId) {
  struct Case {
    int icons;
    std::vector<size_t> rows;
  };
  // Nine icons give 4, 4 and 1. Eight must not leave an empty third row, and no icons give no row
  // at all.
  for (const Case& c : {Case{9, {4, 4, 1}}, Case{8, {4, 4}}, Case{0, {}}, Case{3, {3}}}) {
    SCOPED_TRACE(c.icons);
    EXPECT_EQ(RowSizes(SelectPlayerAvatarPopup::MakeRows(Icons(c.icons))), c.rows);
  }
  for (const PlayerAvatarRowData& row : SelectPlayerAvatarPopup::MakeRows(Icons(9)))
    for (const PlayerAvatarEntry& entry : row.avatars) EXPECT_FALSE(entry.selected) << "no stored id";
  StorageRegistry::Instance().PlayerSelections().SetPlayerAvatarId("icon-5");
  const std::vector<PlayerAvatarRowData> rows = SelectPlayerAvatarPopup::MakeRows(Icons(9));
  // Index 5 lies in row 5 / 4 = 1 at place 5 % 4 = 1.
  EXPECT_TRUE(rows[1].avatars[1].selected);
  EXPECT_FALSE(rows[1].avatars[0].selected);
}

TEST_F(SelectPlayerAvatarPopupTest, ASearchLooksThroughSixFieldsIgnoringCase) {
  std::vector<AvatarIconRecord> icons = Icons(3);
  icons[0].singer = "Mira Vale";
  icons[1].modId = "nightshift-pack";
  icons[2].songName = "Ember Run";
  struct Case {
    const char* key;
    std::vector<std::string> found;
  };
  // Each key is found in a different field, and the upper case keys match lower or mixed case
  // text. A part of the field is enough, as nightshift finds nightshift-pack, and week1 shows that
  // the icons keep their order.
  const std::vector<Case> cases = {
      {"mIRA vALE", {"icon-0"}},
      {"nightshift", {"icon-1"}},
      {"EMBER", {"icon-2"}},
      {"ICON-1", {"icon-1"}},
      {"week1", {"icon-0", "icon-1", "icon-2"}},
      {"nobody", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::string> found;
    for (const AvatarIconRecord& icon : SelectPlayerAvatarPopup::Matching(icons, c.key))
      found.push_back(icon.id);
    EXPECT_EQ(found, c.found);
  }
}

}  // namespace
}  // namespace tapline

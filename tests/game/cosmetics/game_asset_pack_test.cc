/*
 * Checks that an asset pack component reports itself as downloaded from its setup on, and that
 * neither download requests nor a new name change that.
 */
#include "game/cosmetics/game_asset_pack.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class GameAssetPackTest : public engine::testing::WorldTest {};

// A download cell polling a pack reaches its ready state at once, and its download requests change nothing.
TEST_F(GameAssetPackTest, APackIsOnTheDeviceAndItsDownloadRequestsChangeNothing) {
  auto* pack = engine::GameObject::Create("pack cell")->AddComponent<GameAssetPack>();
  pack->InitializeAssetPack("songs-extra", true);
  // The same full set of answers is checked before and after the requests, so a change in any of
  // them is caught.
  const auto expectOnTheDevice = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(pack->AssetPackName(), "songs-extra");
    EXPECT_TRUE(pack->IsSingleAssetBundlePack());
    EXPECT_TRUE(pack->IsDownloaded());
    EXPECT_FALSE(pack->IsDownloadActive());
    EXPECT_EQ(pack->GetError(), 0);
    // The size is 0 and is also reported as not valid, so a caller should ask
    // IsAssetPackSizeValid() before using it.
    EXPECT_EQ(pack->AssetPackSize(), 0);
    EXPECT_FALSE(pack->IsAssetPackSizeValid());
    EXPECT_FALSE(pack->IsCellularConfirmationActive());
    EXPECT_FALSE(pack->DidApproveCellularData());
  };
  expectOnTheDevice("initialised");
  pack->StartDownload();
  pack->RequestCellularDataDownload();
  // A few frames pass, so that a request acting only on a later update would show.
  Step(3);
  expectOnTheDevice("after the download requests");

  pack->SetAssetPackName("stages-extra");
  pack->SetIsSingleAssetBundlePack(false);
  EXPECT_EQ(pack->AssetPackName(), "stages-extra");
  EXPECT_FALSE(pack->IsSingleAssetBundlePack());
  EXPECT_TRUE(pack->IsDownloaded()) << "renaming a pack does not take it off the device";
}

}  // namespace
}  // namespace tapline

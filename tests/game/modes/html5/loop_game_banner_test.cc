/*
 * Checks what a banner cell shows for an HTML5 game: its caption, the marker for a game that is
 * not on the device, and a picture fetched from the web. Cells are put together from bare game
 * objects, filled through SetData() and then read back. The picture step is a coroutine, so one
 * test pulls it by hand, while another wraps it in Mark() and runs it on a Host as the world
 * steps.
 */
#include "game/modes/html5/loop_game_banner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/downloads/image_loader.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class LoopGameBannerTest : public engine::testing::WorldTest {
 protected:
  // Without the marker, gDownloaded stays unset, so SetData() has to cope with a cell that has
  // none.
  LoopGameBanner* MakeCell(bool withMarker) {
    auto* cell = engine::GameObject::Create("Cell")->AddComponent<LoopGameBanner>();
    cell->text = engine::GameObject::Create("Caption")->AddComponent<engine::UiText>();
    if (withMarker) cell->gDownloaded = engine::GameObject::Create("Marker");
    return cell;
  }
  // No bannerUrl is set here; a test that wants a picture adds the address before it calls
  // SetData().
  static Html5GameData Game(const char* fileUrl, bool packaged) {
    Html5GameData game;
    game.fileUrl = fileUrl;
    game.isStreamming = packaged;
    game.bannerText = "Puddle Run";
    return game;
  }
};

// The marker stands exactly while a downloaded game's file is missing, and only SetData sets it.
TEST_F(LoopGameBannerTest, TheMarkerShowsWhileADownloadedGameIsNotOnTheDevice) {
  // The packaged row stays unmarked although its file is missing too: only a game that must be
  // downloaded can be marked.
  const struct {
    const char* fileUrl;
    bool packaged;
    bool fileThere;
    bool marked;
  } cases[] = {
      {"WebGames/not_copied.html", true, false, false},
      {"https://cdn.example/games/run.html", false, false, true},
      {"https://cdn.example/games/run.html", false, true, false},
      {"https://cdn.example/../../run.html", false, false, true},  // a refused address is never there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileUrl);
    LoopGameBanner* cell = MakeCell(true);
    const Html5GameData game = Game(c.fileUrl, c.packaged);
    const std::filesystem::path local = game.LocalFilePath();
    // The file has to be in place before SetData(), which decides the marker.
    if (c.fileThere) {
      ASSERT_TRUE(engine::Files::CreateDirectories(local.parent_path(), engine::DataFolder::Path()));
      ASSERT_TRUE(engine::Files::WriteAllText(local, "<html></html>", local.parent_path()));
    }
    cell->SetData(game);
    EXPECT_EQ(cell->text->Text(), "Puddle Run");
    EXPECT_EQ(cell->gDownloaded->ActiveSelf(), c.marked);
    // Deleting the file also clears the path that the row before, with the same address, expects
    // to be empty.
    if (c.fileThere) {
      ASSERT_TRUE(engine::Files::Delete(local, local.parent_path()));
      EXPECT_FALSE(cell->gDownloaded->ActiveSelf()) << "until the cells are built again";
    }
  }
}

TEST_F(LoopGameBannerTest, ACellWithoutMarkerOrPictureAddressShowsItsCaptionAndLoadsNothing) {
  LoopGameBanner* cell = MakeCell(false);
  cell->SetData(Game("https://cdn.example/games/run.html", false));
  EXPECT_EQ(cell->text->Text(), "Puddle Run");
  engine::Routine load = cell->LoadImageFromUrl();
  EXPECT_FALSE(load.MoveNext()) << "no banner address: the screen goes on at once";
}

struct Host : engine::Component {};

// Sets the flag only once the inner routine has run to its end. That routine is taken by value so
// that it lives in the coroutine's own frame; the flag is a reference and must outlive the run.
engine::Routine Mark(engine::Routine inner, bool& done) {
  co_yield std::move(inner);
  done = true;
}

// A picture that cannot be had (an error status, then no server at all) ends the cell's loading step, hides
// only the picture and leaves the caption.
TEST_F(LoopGameBannerTest, ABannerPictureThatFailsToDownloadKeepsTheCaption) {
  world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  engine::testing::HttpTestServer server;
  server.Get("/gone.png",
             [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
  ASSERT_TRUE(server.Start());
  for (const std::string& address : {server.Url("/gone.png"), std::string("http://127.0.0.1:1/none.png")}) {
    SCOPED_TRACE(address);
    LoopGameBanner* cell = MakeCell(true);
    engine::GameObject* picture = engine::GameObject::Create("Picture");
    auto* loader = picture->AddComponent<ImageLoader>();
    loader->image = picture->AddComponent<engine::UiImage>();
    cell->imageLoader = loader;
    Html5GameData game = Game("https://cdn.example/games/run.html", false);
    game.bannerUrl = address;
    // LoadImageFromUrl() takes no address, so the cell must be given its data first.
    cell->SetData(game);
    bool done = false;
    engine::GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(
        Mark(cell->LoadImageFromUrl(), done));
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return done; }));
    // The loader sits on the picture's own object, so hiding that object leaves the cell and its
    // caption standing.
    EXPECT_FALSE(picture->ActiveSelf());
    EXPECT_EQ(cell->text->Text(), "Puddle Run");
    EXPECT_TRUE(cell->GetGameObject()->ActiveSelf());
  }
  server.Stop();
}

}  // namespace
}  // namespace tapline

/*
 * Checks the picture helpers in two parts: sizing and attaching objects inside a plain world, then
 * downloading pictures from a local test server into a raw image. A download runs as a coroutine
 * on some component, may show a loading overlay, and ends in either the complete or the failure
 * callback. The server's routes cover a good picture, a bad body, an error status and a reply held
 * back until the test opens a gate. Later tests destroy the image or stop the routine midway to
 * pin down who owns the textures and the overlay.
 */
#include "game/ui/layout/image_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/image/image_codec.h"
#include "engine/net/network_system.h"
#include "engine/render/texture.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/http_test_server.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using ImageUtilTest = engine::testing::WorldTest;

TEST_F(ImageUtilTest, IconTakesItsSpriteProportionsAtItsWidth) {
  engine::Texture2D texture(50, 100);
  const std::unique_ptr<engine::Sprite> tall = engine::Sprite::Create(&texture);
  engine::GameObject* go = engine::CreateUiObject("icon");
  auto* rect = go->GetComponent<engine::RectTransform>();
  rect->SetSizeDelta({100, 30});
  auto* image = go->AddComponent<engine::UiImage>();
  ImageUtil::FitHeightToSpriteAspect(image);
  EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{100, 30})) << "no sprite: unchanged";
  image->SetSprite(tall.get());
  // Width 100 times the sprite's 100 / 50 gives height 200. The second round must give the same,
  // since the height is worked out from the width and not from the old height.
  for (int i = 0; i < 2; ++i) {
    ImageUtil::FitHeightToSpriteAspect(image);
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{100, 200}));
  }
  // A null image is accepted; getting past this call is the check.
  ImageUtil::FitHeightToSpriteAspect(nullptr);
}

TEST_F(ImageUtilTest, AttachingAFullStretchRectangleClearsItsSizeOnly) {
  engine::GameObject* parent = engine::CreateUiObject("parent");
  engine::GameObject* full = engine::CreateUiObject("full");
  auto* fullRect = full->GetComponent<engine::RectTransform>();
  fullRect->SetAnchorMin({0, 0});
  fullRect->SetAnchorMax({1, 1});
  fullRect->SetSizeDelta({40, 40});
  engine::GameObject* corner = engine::CreateUiObject("corner");
  corner->GetComponent<engine::RectTransform>()->SetSizeDelta({40, 40});
  for (engine::GameObject* go : {full, corner})
    ImageUtil::AttachToParent(go, {5, 6, 0}, {2, 2, 2}, parent->GetTransform(), false);
  // With the anchors at the parent's corners a size delta is added to the parent's size, so it
  // must be zero for the rectangle to fill the parent exactly. The corner object keeps its 40 ×
  // 40.
  EXPECT_EQ(fullRect->SizeDelta(), (engine::Vector2{0, 0}));
  EXPECT_EQ(corner->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vector2{40, 40}));
  EXPECT_EQ(corner->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vector2{5, 6}));
  EXPECT_EQ(corner->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));

  engine::GameObject* plain = engine::GameObject::Create("plain");
  // Unlike AttachToParent, which places the object it is given, AddChild leaves the source alone
  // and places a copy.
  engine::GameObject* copy = ImageUtil::AddChild(plain, {1, 2, 3}, {1, 1, 1}, parent->GetTransform(), false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, plain);
  EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
}

TEST_F(ImageUtilTest, TheGenericFormsGiveTheCopysComponentAtTheirDefaults) {
  engine::GameObject* parent = engine::CreateUiObject("parent");
  engine::GameObject* source = engine::CreateUiObject("cell");
  source->AddComponent<engine::LayoutElement>();
  engine::Transform* under = parent->GetTransform();

  auto* bare = ImageUtil::AddChild<engine::LayoutElement>(source, under, false);
  auto* placed = ImageUtil::AddChild<engine::LayoutElement>(source, {3, 4, 0}, under, false);
  auto* scaled = ImageUtil::AddChild<engine::LayoutElement>(source, {3, 4, 0}, {2, 2, 2}, under, false);
  struct Expect {
    engine::LayoutElement* element;
    engine::Vector2 position;
    engine::Vector3 scale;
  };
  // Arguments left out fall back to position zero and scale one.
  for (const Expect& e : {Expect{bare, {0, 0}, {1, 1, 1}}, Expect{placed, {3, 4}, {1, 1, 1}},
                          Expect{scaled, {3, 4}, {2, 2, 2}}}) {
    ASSERT_NE(e.element, nullptr);
    engine::GameObject* copy = e.element->GetGameObject();
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->GetTransform()->Parent(), under);
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->AnchoredPosition(), e.position);
    EXPECT_EQ(copy->GetTransform()->LocalScale(), e.scale);
  }
  const int children = under->ChildCount();
  // A null result does not mean nothing was made: the copy stays under the parent, and the caller
  // has no pointer to it.
  EXPECT_EQ(ImageUtil::AddChild<engine::UiImage>(source, under, false), nullptr) << "the copy has no image";
  EXPECT_EQ(under->ChildCount(), children + 1) << "the copy is made all the same";
  EXPECT_EQ(ImageUtil::AddChild<engine::LayoutElement>(nullptr, under, false), nullptr);
}

// A raw image 300 units wide with a layout element, a server with a 400 × 200 picture, a broken one and a
// missing one, and the popup templates for the loading overlay.
class LoadImageFromUrlTest : public testing::PopupTest {
 protected:
  LoadImageFromUrlTest() {
    // The test server is reached over plain HTTP on this machine, which the network service has to
    // be told to allow.
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    engine::Image picture(400, 200);
    const std::vector<uint8_t> png = engine::EncodePng(picture).ValueOr({});
    Serve("/wide.png", std::string(png.begin(), png.end()), 200);
    Serve("/broken.png", "not a picture", 200);
    // The body is a valid picture, so only the status can make this one fail; the broken one has a
    // good status and fails on its bytes.
    Serve("/missing.png", std::string(png.begin(), png.end()), 404);
    server_.Get("/held.png", [this](const httplib::Request&, httplib::Response& response) {
      server_.Gate().Wait();
      response.status = 404;
    });
    EXPECT_TRUE(server_.Start());

    engine::GameObject* go = engine::CreateUiObject("cover");
    go->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 80});
    layout_ = go->AddComponent<engine::LayoutElement>();
    raw_ = go->AddComponent<engine::RawImage>();
    raw_->SetTexture(&previous_);
  }
  // Runs before the server member is destroyed and releases a handler that may still be waiting at
  // the gate.
  ~LoadImageFromUrlTest() override { server_.Gate().Open(); }

  void Serve(const std::string& path, std::string body, int status) {
    // The handler owns its body, because it answers requests long after Serve has returned.
    server_.Get(path, [body = std::move(body), status](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, "image/png");
    });
  }

  // Null: no overlay was ever made (or the last one is gone).
  static AlphaLoading* Overlay() { return engine::FindObjectOfType<AlphaLoading>(); }
  // An overlay told to end shows 100 while it fades out.
  static bool OverlayUp() { return Overlay() && Overlay()->progress < 100; }

  engine::testing::HttpTestServer server_;
  engine::Texture2D previous_{8, 8};
  engine::LayoutElement* layout_ = nullptr;
  engine::RawImage* raw_ = nullptr;
};

TEST_F(LoadImageFromUrlTest, ThePictureOrTheFailureReachesItsCallbackAfterTheOverlay) {
  struct Case {
    const char* path;
    bool showLoading;
    bool loads;
  };
  for (const Case& c : {Case{"/wide.png", false, true}, Case{"/wide.png", true, true},
                        Case{"/missing.png", true, false}, Case{"/broken.png", false, false}}) {
    SCOPED_TRACE(std::string(c.path) + (c.showLoading ? " with overlay" : " without overlay"));
    // The cases share one image, so its texture and height are put back before each; a failure is
    // then recognised by both being unchanged.
    raw_->SetTexture(&previous_);
    layout_->SetPreferredHeight(-1);
    std::vector<std::string> calls;
    const auto record = [&](const char* what) {
      // The label is captured by value because it is a parameter that is gone once record returns;
      // the rest are locals of this turn of the loop and outlive the callback.
      return [&, what] {
        calls.push_back(what);
        if (c.showLoading) {
          ASSERT_NE(Overlay(), nullptr);
          EXPECT_EQ(Overlay()->progress, 100) << "the overlay ends before " << what;
        } else {
          EXPECT_EQ(Overlay(), nullptr) << "the overlay is left alone";
        }
      };
    };
    engine::GameObject* host = engine::GameObject::Create("host");
    host->AddComponent<engine::LayoutElement>()->StartCoroutine(ImageUtil::LoadImageFromUrl(
        raw_, server_.Url(c.path), record("complete"), record("fail"), c.showLoading));
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !calls.empty(); }));
    // The wait also lets a second, unwanted callback show up in the list below, and clears the
    // overlay so that the next case without one finds none.
    Run(1);  // the overlay fades out and goes
    EXPECT_EQ(calls, std::vector<std::string>{c.loads ? "complete" : "fail"});
    if (c.loads) {
      ASSERT_NE(raw_->GetTexture(), &previous_);
      EXPECT_EQ(raw_->GetTexture()->Width(), 400);
      // The layout height keeps the picture's proportions at the image's width: 300 × 200 / 400 =
      // 150.
      EXPECT_FLOAT_EQ(layout_->PreferredHeight(), 150);
    } else {
      EXPECT_EQ(raw_->GetTexture(), &previous_) << "a failure leaves the image as it was";
      EXPECT_EQ(layout_->PreferredHeight(), -1);
    }
    engine::DestroyImmediate(host);
  }
}

TEST_F(LoadImageFromUrlTest, TheImageOwnsItsPicturesUntilItIsDestroyed) {
  // These references do not keep a texture alive; they turn false when it is destroyed, which is
  // how ownership is observed here.
  std::vector<engine::Ref<engine::Texture>> loaded;
  for (int i = 0; i < 2; ++i) {
    bool done = false;
    raw_->StartCoroutine(ImageUtil::LoadImageFromUrl(
        raw_, server_.Url("/wide.png"), [&] { done = true; }, {}, false));
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return done; }));
    loaded.push_back(raw_->GetTexture());
  }
  EXPECT_NE(loaded[0], loaded[1]);
  EXPECT_TRUE(loaded[0]) << "a replaced picture stays alive while the image lives";
  engine::GameObject* copy = engine::Instantiate(raw_->GetGameObject());
  EXPECT_EQ(copy->GetComponent<engine::RawImage>()->GetTexture(), loaded[1].Get()) << "a copy shows it too";
  engine::DestroyImmediate(raw_->GetGameObject());
  EXPECT_FALSE(loaded[0]);
  EXPECT_FALSE(loaded[1]) << "the copy owns none of them";
  // The copy survives, but it only pointed at the original's texture, so it now shows nothing.
  EXPECT_EQ(copy->GetComponent<engine::RawImage>()->GetTexture(), nullptr);
}

TEST_F(LoadImageFromUrlTest, AnImageGoneOrARoutineDroppedMidDownloadEndsCleanly) {
  bool failed = false;
  raw_->SetTexture(nullptr);
  // The routine runs on a separate object so that it goes on after the image is destroyed.
  engine::GameObject* host = engine::GameObject::Create("host");
  auto* runner = host->AddComponent<engine::LayoutElement>();
  runner->StartCoroutine(ImageUtil::LoadImageFromUrl(
      raw_, server_.Url("/wide.png"), {}, [&] { failed = true; }, false));
  engine::DestroyImmediate(raw_->GetGameObject());
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return failed; }))
      << "no picture to show: the failure callback";

  bool called = false;
  const auto call = [&] { called = true; };
  // The held reply keeps the download pending, so the overlay is surely up when the routine is
  // stopped. No Step follows the stop: the overlay must be told to end at once.
  const engine::RoutineHandle held = runner->StartCoroutine(
      ImageUtil::LoadImageFromUrl(nullptr, server_.Url("/held.png"), call, call, true));
  Step(3);
  EXPECT_TRUE(OverlayUp());
  runner->StopCoroutine(held);
  EXPECT_FALSE(OverlayUp()) << "a dropped routine takes its overlay down";
  // The reply arrives only now, after the stop, and must not wake either callback.
  server_.Gate().Open();
  Step(3);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tapline

/*
 * Composes the mini games scene: a scrolling column for banners, one hidden banner to serve as
 * their template, a back button and a hidden message for an empty list. The composer hands these
 * parts to a LoopBannerListScreen, which gets the column as the banners' parent. Registration
 * gives the scene manager the composer under the screen's scene name.
 */
#include "game/scenes/loop_banner_list_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/built_in_web_games.h"
#include "game/core/game_config.h"
#include "game/downloads/image_loader.h"
#include "game/modes/html5/loop_game_banner.h"
#include "game/modes/loop/loop_banner_list_screen.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

// Shared by the template's own size, its preferred height and the scrolled content's height, so
// the three change together.
constexpr float kBannerHeight = 220;

// A banner cell: the game's picture over the whole cell, its caption on a band at the foot and, while the
// game still has to be downloaded, a download tag in the corner.
LoopGameBanner* MakeBannerTemplate(engine::Transform* parent) {
  engine::RectTransform* root = MakePanel("LoopGameBanner", parent, {0, 1}, {1, 1}, kCellColor, true);
  // The anchors span the parent's full width at its top edge, so a width delta of 0 means exactly
  // as wide as the parent, and the height is the delta alone: 220.
  root->SetSizeDelta({0, kBannerHeight});
  auto* layout = root->GetGameObject()->AddComponent<engine::LayoutElement>();
  layout->SetPreferredHeight(kBannerHeight);
  auto* banner = root->GetGameObject()->AddComponent<LoopGameBanner>();
  engine::RectTransform* picture = MakeRect("Picture", root->GetTransform(), {0, 0}, {1, 1});
  auto* image = picture->GetGameObject()->AddComponent<engine::UiImage>();
  // The picture covers the whole cell, so it must not take touches meant for the button on the
  // root.
  image->SetRaycastTarget(false);
  // Shown until the game's own picture comes.
  engine::Sprite* backdrop = engine::Resources::Load<engine::Sprite>("Sprites/Loop/banner backdrop").Get();
  image->SetSprite(backdrop);
  auto* loader = picture->GetGameObject()->AddComponent<ImageLoader>();
  loader->image = image;
  // The loader gets the same backdrop the image starts with, so its default matches what is
  // already on show.
  loader->defaultSprite = backdrop;
  banner->imageLoader = loader;
  engine::RectTransform* band =
      MakePanel("CaptionBand", root->GetTransform(), {0, 0}, {1, 0.3f}, {0, 0, 0, 0.55f}, false);
  engine::UiText* caption =
      MakeLeftLabel(MakeRect("Caption", band->GetTransform(), {0.04f, 0}, {0.75f, 1}), "", 34);
  caption->SetBold(true);
  FitToBox(caption, 34);
  banner->text = caption;
  engine::RectTransform* tag =
      MakePanel("Download", root->GetTransform(), {0.76f, 0.04f}, {0.97f, 0.26f}, kAccentColor, false);
  engine::UiText* tagText = MakeLabel(MakeRect("Text", tag->GetTransform(), {0, 0}, {1, 1}), "Download", 24);
  tagText->SetColor(kScreenColor);
  FitToBox(tagText, 24);
  // The field holds the tag that offers a download, so, against what its name suggests, the tag
  // belongs to games that are not downloaded yet.
  banner->gDownloaded = tag->GetGameObject();
  auto* button = root->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(root->GetGameObject()->GetComponent<engine::UiImage>());
  Bind(button, banner, "OnClickBanner");
  // Hidden because it is only a pattern and must not show as a banner itself.
  root->GetGameObject()->SetActive(false);
  return banner;
}

// The screen: its title over a column of banners, and a way back to the modes.
void ComposeLoopBannerList() {
  auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  // Made before the widgets because the back button binds to it and its fields are filled as the
  // parts are built.
  auto* screen = engine::GameObject::Create("SceneController")->AddComponent<LoopBannerListScreen>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  engine::Transform* top = MakeScreenArea(canvas);
  MakeLabel(MakeRect("Title", top, {0.2f, 0.9f}, {0.8f, 0.97f}), "Mini Games", 56)->SetBold(true);
  // A wide screen narrows the column, so the banners keep the shape of their pictures, and the back
  // button keeps its own.
  const bool wide = engine::Screen::IsWide();
  engine::Button* back = MakeButton("BtnBack", top, {0.03f, wide ? 0.9f : 0.905f},
                                    {wide ? 0.09f : 0.17f, wide ? 0.97f : 0.965f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.15f, 0.1f}, {0.85f, 0.9f}), "back");
  Bind(back, screen, "GoToModeSelect");
  MarkBackButton(back);
  // The column takes 0.52 of the width on a wide screen (0.24 to 0.76) and 0.92 otherwise (0.04 to
  // 0.96). Its top at 0.88 stays below the title, which starts at 0.9.
  engine::RectTransform* view =
      MakeRect("Banners", top, {wide ? 0.24f : 0.04f, 0.03f}, {wide ? 0.76f : 0.96f, 0.88f});
  // Clips banners scrolled beyond the view, which would otherwise be drawn over the title.
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetHorizontal(false);
  scroll->SetViewport(view);
  engine::RectTransform* content = MakeRect("Content", view->GetTransform(), {0, 1}, {1, 1});
  // With the pivot on the top edge, the content hangs from the top of the view, and a change in
  // height moves only its lower end.
  content->SetPivot({0.5f, 1});
  // Height for eight banners with a gap each: 8 * (220 + 16) = 1888. The 16 is the column's
  // spacing below, so change both together.
  content->SetSizeDelta({0, 8 * (kBannerHeight + 16)});
  auto* column = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(16);
  // The group leaves heights alone, so each banner keeps the height from its own rect and is not
  // stretched to fill the column.
  column->SetChildControlHeight(false);
  column->SetChildForceExpandHeight(false);
  scroll->SetContent(content);
  screen->loopGameBannerParent = content->GetTransform();
  // Parented to the screen area and not to the content, so the template takes no slot in the
  // column.
  screen->loopGameBannerPrefab = MakeBannerTemplate(top);
  // Without a served list the screen lists the games that come with the app.
  if (GameConfig::HTML5_GAME_URL.empty())
    screen->html5GameJson = engine::Resources::Load<engine::TextAsset>(kBuiltInWebGames);
  engine::UiText* empty = MakeLabel(MakeRect("EmptyMessage", top, {0.1f, 0.5f}, {0.9f, 0.62f}),
                                    "No mini games yet. Check back soon!", 36);
  empty->SetWrap(true);
  screen->emptyMessage = empty->GetGameObject();
  // Starts hidden; the screen holds the object through emptyMessage and can show it from there.
  empty->GetGameObject()->SetActive(false);
}

}  // namespace

void RegisterLoopBannerListContent() {
  engine::ComponentType::Of<LoopBannerListScreen>();
  engine::ComponentType::Of<LoopGameBanner>();
  // The composer is passed, not called: nothing of the scene is built at registration.
  engine::SceneManager::Register(LoopBannerListScreen::kSceneName, ComposeLoopBannerList);
}

}  // namespace tapline

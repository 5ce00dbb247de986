/*
 * Builds the object trees of the house banners and wires their buttons; which banner is shown, and
 * when, is left to the controllers and views. Each Compose function creates a view, fills its
 * fields with picture loaders, labels and buttons, and a controller then receives the finished
 * view. A click runs from the button to its view, and for the home strip and the fullscreen
 * overlay on through onMatchedGameClicked to HomeController. Every listener holds an engine::Ref
 * and tests it first, so a click that finds its target gone does nothing.
 */
#include "game/scenes/house_banners_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/raw_image.h"
#include "game/ads/cloud_ads_banner_controller.h"
#include "game/ads/cloud_ads_banner_item_controller.h"
#include "game/ads/local_ads_banner_controller.h"
#include "game/downloads/image_loader.h"
#include "game/menus/home/home_controller.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

// Shared by the boxes of both overlays; alpha is 1, so the shade behind does not show through.
constexpr engine::Color kOverlayBoxColor{0.2f, 0.17f, 0.36f, 1};

// A picture from an address on a raw image that lets touches through to the banner under it.
ImageLoader* MakePictureLoader(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax) {
  RectTransform* rect = MakeRect(name, parent, anchorMin, anchorMax);
  auto* raw = rect->GetGameObject()->AddComponent<engine::RawImage>();
  raw->SetRaycastTarget(false);
  auto* loader = rect->GetGameObject()->AddComponent<ImageLoader>();
  loader->rawImage = raw;
  // The picture starts switched off together with anything parented to it, so whoever uses the
  // loader has to activate this object before the picture can appear.
  rect->GetGameObject()->SetActive(false);
  return loader;
}

// The banner's face inside `button`: the background over the whole face, the icon at the left and the
// text beside it.
template <class View>
View* MakeBannerFace(engine::Button* button, GameObject* viewObject, float iconRight, int fontSize) {
  // View must offer backgroundLoader, iconLoader, content and OnClick. The component goes on
  // viewObject, not on the button, so that it sits on the root its caller hides as a whole.
  // iconRight divides the face: with 0.27 the icon spans 0.03 to 0.27 and the text 0.30 to 0.97.
  Transform* face = button->GetTransform();
  auto* view = viewObject->AddComponent<View>();
  view->backgroundLoader = MakePictureLoader("Background", face, {0.02f, 0.06f}, {0.98f, 0.94f});
  view->iconLoader = MakePictureLoader("Icon", face, {0.03f, 0.1f}, {iconRight, 0.9f});
  // Only the icon is told to keep its proportions; the background is not.
  if (engine::RawImage* icon = view->iconLoader->rawImage.Get()) icon->SetPreserveAspect(true);
  engine::UiText* text =
      MakeLeftLabel(MakeRect("Content", face, {iconRight + 0.03f, 0.04f}, {0.97f, 0.96f}), "", fontSize);
  text->SetBestFit(true);
  // Integer division: size 30 may shrink to 10, and 26 to 8.
  text->SetMinSize(fontSize / 3);
  view->content = text;
  button->onClick.AddListener([target = engine::Ref<View>(view)] {
    if (View* shown = target.Get()) shown->OnClick();
  });
  return view;
}

// Attaches no click listener: the caller stores the button in the view's btnPrev or btnNext.
engine::Button* MakeArrow(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax, bool previous) {
  engine::Button* arrow = MakeButton(name, parent, anchorMin, anchorMax, previous ? "<" : ">");
  // The arrows stand on the banner's side, as high as the banner is: a low one shrinks them.
  FitToBox(LabelOf(arrow), 40);
  return arrow;
}

// This game's banner opens free play at its week through Home.
void LeadIntoFreePlay(CloudAdsBannerItemController& view, HomeController* home) {
  // Takes the base type so that the home strip and the fullscreen overlay can share it; the
  // support and force-update views are not connected to Home here.
  view.onMatchedGameClicked.AddListener(
      [screen = engine::Ref<HomeController>(home)](MatchedGameEventModel event) {
        if (HomeController* shown = screen.Get()) shown->OnLoadFreePlayScene(event);
      });
}

// The face keeps 0.1 to 0.9 of the width and the arrows end at 0.09 and begin at 0.91, so they
// never overlap it. The arrows are siblings of the face under the root, and hiding the root hides
// all three.
HomeAdsBannerItemController* ComposeHomeStrip(Transform* parent, HomeController* home) {
  RectTransform* root = MakeRect("HomeAdsBanner", parent, {0.04f, 0.08f}, {0.96f, 0.24f});
  engine::Button* face = MakeButton("BtnBanner", root->GetTransform(), {0.1f, 0}, {0.9f, 1}, "");
  auto* view = MakeBannerFace<HomeAdsBannerItemController>(face, root->GetGameObject(), 0.27f, 30);
  view->btnPrev = MakeArrow("BtnPrev", root->GetTransform(), {0, 0.3f}, {0.09f, 0.7f}, true);
  view->btnNext = MakeArrow("BtnNext", root->GetTransform(), {0.91f, 0.3f}, {1, 0.7f}, false);
  LeadIntoFreePlay(*view, home);
  root->GetGameObject()->SetActive(false);
  return view;
}

// A single face without arrows. Its icon stops at 0.2, narrower than the home strip's, because
// this strip is only 0.085 of the parent high against 0.16.
SupportAdsBannerItemController* ComposeSupportStrip(Transform* parent) {
  RectTransform* root = MakeRect("SupportAdsBanner", parent, {0.2f, 0.8f}, {0.8f, 0.885f});
  engine::Button* face = MakeButton("BtnBanner", root->GetTransform(), {0, 0}, {1, 1}, "");
  auto* view = MakeBannerFace<SupportAdsBannerItemController>(face, root->GetGameObject(), 0.2f, 26);
  root->GetGameObject()->SetActive(false);
  return view;
}

// The view sits on the shade while the button it serves is inside the box, so activating or hiding
// the shade switches the whole overlay.
FullscreenAdsBannerItemController* ComposeFullscreen(Transform* canvas, HomeController* home) {
  RectTransform* shade = MakePanel("FullscreenAdsBanner", canvas, {0, 0}, {1, 1}, kShadeColor, true);
  RectTransform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.3f}, {0.94f, 0.7f}, kOverlayBoxColor);
  engine::Button* face = MakeButton("BtnBanner", box->GetTransform(), {0.05f, 0.24f}, {0.95f, 0.94f}, "");
  auto* view = MakeBannerFace<FullscreenAdsBannerItemController>(face, shade->GetGameObject(), 0.34f, 36);
  engine::Button* close = MakeButton("BtnClose", box->GetTransform(), {0.3f, 0.04f}, {0.7f, 0.18f}, "Close");
  MarkBackButton(close);
  // Captures the shade and not the box: hiding the box alone would leave the shade over the
  // screen. Nothing is destroyed, so the same overlay can be shown again.
  close->onClick.AddListener([overlay = engine::Ref<GameObject>(shade->GetGameObject())] {
    if (GameObject* shown = overlay.Get()) shown->SetActive(false);
  });
  LeadIntoFreePlay(*view, home);
  shade->GetGameObject()->SetActive(false);
  return view;
}

// Unlike the fullscreen overlay, this one gets no Close button and no MarkBackButton call, so
// nothing composed here dismisses it. The rows are stacked by hand without overlap: title from
// 0.84, banner 0.44 to 0.82, caption 0.33 to 0.42, id 0.22 to 0.32, copy button up to 0.18.
// Growing one means moving its neighbours.
ForceUpdateCloudBannerItemController* ComposeForceUpdate(Transform* canvas) {
  RectTransform* shade = MakePanel("ForceUpdateAdsBanner", canvas, {0, 0}, {1, 1}, kShadeColor, true);
  RectTransform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.28f}, {0.94f, 0.72f}, kOverlayBoxColor);
  Transform* inside = box->GetTransform();
  engine::UiText* title = MakeLabel(MakeRect("Title", inside, {0.06f, 0.84f}, {0.94f, 0.96f}), "Update", 44);
  title->SetColor(kAccentColor);
  title->SetBold(true);
  FitToBox(title, 44);
  engine::Button* face = MakeButton("BtnBanner", inside, {0.05f, 0.44f}, {0.95f, 0.82f}, "");
  auto* view = MakeBannerFace<ForceUpdateCloudBannerItemController>(face, shade->GetGameObject(), 0.3f, 30);
  FitToBox(MakeLabel(MakeRect("BackupTitle", inside, {0.06f, 0.33f}, {0.94f, 0.42f}), "Your backup id", 28),
           28);
  // Empty until the view writes the id through backupDataId; best fit may take a long id down to
  // size 12.
  engine::UiText* id = MakeLabel(MakeRect("BackupDataId", inside, {0.04f, 0.22f}, {0.96f, 0.32f}), "", 24);
  id->SetBestFit(true);
  id->SetMinSize(12);
  view->backupDataId = id;
  engine::Button* copy = MakeButton("BtnCopy", inside, {0.3f, 0.05f}, {0.7f, 0.18f}, "Copy");
  FitToBox(LabelOf(copy), 40);
  copy->onClick.AddListener([target = engine::Ref<ForceUpdateCloudBannerItemController>(view)] {
    if (ForceUpdateCloudBannerItemController* shown = target.Get()) shown->OnCopyBackupDataButtonClicked();
  });
  shade->GetGameObject()->SetActive(false);
  return view;
}

}  // namespace

// Controller and view share the root, which stays active, unlike the server-fed banners that start
// hidden.
void ComposeLocalBanners(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                         SceneController* screen) {
  RectTransform* root = MakeRect("LocalAdsBanner", parent, anchorMin, anchorMax);
  auto* controller = root->GetGameObject()->AddComponent<LocalAdsBannerController>();
  engine::Button* face = MakeButton("BtnBanner", root->GetTransform(), {0, 0}, {1, 1}, "");
  Transform* inside = face->GetTransform();
  auto* view = root->GetGameObject()->AddComponent<LocalAdsBannerItemController>();
  view->screen = screen;
  view->backgroundLoader = MakePictureLoader("Background", inside, {0.04f, 0.04f}, {0.96f, 0.96f});
  // The icon: a picture from its address, or the opponent of the banner's week on the image beneath.
  // The title across the tile's whole width on top, the icon and the description side by side under it:
  // the column is narrow, and a title beside the icon breaks into a word a line.
  ImageLoader* icon = MakePictureLoader("Icon", inside, {0.04f, 0.27f}, {0.4f, 0.7f});
  if (engine::RawImage* raw = icon->rawImage.Get()) raw->SetPreserveAspect(true);
  // Being a child of the icon's object, the opponent image is inactive along with it: showing an
  // opponent needs the icon object active too. The loader thus has two targets, rawImage and
  // image.
  RectTransform* opponent = MakeRect("Opponent", icon->GetTransform(), {0, 0}, {1, 1});
  auto* opponentImage = opponent->GetGameObject()->AddComponent<engine::UiImage>();
  opponentImage->SetPreserveAspect(true);
  opponentImage->SetRaycastTarget(false);
  icon->image = opponentImage;
  view->iconLoader = icon;
  engine::UiText* content = MakeLabel(MakeRect("Content", inside, {0.04f, 0.71f}, {0.96f, 0.97f}), "", 20);
  content->SetBestFit(true);
  content->SetMinSize(10);
  view->content = content;
  engine::UiText* description =
      MakeLabel(MakeRect("Description", inside, {0.42f, 0.27f}, {0.97f, 0.7f}), "", 15);
  description->SetBestFit(true);
  description->SetMinSize(8);
  view->descriptionTxt = description;
  // The arrows lie inside the face here, in the strip below 0.25 that the icon and description
  // leave free, since both of those start at 0.27.
  view->btnPrev = MakeArrow("BtnPrev", inside, {0.02f, 0.01f}, {0.34f, 0.25f}, true);
  view->btnNext = MakeArrow("BtnNext", inside, {0.66f, 0.01f}, {0.98f, 0.25f}, false);
  face->onClick.AddListener([target = engine::Ref<LocalAdsBannerItemController>(view)] {
    if (LocalAdsBannerItemController* shown = target.Get()) shown->OnClickLocal();
  });
  // Handed over last, once the view has all its parts.
  controller->adsBanner = view;
}

// The holder carries only the controller and stays active. The banners are parented to the safe
// area and the canvas, so switching the holder off would not hide them. The overlays take the
// canvas so that their shade covers all of it, beyond the safe area as well.
void ComposeHomeHouseBanners(Transform* safeArea, Transform* canvas, HomeController* home) {
  RectTransform* holder = MakeRect("HouseBanners", safeArea, {0, 0}, {1, 1});
  auto* controller = holder->GetGameObject()->AddComponent<CloudAdsBannerController>();
  controller->homeAdsBanner = ComposeHomeStrip(safeArea, home);
  controller->supportAdsBanner = ComposeSupportStrip(safeArea);
  controller->fullScreenAdsBanner = ComposeFullscreen(canvas, home);
  controller->forceUpdateBanner = ComposeForceUpdate(canvas);
}

// Called for its effect, the returned types being dropped. The list covers the game components
// added in the functions above, plus CloudAdsBannerItemController, the type LeadIntoFreePlay
// accepts.
void RegisterHouseBannerContent() {
  engine::ComponentType::Of<CloudAdsBannerController>();
  engine::ComponentType::Of<CloudAdsBannerItemController>();
  engine::ComponentType::Of<HomeAdsBannerItemController>();
  engine::ComponentType::Of<FullscreenAdsBannerItemController>();
  engine::ComponentType::Of<SupportAdsBannerItemController>();
  engine::ComponentType::Of<ForceUpdateCloudBannerItemController>();
  engine::ComponentType::Of<LocalAdsBannerController>();
  engine::ComponentType::Of<LocalAdsBannerItemController>();
  engine::ComponentType::Of<ImageLoader>();
}

}  // namespace tapline

/*
 * Builds the object trees of the dialog, the toasts, the loading overlays, the ad panel and the
 * language popup in code. Small helpers place a rect by its anchors and put one graphic, label or
 * button on it; each Compose function nests them under a root, stores the parts its component
 * works with in that component's fields, and returns the root. RegisterPopupContent ties each
 * Compose function to the path its template is loaded by. Among siblings the later one lies on
 * top, so the order of creation decides both what is seen and what a tap hits.
 */
#include "game/ui/popups/popup_templates.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/render_resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/ui/controls/back_button.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/menu_kit.h"
#include "game/ui/popups/ads/ad_panel_view.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/dialogs/customer_support_button.h"
#include "game/ui/popups/dialogs/exit_game_popup.h"
#include "game/ui/popups/dialogs/popup.h"
#include "game/ui/popups/dialogs/rate_popup.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/loading/spinner.h"
#include "game/ui/popups/localisation/language_setting_popup.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/popups/toasts/toast.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/util/canvas_scale_match_modifier.h"
#include "game/ui/popups/util/moving_loop.h"
#include "game/ui/popups/util/moving_lop_ui.h"
#include "game/ui/popups/util/popup_sprites.h"
#include "game/ui/popups/util/ui_to_world.h"
#include "game/ui/popups/util/ui_util.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// The popups are laid out for a portrait phone.
constexpr Vector2 kReference{720, 1280};
// The box colour handed to KitImage as the fallback, so it is meant for when the kit's panel
// cannot be had.
const Color kBoxColor{0.13f, 0.15f, 0.22f, 1};
const Color kDim{0, 0, 0, 0.6f};

// The sorting orders fix the layers: language popup 1001, dialog 1002, toasts 1100, small loading
// 1300, alpha loading 1400, scene loading 1500, ad panel 30000. A new canvas has to be fitted into
// this row.
GameObject* Canvas(const std::string& name, int sortingOrder) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay(name, kReference);
  canvas->SetSortingOrder(sortingOrder);
  return canvas->GetGameObject();
}

// A rect between the anchors, inset by `min` at the lower left and `max` at the upper right.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 min = {}, Vector2 max = {}) {
  // The offsets count from the anchors, so `max` is negative where it insets. The dialog's title,
  // anchored to the top edge with {32, -92} and {-32, -24}, is a strip 68 units high that starts
  // 24 below the top and keeps 32 from each side.
  auto* rect = engine::CreateUiObject(name, parent)->GetComponent<RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetOffsetMin(min);
  rect->SetOffsetMax(max);
  return rect;
}

// Zero offsets from the parent's corners: the rect follows the parent at any size.
RectTransform* Fill(const std::string& name, Transform* parent) {
  return Rect(name, parent, {0, 0}, {1, 1});
}

// Centred on the parent's centre, `size` large, moved by `offset`.
RectTransform* Centred(const std::string& name, Transform* parent, Vector2 size, Vector2 offset = {}) {
  // Both anchors meet in one point, which makes the size delta the size itself; between spread
  // anchors it would be added to the span.
  RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return rect;
}

// Touches are let through unless asked for, so that a picture laid over a button or a backdrop
// does not swallow its taps.
engine::UiImage* Image(RectTransform* rect, Color color, engine::Sprite* sprite = nullptr,
                       bool catchesTouches = false) {
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetColor(color);
  image->SetSprite(sprite);
  image->SetRaycastTarget(catchesTouches);
  // Slicing stretches only the middle of the picture and keeps its corners in shape; a sprite
  // without a border has nothing to slice.
  if (sprite && !sprite->Border().IsZero()) image->SetType(engine::ImageType::Sliced);
  return image;
}

// The menu kit's 9-sliced picture `name`; the painted panel in `fallback` colour when it cannot be had.
engine::UiImage* KitImage(RectTransform* rect, const std::string& name, Color fallback,
                          bool catchesTouches = false) {
  // The painted panel goes on first, so the image has a picture and a colour before the kit is
  // asked for its own.
  engine::UiImage* image = Image(rect, fallback, PopupSprite(PopupShape::Panel), catchesTouches);
  SliceMenuSprite(*image, name);
  return image;
}

// One fixed size unless the caller turns on best fit afterwards, as the dialog's message and
// buttons do.
engine::UiText* Text(RectTransform* rect, const std::string& text, int size, bool bold = false,
                     engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto* label = rect->GetGameObject()->AddComponent<engine::UiText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetBold(bold);
  label->SetAlignment(alignment);
  label->SetColor(Color::White());
  // A label covers the button it names; the touch has to reach the button's face beneath it.
  label->SetRaycastTarget(false);
  return label;
}

// A button of the menu kit over the rect; a painted one in `fallback` colour when its pictures cannot be
// had.
engine::Button* KitButton(RectTransform* rect, Color fallback) {
  // The face must catch touches, since it is the graphic through which the button is hit.
  engine::UiImage* face = Image(rect, fallback, PopupSprite(PopupShape::Panel), true);
  auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  DressMenuButton(*button, *face);
  return button;
}

// A kit button with a centred label.
engine::Button* LabelledButton(const std::string& name, Transform* parent, engine::UiText** label) {
  // This size is only a start: in the dialog the row's layout group controls width and height. The
  // label keeps to one line and shrinks from 30 down to 16 when a translation is too long for the
  // button.
  RectTransform* rect = Centred(name, parent, {150, 80});
  engine::Button* button = KitButton(rect, GameConfig::uiButtonColor);
  *label = Text(Rect("Text", rect->GetTransform(), {0, 0}, {1, 1}, {10, 4}, {-10, -4}), "", 30, true);
  (*label)->SetWrap(false);
  (*label)->SetBestFit(true);
  (*label)->SetMinSize(16);
  (*label)->SetMaxSize(30);
  return button;
}

// The container holds, from back to front, the dimming, the full-screen close button and the box.
// Changing that order would put the close button over the box's own buttons.
GameObject* ComposeCommonPopup() {
  GameObject* root = Canvas("CommonPopup", 1002);
  auto* popup = root->AddComponent<CommonPopup>();
  popup->canvas = root->GetComponent<engine::Canvas>();

  // Showing and hiding works on this container, while the root with the CommonPopup on it stays
  // active.
  RectTransform* container = Fill("Container", root->GetTransform());
  popup->container = container->GetGameObject();
  popup->bg = Image(Fill("BG", container->GetTransform()), kDim)->GetGameObject();
  // An invisible image gives the button a surface to be tapped on, across the whole screen.
  RectTransform* outside = Fill("ButtonClose", container->GetTransform());
  Image(outside, Color::Clear(), nullptr, true);
  popup->buttonClose = outside->GetGameObject()->AddComponent<engine::Button>();
  // The back key is a tap outside: it closes the dialogs that a tap outside closes, and no other.
  outside->GetGameObject()->AddComponent<BackButton>()->aroundBox = true;

  RectTransform* box = Centred("Box", container->GetTransform(), {620, 560});
  // The box catches touches itself, or a tap between its buttons would fall through to ButtonClose
  // and count as a tap outside.
  KitImage(box, "panel", kBoxColor, true);
  Transform* inBox = box->GetTransform();
  RectTransform* title = Rect("Title", inBox, {0, 1}, {1, 1}, {32, -92}, {-32, -24});
  popup->titleText = Text(title, "", 40, true);
  popup->titleText->SetColor(GameConfig::mainColor);
  RectTransform* icon = Centred("Icon", inBox, {110, 110}, {0, 120});
  popup->icon = Image(icon, Color::White());
  icon->GetGameObject()->SetActive(false);
  // Of the box's 560 units the message takes those from 124 to 360 above the foot, which leaves 16
  // units free over the buttons' row.
  popup->messageText = Text(Rect("Message", inBox, {0, 0}, {1, 1}, {40, 124}, {-40, -200}), "", 30);
  popup->messageText->SetBestFit(true);
  popup->messageText->SetMinSize(18);
  popup->messageText->SetMaxSize(30);

  // Anchored to the box's foot, from 28 to 108 units above it: a row 80 high and 620 - 56 = 564
  // wide.
  RectTransform* row = Rect("Buttons", inBox, {0, 0}, {1, 0}, {28, 28}, {-28, 108});
  // The group shares the row out among the buttons: with all four shown, three gaps of 12 leave
  // 528 units, 132 for each.
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(12);
  layout->SetChildControlWidth(true);
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandWidth(true);
  layout->SetChildForceExpandHeight(true);
  // One variable serves all four buttons: each call overwrites it, so it is stored in the popup's
  // field before the next call.
  engine::UiText* label = nullptr;
  popup->button1 = LabelledButton("Button1", row->GetTransform(), &label);
  popup->button1Text = label;
  popup->button2 = LabelledButton("Button2", row->GetTransform(), &label);
  popup->button2Text = label;
  popup->button3 = LabelledButton("Button3", row->GetTransform(), &label);
  popup->button3Text = label;
  popup->button4 = LabelledButton("Button4", row->GetTransform(), &label);
  popup->button4Text = label;

  // The icon's image starts without a sprite; these two are kept on the component to choose from.
  popup->iconGame = PopupSprite(PopupShape::GameIcon);
  popup->iconNoWifi = PopupSprite(PopupShape::NoWifi);
  // Hidden until the first showing; the background lives in the box's container, so it shows only with it.
  container->GetGameObject()->SetActive(false);
  return root;
}

// A bare canvas with no component of its own: ToastManager hangs its views under it. It lies above
// the dialogs and below the loading overlays.
GameObject* ComposeToastHolder() {
  return Canvas("ToastHolder", 1100);
}

// A view without a canvas, which it gets from the holder. The size fitter sits on the text and not
// on the box: Toast::FitToText later copies the text's size, plus padding, to the box, so the 200
// by 60 here is only a start.
GameObject* ComposeToast() {
  RectTransform* view = Centred("Toast", nullptr, {200, 60});
  // Placed by its foot: a text that wraps grows the box upwards, away from the screen's foot.
  view->SetPivot({0.5f, 0});
  // Neither the box nor its text catches touches, so the screen under a toast stays usable.
  KitImage(view, "panel", {0.2f, 0.22f, 0.3f, 0.92f});
  view->GetGameObject()->AddComponent<Toast>();
  RectTransform* text = Centred("Text", view->GetTransform(), {0, 0});
  engine::UiText* label = Text(text, "", 30);
  // Set up for a text on one line. Toast::FitWidth decides wrapping and horizontal fit anew for
  // each text, but leaves the vertical fit as set here.
  label->SetWrap(false);
  auto* fitter = text->GetGameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::FitMode::PreferredSize);
  fitter->SetVerticalFit(engine::FitMode::PreferredSize);
  return view->GetGameObject();
}

// The background and the icons are two siblings that are switched separately; the root stays
// active with the component on it. The icons catch no touches, so a tap on one lands on the
// background's button.
GameObject* ComposeSceneLoadingIcon() {
  GameObject* root = Canvas("SceneLoadingCanvasIcon", 1500);
  auto* indicator = root->AddComponent<SceneLoadingIcon>();
  RectTransform* bg = Fill("BG", root->GetTransform());
  Image(bg, {0.06f, 0.07f, 0.11f, 1}, nullptr, true);
  // The whole panel takes taps: each one knocks an icon away.
  const engine::Ref<SceneLoadingIcon> self(indicator);
  // The method is given by name, which the compiler does not check: renaming SceneLoadingIcon's
  // OnClick means changing this string too.
  bg->GetGameObject()->AddComponent<engine::Button>()->onClick.AddPersistentListener(
      engine::PersistentCall{self, "OnClick", {}});
  indicator->bg = bg->GetGameObject();
  RectTransform* content = Fill("Content", root->GetTransform());
  indicator->content = content->GetGameObject();
  constexpr int kIcons = 5;
  for (int i = 0; i < kIcons; ++i) {
    // Spreads the icons evenly around the middle: the five offsets are -248, -124, 0, 124 and 248,
    // with 14 units between icons 110 wide. The row spans 606 of the reference's 720 units.
    RectTransform* slot = Centred("Icon" + std::to_string(i), content->GetTransform(), {110, 110},
                                  {(i - (kIcons - 1) / 2.0f) * 124, 0});
    indicator->loadingImage.emplace_back(Image(slot, GameConfig::mainColor));
  }
  // The images above are made without a sprite; these are the shapes the component has for them.
  for (PopupShape shape : {PopupShape::Disc, PopupShape::Diamond, PopupShape::GameIcon})
    indicator->loadingSprites.emplace_back(PopupSprite(shape));
  bg->GetGameObject()->SetActive(false);
  content->GetGameObject()->SetActive(false);
  return root;
}

// Nothing is switched off here, unlike in the other overlays: background and text are active from
// the start.
GameObject* ComposeAlphaLoading() {
  GameObject* root = Canvas("AlphaLoadingCanvas", 1400);
  auto* overlay = root->AddComponent<AlphaLoading>();
  // Takes every touch while it is up, transparent or not.
  overlay->bg = Image(Fill("BG", root->GetTransform()), {0, 0, 0, 0.8f}, nullptr, true);
  overlay->loadingText = Text(Centred("LoadingText", root->GetTransform(), {640, 80}), "0%", 44, true);
  return root;
}

// Over everything, the loading overlay and the popups included.
constexpr int kAdPanelSortingOrder = 30000;

// The test network's bottom banner: a dark strip centred at the screen's foot under a rule in the game's
// colour, an "AD" badge at its left and "Test banner" across it. The whole strip takes taps (a banner
// click); AdPanelView sizes it to the banner.
void ComposeBannerStrip(AdPanelView& view, Transform* parent) {
  // With both anchors and the pivot at the bottom centre, the strip stands on the screen's foot
  // and grows upwards and to both sides when it is resized.
  RectTransform* strip = Rect("BannerStrip", parent, {0.5f, 0}, {0.5f, 0});
  strip->SetPivot({0.5f, 0});
  strip->SetSizeDelta({720, 112});
  engine::UiImage* face = Image(strip, {0.07f, 0.08f, 0.12f, 1}, nullptr, true);
  view.bannerButton = strip->GetGameObject()->AddComponent<engine::Button>();
  view.bannerButton->SetTargetGraphic(face);
  // Four units high, just inside the strip's top edge.
  Image(Rect("Rule", strip->GetTransform(), {0, 1}, {1, 1}, {0, -4}, {0, 0}), GameConfig::mainColor);
  RectTransform* badge = Rect("Badge", strip->GetTransform(), {0, 0.5f}, {0, 0.5f});
  badge->SetPivot({0, 0.5f});
  badge->SetSizeDelta({64, 36});
  // The badge starts 20 units from the left. Moving it down by 2 centres it in the space left
  // under the 4-unit rule.
  badge->SetAnchoredPosition({20, -2});
  KitImage(badge, "button", GameConfig::mainColor);
  Text(Fill("Text", badge->GetTransform()), "AD", 22, true)->SetColor({0.07f, 0.08f, 0.12f, 1});
  // The badge ends at 20 + 64 = 84, so an inset of 96 clears it; the same inset on the right keeps
  // the text centred in the strip.
  engine::UiText* label =
      Text(Rect("Label", strip->GetTransform(), {0, 0}, {1, 1}, {96, 0}, {-96, -4}), "Test banner", 30, true);
  label->SetWrap(false);
  view.bannerStrip = strip->GetGameObject();
  view.bannerStrip->SetActive(false);
}

// Panel and strip are siblings under a root that stays active, so the banner can be shown without
// the full-screen panel.
GameObject* ComposeAdPanel() {
  GameObject* root = Canvas("AdPanelCanvas", kAdPanelSortingOrder);
  auto* view = root->AddComponent<AdPanelView>();
  // Under the panel, which covers it while up.
  ComposeBannerStrip(*view, root->GetTransform());
  RectTransform* panel = Fill("Panel", root->GetTransform());
  view->panel = panel->GetGameObject();
  // Takes every touch while the panel is up.
  Image(panel, {0.02f, 0.03f, 0.06f, 0.96f}, nullptr, true);
  // The box needs no touch catching of its own, as the panel behind it takes whatever misses the
  // close button.
  RectTransform* box = Centred("Box", panel->GetTransform(), {600, 560});
  KitImage(box, "panel", kBoxColor);
  Text(Rect("Title", box->GetTransform(), {0, 1}, {1, 1}, {24, -150}, {-24, -40}), "Test ad", 64, true);
  // The texts are stacked down from the box's top: title from 40 to 150, kind from 160 to 240,
  // countdown from 250 to 330.
  view->kindText = Text(Rect("Kind", box->GetTransform(), {0, 1}, {1, 1}, {24, -240}, {-24, -160}), "", 40);
  view->countdownText =
      Text(Rect("Countdown", box->GetTransform(), {0, 1}, {1, 1}, {24, -330}, {-24, -250}), "", 36);
  // Anchored to the box's foot with its centre 100 units above it.
  RectTransform* close = Rect("Close", box->GetTransform(), {0.5f, 0}, {0.5f, 0});
  close->SetSizeDelta({260, 96});
  close->SetAnchoredPosition({0, 100});
  view->closeButton = KitButton(close, GameConfig::uiButtonColor);
  Text(Rect("Text", close->GetTransform(), {0, 0}, {1, 1}, {10, 4}, {-10, -4}), "Close", 36, true);
  view->panel->SetActive(false);
  return root;
}

GameObject* ComposeSmallLoading() {
  GameObject* root = Canvas("SmallLoadingCanvas", 1300);
  auto* indicator = root->AddComponent<SmallLoadingUI>();
  // Blocks the screen underneath while the indicator is up.
  indicator->bg = Image(Fill("BG", root->GetTransform()), {0, 0, 0, 0.5f}, nullptr, true)->GetGameObject();
  RectTransform* ring = Centred("Spinner", root->GetTransform(), {96, 96});
  Image(ring, GameConfig::mainColor, PopupSprite(PopupShape::Ring));
  auto* spinner = ring->GetGameObject()->AddComponent<Spinner>();
  spinner->Progress = ring;
  spinner->RotationSpeed = -360;
  // The root itself is switched off, so the component on it is inactive too until the root is
  // activated.
  root->SetActive(false);
  return root;
}

// One entry of the language list: a kit button whose pressed picture shows while it is chosen.
TabHeader* ComposeLanguageEntry(Transform* parent) {
  // The highlight is made after the button's face and before the label, so it covers the face and
  // leaves the text readable. It catches no touches, which keeps the button under it tappable.
  RectTransform* rect = Centred("LanguageEntry", parent, {480, 66});
  KitButton(rect, {0.2f, 0.23f, 0.32f, 1});
  auto* header = rect->GetGameObject()->AddComponent<TabHeader>();
  RectTransform* highlight = Fill("Highlight", rect->GetTransform());
  KitImage(highlight, "button pressed", {1, 1, 1, 0.16f});
  // The header's list of objects for the chosen state; the highlight is the only one.
  header->listObjActive.emplace_back(highlight->GetGameObject());
  header->text = Text(Fill("Label", rect->GetTransform()), "", 32);
  return header;
}

// The dimming takes every touch beside the box but carries no button, so a tap outside does not
// close this popup as it does the dialog.
GameObject* ComposeLanguageSettingPopup() {
  GameObject* root = Canvas("LanguageSettingPopup", 1001);
  auto* popup = root->AddComponent<LanguageSettingPopup>();
  Image(Fill("BG", root->GetTransform()), kDim, nullptr, true);
  RectTransform* box = Centred("Box", root->GetTransform(), {560, 980});
  KitImage(box, "panel", kBoxColor, true);
  RectTransform* title = Rect("Title", box->GetTransform(), {0, 1}, {1, 1}, {24, -96}, {-24, -24});
  engine::UiText* titleText = Text(title, "Language", 40, true);
  titleText->SetColor(GameConfig::mainColor);
  title->GetGameObject()->AddComponent<TextTranslatorUI>()->textUI = titleText;

  // The list is 980 - 24 - 112 = 844 units high. Entries of 66 with gaps of 10 fill it with eleven
  // languages (826); a twelfth would need 902 and run out of the box.
  RectTransform* list = Rect("List", box->GetTransform(), {0, 0}, {1, 1}, {40, 24}, {-40, -112});
  auto* layout = list->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetChildControlWidth(true);
  // Each entry keeps its own height of 66; only its width follows the list.
  layout->SetChildControlHeight(false);
  popup->container = list->GetTransform();
  popup->tabController = list->GetGameObject()->AddComponent<TabController>();

  // The pattern for the entries hangs under the root, not in the list, so it takes no place in the
  // layout, and it is inactive so that it is not seen.
  TabHeader* entry = ComposeLanguageEntry(root->GetTransform());
  entry->GetGameObject()->SetActive(false);
  popup->entryTemplate = entry;
  return root;
}

}  // namespace

void RegisterPopupContent() {
  engine::RegisterImageLoaders();  // the menu kit's pictures
  // The returned types are dropped: the calls are made to get the types registered. A new popup
  // component belongs in this list, and its template in the one below.
  engine::ComponentType::Of<TabHeader>();
  engine::ComponentType::Of<TabController>();
  engine::ComponentType::Of<TextTranslator>();
  engine::ComponentType::Of<TextTranslatorUI>();
  engine::ComponentType::Of<InScriptTextTranslatorUI>();
  engine::ComponentType::Of<LanguageSettingPopup>();
  engine::ComponentType::Of<CommonPopup>();
  engine::ComponentType::Of<ToastManager>();
  engine::ComponentType::Of<Toast>();
  engine::ComponentType::Of<SceneLoadingIcon>();
  engine::ComponentType::Of<AlphaLoading>();
  engine::ComponentType::Of<SmallLoadingUI>();
  engine::ComponentType::Of<AdPanelView>();
  engine::ComponentType::Of<Spinner>();
  // Notices and placement helpers
  engine::ComponentType::Of<Popup>();
  engine::ComponentType::Of<RatePopup>();
  engine::ComponentType::Of<ExitGamePopup>();
  engine::ComponentType::Of<SomethingWentWrong>();
  engine::ComponentType::Of<CustomerSupportButton>();
  engine::ComponentType::Of<UiUtil>();
  engine::ComponentType::Of<MovingLopUI>();
  engine::ComponentType::Of<MovingLoop>();
  engine::ComponentType::Of<UIToWorld>();
  engine::ComponentType::Of<CanvasScaleMatchModifier>();

  // The paths are the same constants that the loading side uses, as ToastManager does with its
  // two, so a path is changed in one place.
  engine::Templates::Register(CommonPopup::kTemplatePath, ComposeCommonPopup);
  engine::Templates::Register(ToastManager::kHolderPath, ComposeToastHolder);
  engine::Templates::Register(ToastManager::kToastPath, ComposeToast);
  engine::Templates::Register(SceneLoadingIcon::kTemplatePath, ComposeSceneLoadingIcon);
  engine::Templates::Register(AlphaLoading::kTemplatePath, ComposeAlphaLoading);
  engine::Templates::Register(SmallLoadingUI::kTemplatePath, ComposeSmallLoading);
  engine::Templates::Register(AdPanelView::kTemplatePath, ComposeAdPanel);
  engine::Templates::Register(kLanguageSettingPopupPath, ComposeLanguageSettingPopup);
}

}  // namespace tapline

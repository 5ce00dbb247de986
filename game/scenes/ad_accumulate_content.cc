/*
 * Registers two templates of the ad reward popup, portrait and landscape, both made by
 * ComposePopup from a PopupLayout that holds all their differences. ComposePopup builds the
 * canvas, shade and box, has ComposeBoxes add the row of tick boxes, and stores each widget the
 * popup fills in a field of AdAccumulateRewardPopup. Texts, reward icon and progress are left
 * blank here, and the container is hidden until the popup is opened.
 */
#include "game/scenes/ad_accumulate_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "game/rewards/coins/ad_accumulate_reward_controller.h"
#include "game/rewards/coins/ad_accumulate_reward_popup.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/menu_kit.h"

namespace tapline {
namespace {

using engine::RectTransform;
using engine::Vector2;

// Over the menus and the scene-loading overlay (a song's start puts that up before the interstitial it
// holds back), under the reward popup that the completion sequence opens on top of it.
constexpr int kSortingOrder = 1100;
// Boxes made for the longest cycle the remote setting is expected to ask for; the rest stay hidden.
constexpr int kBoxCount = 10;
constexpr float kBoxSize = 64;
// Must match the numbered tick sprites: 4 asks for "tick box ticked 0" to "tick box ticked 3".
constexpr int kTickFrames = 4;
constexpr engine::Color kBoxColor{0.2f, 0.17f, 0.36f, 1};
// Track and fill have the same values as the achievement rows' progress bar, but are separate
// constants: a change of look has to be made in both places.
constexpr engine::Color kTrackColor{0.06f, 0.05f, 0.14f, 0.9f};
constexpr engine::Color kFillColor{0.07f, 0.85f, 0.35f, 1};
constexpr engine::Color kNoteColor{0.82f, 0.84f, 0.95f, 1};

// Where the box and its parts sit, in fractions of the box: the portrait popup stacks them, the landscape
// one puts the reward to come left of the progress.
struct PopupLayout {
  const char* name;
  // The canvas's reference size. It turns the fractions below into units: the portrait box, 0.9 by
  // 0.6 of 720 by 1280, is 648 by 768.
  Vector2 reference;
  Vector2 boxMin, boxMax;
  Vector2 titleMin, titleMax;
  Vector2 boxesMin, boxesMax;
  Vector2 barMin, barMax;
  Vector2 iconCentre;
  // In canvas units and not a fraction, used for both sides, so the icon's rect stays square
  // whatever the shape of the box.
  float iconWidth;
  Vector2 descriptionMin, descriptionMax;
  Vector2 remainMin, remainMax;
  Vector2 closeMin, closeMax;
};

// The parts are stacked with little room to spare. The icon's 160 units are about 0.21 of the
// box's 768, so around its centre at 0.5 it reaches from 0.396 to 0.604, just between the
// description's top at 0.39 and the bar's bottom at 0.63. A larger icon needs those two moved.
constexpr PopupLayout kPortrait{.name = "AdAccumulateRewardScreen",
                                .reference = {720, 1280},
                                .boxMin = {0.05f, 0.2f},
                                .boxMax = {0.95f, 0.8f},
                                .titleMin = {0.05f, 0.82f},
                                .titleMax = {0.95f, 0.97f},
                                .boxesMin = {0.05f, 0.7f},
                                .boxesMax = {0.95f, 0.8f},
                                .barMin = {0.1f, 0.63f},
                                .barMax = {0.9f, 0.67f},
                                .iconCentre = {0.5f, 0.5f},
                                .iconWidth = 160,
                                .descriptionMin = {0.06f, 0.3f},
                                .descriptionMax = {0.94f, 0.39f},
                                .remainMin = {0.1f, 0.17f},
                                .remainMax = {0.9f, 0.29f},
                                .closeMin = {0.3f, 0.03f},
                                .closeMax = {0.7f, 0.14f}};
// The box is about 896 by 569 units here, so the 150 unit icon spans roughly 0.12 to 0.28 across
// and 0.43 to 0.69 up: left of the tick boxes, which start at 0.36, and above the description,
// which ends at 0.4.
constexpr PopupLayout kLandscape{.name = "AdAccumulateRewardScreenLandscape",
                                 .reference = {1280, 720},
                                 // Above the bottom banner's strip (15 % of a 16:9 screen).
                                 .boxMin = {0.15f, 0.17f},
                                 .boxMax = {0.85f, 0.96f},
                                 .titleMin = {0.05f, 0.8f},
                                 .titleMax = {0.95f, 0.97f},
                                 .boxesMin = {0.36f, 0.6f},
                                 .boxesMax = {0.96f, 0.76f},
                                 .barMin = {0.4f, 0.52f},
                                 .barMax = {0.92f, 0.57f},
                                 .iconCentre = {0.2f, 0.56f},
                                 .iconWidth = 150,
                                 .descriptionMin = {0.03f, 0.24f},
                                 .descriptionMax = {0.37f, 0.4f},
                                 .remainMin = {0.4f, 0.24f},
                                 .remainMax = {0.92f, 0.44f},
                                 .closeMin = {0.35f, 0.04f},
                                 .closeMax = {0.65f, 0.2f}};

engine::Ref<ImageAnimate> BoxPicture(RectTransform* face, const std::string& name, int frames,
                                     const std::string& sprite) {
  // A single picture uses the bare sprite name; only an animation of several frames has numbers,
  // counted from 0.
  const auto frameName = [&](int frame) {
    return frames > 1 ? sprite + " " + std::to_string(frame) : sprite;
  };
  RectTransform* rect = MakeRect(name, face->GetTransform(), {0, 0}, {1, 1});
  // The picture starts on its last frame, so a box that is shown ticked without its animation
  // being played already looks fully ticked.
  MakeMenuImage(rect, frameName(frames - 1));
  auto* picture = rect->GetGameObject()->AddComponent<ImageAnimate>();
  // A frame whose sprite isn't found is left out, which shortens the animation and puts no null in
  // the list.
  for (int frame = 0; frame < frames; ++frame)
    if (engine::Sprite* shown = MenuSprite(frameName(frame))) picture->spriteList.emplace_back(shown);
  // Nothing moves by itself: the tick has to be played by whoever shows it, and then runs once and
  // stops.
  picture->autoPlay = false;
  picture->isLoop = false;
  return picture;
}

void ComposeBoxes(AdAccumulateRewardPopup& popup, RectTransform* row) {
  auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(14);
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The layout only places the boxes and leaves their size alone, so each keeps the 64 units set
  // below. Five shown boxes take 5 * 64 + 4 * 14 = 376 units, centred in the row.
  layout->SetChildControlWidth(false);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  for (int k = 0; k < kBoxCount; ++k) {
    RectTransform* face = MakeRect("CheckBox" + std::to_string(k), row->GetTransform(), {0, 0}, {0, 0});
    face->SetSizeDelta({kBoxSize, kBoxSize});
    auto* box = face->GetGameObject()->AddComponent<CheckBoxAnimation>();
    // Both pictures cover the same face, so the box's animation has to show one and hide the
    // other. The boxes enter the popup's list from left to right, which makes an index in it a
    // place in the row.
    box->enable = BoxPicture(face, "Ticked", kTickFrames, "tick box ticked");
    box->disable = BoxPicture(face, "Empty", 1, "tick box");
    popup.checkBoxAnimations.emplace_back(box);
  }
}

engine::GameObject* ComposePopup(const PopupLayout& layout) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay(layout.name, layout.reference);
  canvas->SetSortingOrder(kSortingOrder);
  engine::GameObject* root = canvas->GetGameObject();
  auto* popup = root->AddComponent<AdAccumulateRewardPopup>();
  // The shade fills the screen and takes touches, so the menus behind can't be tapped while the
  // popup is open. Everything visible hangs below it, and hiding this one object closes the popup
  // while the component on the root stays active.
  RectTransform* shade = MakePanel("Container", root->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  popup->container = shade->GetGameObject();
  RectTransform* box = MakeMenuPanel("Box", shade->GetTransform(), layout.boxMin, layout.boxMax, kBoxColor);
  engine::Transform* inside = box->GetTransform();

  popup->titleTxt = MakeLabel(MakeRect("Title", inside, layout.titleMin, layout.titleMax), "", 34);
  popup->titleTxt->SetColor(kAccentColor);
  popup->titleTxt->SetBold(true);
  ComposeBoxes(*popup, MakeRect("CheckBoxes", inside, layout.boxesMin, layout.boxesMax));

  RectTransform* track = MakePanel("Track", inside, layout.barMin, layout.barMax, kTrackColor, false);
  // The fill covers the whole track at all times; how much of it is painted is the image's fill
  // amount, not its width.
  auto* fill = MakePanel("Progress", track->GetTransform(), {0, 0}, {1, 1}, kFillColor, false)
                   ->GetGameObject()
                   ->GetComponent<engine::UiImage>();
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  popup->progressImg = fill;

  // With both anchors on one point the rect has no stretch, so the size delta is the icon's actual
  // size.
  RectTransform* icon = MakeRect("RewardIcon", inside, layout.iconCentre, layout.iconCentre);
  icon->SetSizeDelta({layout.iconWidth, layout.iconWidth});
  popup->rewardIconImg = icon->GetGameObject()->AddComponent<engine::UiImage>();
  popup->rewardIconImg->SetPreserveAspect(true);
  popup->rewardIconImg->SetRaycastTarget(false);
  popup->rewardDescriptionTxt =
      MakeLabel(MakeRect("RewardDescription", inside, layout.descriptionMin, layout.descriptionMax), "", 28);
  popup->numRewardRemainTxt =
      MakeLabel(MakeRect("NumRewardRemain", inside, layout.remainMin, layout.remainMax), "", 28);
  popup->numRewardRemainTxt->SetColor(kNoteColor);
  // The method is bound by its name as text, so renaming Hide in the popup has to be repeated
  // here.
  Bind(MakeButton("BtnClose", inside, layout.closeMin, layout.closeMax, "Close"), popup, "Hide");
  // Opened by the controller once it is filled.
  popup->container->SetActive(false);
  return root;
}

}  // namespace

void RegisterAdAccumulateContent() {
  engine::ComponentType::Of<AdAccumulateRewardController>();
  engine::ComponentType::Of<AdAccumulateRewardPopup>();
  // The paths belong to the controller, so the popup is registered under the same constants that
  // class declares. The layouts are constants of the whole file, which is why the lambdas need no
  // capture.
  engine::Templates::Register(AdAccumulateRewardController::kPopupPath,
                              [] { return ComposePopup(kPortrait); });
  engine::Templates::Register(AdAccumulateRewardController::kLandscapePopupPath,
                              [] { return ComposePopup(kLandscape); });
}

}  // namespace tapline

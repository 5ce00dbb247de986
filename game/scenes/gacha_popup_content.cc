/*
 * Builds the prize draw popup and the controller object that goes with its button.
 * RegisterGachaContent registers the data and component types and puts the popup's builder under
 * its template path; the builder lays out a ring of reward cells, the description inside it and
 * the controls below, and fills the GachaPopup's fields with them. ComposeGachaController loads
 * the collection whose type is registered there, so registration comes first.
 */
#include "game/scenes/gacha_popup_content.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/data/data_assets.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "game/catalogue/gacha/gacha_master.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/catalogue/gacha/item_master.h"
#include "game/rewards/gacha/gacha_controller.h"
#include "game/rewards/gacha/gacha_popup.h"
#include "game/rewards/gacha/gacha_reward_item_ui.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/layout/shrink_to_fit.h"

namespace tapline {
namespace {

using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Over the menus, under the reward popup that shows the prize.
constexpr int kPopupSortingOrder = 300;
// A fixed box in canvas units, centred: it fits the 720 × 1280 portrait canvas and the 1280 × 720
// landscape one alike.
constexpr Vector2 kBoxSize{660, 700};
constexpr engine::Color kBoxColor{0.16f, 0.13f, 0.3f, 1};
constexpr engine::Color kDescriptionColor{0.86f, 0.88f, 0.98f, 1};
constexpr const char* kDrawSound = "Audio/se_bt_ok";
// The board: a ring of twelve cells around the description, visited clockwise from the top left.
constexpr int kBoardSide = 4;
// Each pair is a column and a row, with row 0 at the top. The order is also that of the popup's
// reward list: index 3 is the top right corner, 6 the bottom right and 9 the bottom left. The four
// middle squares are left out for the description.
constexpr int kRing[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                            {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}};
// Cut from every side of a cell, in fractions of the board, so two neighbours stand 0.016 apart.
constexpr float kCellGap = 0.008f;

engine::Sprite* Picture(const std::string& path) {
  return engine::Resources::Load<engine::Sprite>(path).Get();
}

// Adds a picture that takes no taps, so one laid over a button, such as the item icon on the draw
// button, does not block it. Icons keep their proportions; cell frames and glows stretch to their
// rectangle.
engine::UiImage* Image(RectTransform* rect, const std::string& sprite, bool keepProportions) {
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetSprite(Picture(sprite));
  image->SetPreserveAspect(keepProportions);
  image->SetRaycastTarget(false);
  return image;
}

// The index must lie within the ring. Rows count down from the top while anchors grow upwards,
// hence the subtraction from 1: index 4 is column 3, row 1, which gives x from 0.758 to 0.992 and
// y from 0.508 to 0.742.
GachaRewardItemUI* MakeCell(int index, Transform* board) {
  const auto [column, row] = std::pair{kRing[index][0], kRing[index][1]};
  const float side = 1.0f / kBoardSide;
  RectTransform* rect = MakeRect("Cell" + std::to_string(index), board,
                                 {column * side + kCellGap, 1 - (row + 1) * side + kCellGap},
                                 {(column + 1) * side - kCellGap, 1 - row * side - kCellGap});
  auto* cell = rect->GetGameObject()->AddComponent<GachaRewardItemUI>();
  Transform* inside = rect->GetTransform();
  cell->backgroundImg =
      Image(MakeRect("Background", inside, {0, 0}, {1, 1}), "Sprites/Icons/gacha/cell", false);
  cell->icon =
      Image(MakeRect("Icon", inside, {0.2f, 0.3f}, {0.8f, 0.9f}), "Sprites/Icons/rewards/gift", true);
  cell->numText = MakeLabel(MakeRect("Num", inside, {0.05f, 0.04f}, {0.95f, 0.32f}), "", 26);
  cell->numText->SetBold(true);
  // Reaches 4% past the cell on each side. A cell is 0.234 of the board wide, so that is about
  // 0.009, which stays within the 0.016 between neighbours.
  cell->selected = Image(MakeRect("Selected", inside, {-0.04f, -0.04f}, {1.04f, 1.04f}),
                         "Sprites/Icons/gacha/highlight", false);
  // Comes last, when the cell's images are all assigned, and starts it with no highlight.
  cell->SetHighlight(0);
  return cell;
}

// The count of the draw item, the draw button with its cost and glow, and the close button.
void ComposeControls(GachaPopup& popup, Transform* box) {
  Bind(MakeButton("BtnClose", box, {0.03f, 0.03f}, {0.25f, 0.15f}, "Close"), &popup, "Close");
  popup.iconItemInfo = Image(MakeRect("ItemIcon", box, {0.28f, 0.035f}, {0.38f, 0.145f}), "", true);
  popup.numPlayerItemText = MakeLeftLabel(MakeRect("ItemCount", box, {0.39f, 0.03f}, {0.55f, 0.15f}), "", 40);
  popup.numPlayerItemText->SetBold(true);

  // Made before the draw button so that it lies behind it, and larger on all sides, x 0.56 to 0.98
  // against 0.58 to 0.96, so that its rim shows around the button.
  RectTransform* glow = MakeRect("DrawEffect", box, {0.56f, 0.005f}, {0.98f, 0.175f});
  Image(glow, "Sprites/Icons/gacha/highlight", false);
  popup.buttonDrawEffect = glow->GetGameObject();
  engine::Button* draw = MakeButton("BtnDraw", box, {0.58f, 0.03f}, {0.96f, 0.15f}, "DRAW");
  Bind(draw, &popup, "DrawGacha");
  popup.buttonDrawImg = draw->GetGameObject()->GetComponent<engine::UiImage>();
  // The label starts where the cost ends, at 0.42 of the button; the icon and the cost fill the
  // part before it. Only the lower left anchor moves, so the label still reaches its old right
  // edge.
  RectTransform::Of(*LabelOf(draw)->GetGameObject())->SetAnchorMin({0.42f, 0});
  popup.iconItemInButton =
      Image(MakeRect("ItemIcon", draw->GetTransform(), {0.04f, 0.1f}, {0.22f, 0.9f}), "", true);
  popup.numItemPerRoundText =
      MakeLabel(MakeRect("Cost", draw->GetTransform(), {0.2f, 0}, {0.42f, 1}), "", 28);
  popup.numItemPerRoundText->SetBold(true);
}

engine::GameObject* ComposeGachaPopup() {
  engine::Canvas* canvas = MakeScreenCanvas("GachaPopup", kPopupSortingOrder);
  engine::GameObject* root = canvas->GetGameObject();
  auto* popup = root->AddComponent<GachaPopup>();
  RectTransform* shade = MakePanel("Shade", root->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  // The box is centred above the bottom banner's strip; the shade covers the whole screen.
  RectTransform* box =
      MakeMenuPanel("Box", MakeStripClearArea(shade->GetTransform()), {0.5f, 0.5f}, {0.5f, 0.5f}, kBoxColor);
  // Both anchors are the same point, so the size delta is the whole size and not a margin. On a
  // 720 wide canvas the box leaves 30 units at each side.
  box->SetSizeDelta(kBoxSize);
  box->GetGameObject()->AddComponent<ShrinkToFit>();
  Transform* inside = box->GetTransform();

  // Starts at 0.19 of the box, just above the controls, whose highest part, the glow, ends at
  // 0.175. The board comes out near 607 by 546 units, so its cells are a little wider than tall.
  RectTransform* board = MakeRect("Board", inside, {0.04f, 0.19f}, {0.96f, 0.97f});
  // Appended in ring order, so a position in the reward list is the same as an index into the
  // ring.
  for (int i = 0; i < static_cast<int>(std::size(kRing)); ++i)
    popup->listRewardUI.emplace_back(MakeCell(i, board->GetTransform()));
  const float side = 1.0f / kBoardSide;
  // Covers the middle two by two squares, from 0.258 to 0.742 both ways, with the same gap as the
  // cells keep. A ring of another size needs this hole changed too.
  RectTransform* hole = MakeRect("Info", board->GetTransform(), {side + kCellGap, side + kCellGap},
                                 {1 - side - kCellGap, 1 - side - kCellGap});
  engine::UiText* title =
      MakeLabel(MakeRect("Title", hole->GetTransform(), {0, 0.72f}, {1, 1}), "Prize Draw", 40);
  title->SetColor(kAccentColor);
  title->SetBold(true);
  popup->descriptionText =
      MakeLabel(MakeRect("Description", hole->GetTransform(), {0.02f, 0}, {0.98f, 0.72f}), "", 24);
  // Wrapping keeps a long description within the hole instead of running over the cells beside it.
  popup->descriptionText->SetWrap(true);
  popup->descriptionText->SetColor(kDescriptionColor);

  ComposeControls(*popup, inside);
  popup->drawSoundEff = engine::Resources::Load<engine::AudioClip>(kDrawSound);
  // Shown by its gacha button.
  root->SetActive(false);
  return root;
}

}  // namespace

void RegisterGachaContent() {
  engine::DataAssets::RegisterType<ItemMaster>();
  engine::DataAssets::RegisterType<GachaMaster>();
  engine::DataAssets::RegisterType<GachaMasterCollection>();
  engine::ComponentType::Of<GachaRewardItemUI>();
  engine::ComponentType::Of<GachaPopup>();
  engine::ComponentType::Of<GachaController>();
  // The path comes from GachaPopup itself, so whoever loads the template by that constant finds
  // this builder.
  engine::Templates::Register(GachaPopup::kTemplatePath, ComposeGachaPopup);
}

// Makes a new object for the controller on each call. The button is the caller's: it is only
// stored here, neither created nor bound.
GachaController* ComposeGachaController(engine::GameObject* button) {
  auto* controller = engine::GameObject::Create("GachaController")->AddComponent<GachaController>();
  controller->listGachasCollection =
      engine::DataAssets::Load<GachaMasterCollection>(GachaMasterCollection::kResourcePath);
  controller->gachaButton = button;
  return controller;
}

}  // namespace tapline

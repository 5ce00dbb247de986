/*
 * Builds the challenge map screen: a scrolling view, the templates its cells and step rows come
 * from, and a detail panel for one step. No cell of the map is placed here; the controller
 * receives the road map, the empty content rect and the templates through its fields. The template
 * sizes fit together by arithmetic, so the insets, spacings and row heights have to change
 * together. Anchors are fractions of the parent, with y growing upwards, while offsets and sizes
 * are canvas units. The templates, the detail panel and the screen itself are all left switched
 * off.
 */
#include "game/scenes/challenge_screen_content.h"

#include <string>
#include <utility>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/data/data_assets.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_achievement_item_controller.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/menus/challenges/challenge_item_controller.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/controls/tab_controller.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

// A cell's height before any row: 12 of inset at the top and bottom, the 64 high header and one
// column spacing of 8.
constexpr float kCellHeight = 96;
// The pitch of the rows: a row 96 high plus the column's spacing of 8. Three rows therefore add
// 312 to a cell.
constexpr float kRowHeight = 104;
// The thickness of the connecting lines. Half of it, 5 units, goes to each side of a line's
// centre.
constexpr float kConnector = 10;
constexpr engine::Color kLockShade{0.05f, 0.04f, 0.1f, 0.62f};

// Where the screen's parts sit, in fractions of the screen. Portrait stacks the title, the map and Back;
// landscape gives the map the whole height right of a rail with the title over Back, and narrows the
// step panel so that its tabs and buttons keep their height.
struct ScreenLayout {
  engine::Vector2 titleMin, titleMax;
  int titleSize;
  engine::Vector2 mapMin, mapMax;
  engine::Vector2 backMin, backMax;
  engine::Vector2 panelMin, panelMax;
};

// From the bottom up, Back ends at 0.09, the map runs from 0.11 to 0.89 and the title starts at
// 0.9, so the three never overlap.
constexpr ScreenLayout kPortrait{.titleMin = {0.05f, 0.9f},
                                 .titleMax = {0.95f, 0.97f},
                                 .titleSize = 56,
                                 .mapMin = {0.02f, 0.11f},
                                 .mapMax = {0.98f, 0.89f},
                                 .backMin = {0.25f, 0.02f},
                                 .backMax = {0.75f, 0.09f},
                                 .panelMin = {0.05f, 0.2f},
                                 .panelMax = {0.95f, 0.8f}};
// The rail's parts end at 0.26 of the width and the map starts at 0.28. The step panel may overlap
// the map, since it opens over it.
constexpr ScreenLayout kLandscape{.titleMin = {0.02f, 0.82f},
                                  .titleMax = {0.26f, 0.96f},
                                  .titleSize = 48,
                                  .mapMin = {0.28f, 0.02f},
                                  .mapMax = {0.98f, 0.98f},
                                  .backMin = {0.03f, 0.04f},
                                  .backMax = {0.25f, 0.16f},
                                  .panelMin = {0.2f, 0.06f},
                                  .panelMax = {0.8f, 0.94f}};

// The result may be null, which ChallengeImage allows for.
engine::Sprite* ChallengeSprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>("Sprites/challenges/" + name).Get();
}

// An image of a challenge sprite over the rect; `sliced` keeps its corners (`border` texels) unstretched.
engine::UiImage* ChallengeImage(RectTransform* rect, const std::string& name, float border = 0) {
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  engine::Sprite* sprite = ChallengeSprite(name);
  image->SetSprite(sprite);
  // These images take no hits, so they do not block a tap meant for the row or button they
  // decorate.
  image->SetRaycastTarget(false);
  // The border is set on the sprite, not on the image. Without a border the picture keeps its
  // proportions instead of being sliced.
  if (sprite && border > 0) {
    sprite->SetBorder({border, border, border, border});
    image->SetType(engine::ImageType::Sliced);
  } else {
    image->SetPreserveAspect(true);
  }
  // A sprite that did not load leaves a plain block in the accent colour, so the part still has a
  // visible place.
  if (!sprite) image->SetColor(kAccentColor);
  return image;
}

// A rect of fixed size hung from its parent's top-left corner at (x, y) canvas units.
RectTransform* Fixed(const std::string& name, Transform* parent, float x, float y, float width,
                     float height) {
  // Anchor and pivot are both the top-left corner, and y is negated so that callers count
  // downwards. Fixed at (8, 8) with size 80 by 80 covers 8 to 88 from the left and from the top,
  // whatever the parent's size.
  RectTransform* rect = MakeRect(name, parent, {0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetSizeDelta({width, height});
  rect->SetAnchoredPosition({x, -y});
  return rect;
}

// A step's row: the song's opponent icon, the step's title and the two marks at the right; the whole row
// is its button.
GameObject* ComposeRowTemplate(Transform* parent) {
  // The width is the cell's less the 12 unit inset on each side of the steps column, and the
  // height is 96, the pitch without its spacing.
  RectTransform* root = MakeRect("StepRow", parent, {0, 1}, {0, 1});
  root->SetSizeDelta({ChallengeController::kCellWidth - 24, kRowHeight - 8});
  GameObject* object = root->GetGameObject();
  auto* row = object->AddComponent<ChallengeAchievementItemController>();
  // The faint face covers the whole row and takes the hits, so a tap beside the icon or title
  // still reaches the row's button.
  MakePanel("Face", root->GetTransform(), {0, 0}, {1, 1}, {1, 1, 1, 0.06f}, true);
  auto* button = object->AddComponent<engine::Button>();
  Bind(button, row, "OnClick");
  RectTransform* icon = Fixed("Icon", root->GetTransform(), 8, 8, 80, 80);
  row->icon = icon->GetGameObject()->AddComponent<engine::UiImage>();
  row->icon->SetRaycastTarget(false);
  RectTransform* title = MakeRect("Title", root->GetTransform(), {0, 0}, {1, 1});
  // The title starts 8 units after the icon, whose right edge is at 88, and stops 60 from the
  // right, just clear of the marks, which take 52 plus a margin of 6.
  title->SetOffsetMin({96, 4});
  title->SetOffsetMax({-60, -4});
  row->txtTitle = MakeLeftLabel(title, "", 24);
  row->txtTitle->SetWrap(true);
  RectTransform* marks = MakeRect("Marks", root->GetTransform(), {1, 0.5f}, {1, 0.5f});
  marks->SetPivot({1, 0.5f});
  marks->SetSizeDelta({52, 52});
  marks->SetAnchoredPosition({-6, 0});
  // The two marks fill the same square, so at most one of them should be on at a time. The row's
  // controller is given both objects.
  row->collectedIcon =
      ChallengeImage(MakeRect("Passed", marks->GetTransform(), {0, 0}, {1, 1}), "passed")->GetGameObject();
  row->byPassIcon =
      ChallengeImage(MakeRect("PassedByAd", marks->GetTransform(), {0, 0}, {1, 1}), "passed by ad")
          ->GetGameObject();
  object->SetActive(false);
  return object;
}

// A challenge's cell: its card, the two halves of the line to its fork siblings and the stub down from
// that line, the connector below it, a column of step rows under a header band, and its lock, which
// covers the card but lets taps through to the rows.
ChallengeItemController* ComposeCellTemplate(Transform* parent) {
  // A cell starts at its bare height and is handed the row pitch, which tells it what each step
  // adds.
  RectTransform* root = MakeRect("ChallengeCell", parent, {0, 1}, {0, 1});
  root->SetSizeDelta({ChallengeController::kCellWidth, kCellHeight});
  GameObject* object = root->GetGameObject();
  auto* cell = object->AddComponent<ChallengeItemController>();
  cell->rowHeight = kRowHeight;
  Transform* top = root->GetTransform();
  const float gap = ChallengeController::kLevelGap, spacing = ChallengeController::kForkSpacing;
  // The line of a fork runs half a level gap above the cells, across to the middle of their spacing.
  const auto half = [&](const char* name, float from, float to, float outward) {
    RectTransform* rect = MakeRect(name, top, {from, 1}, {to, 1});
    // The outer end reaches half the fork spacing beyond the cell, where it meets the neighbour's
    // half. The inner end passes the cell's centre by 5 units, so the left and right halves
    // overlap by 10 and leave no notch when both show.
    rect->SetOffsetMin({from == 0 ? -outward : -kConnector / 2, gap / 2 - kConnector / 2});
    rect->SetOffsetMax({to == 1 ? outward : kConnector / 2, gap / 2 + kConnector / 2});
    return ChallengeImage(rect, "connector", 12);
  };
  cell->left = half("Left", 0, 0.5f, spacing / 2);
  cell->right = half("Right", 0.5f, 1, spacing / 2);
  // The stub rises from the cell's top edge to the upper edge of the fork line, so the joint is
  // filled through the line's full thickness. It has no field in the controller, unlike the two
  // halves and the bottom connector.
  RectTransform* stub = MakeRect("Stub", top, {0.5f, 1}, {0.5f, 1});
  stub->SetOffsetMin({-kConnector / 2, 0});
  stub->SetOffsetMax({kConnector / 2, gap / 2 + kConnector / 2});
  ChallengeImage(stub, "connector", 12);
  // It drops half a level gap plus 5 units, down to the lower edge of the line that cells one gap
  // below draw above themselves. With levels set further apart than kLevelGap the two would no
  // longer meet.
  RectTransform* bottom = MakeRect("Bottom", top, {0.5f, 0}, {0.5f, 0});
  bottom->SetOffsetMin({-kConnector / 2, -gap / 2 - kConnector / 2});
  bottom->SetOffsetMax({kConnector / 2, 0});
  ChallengeImage(bottom, "connector", 12);
  cell->bottom = bottom->GetGameObject();

  ChallengeImage(MakeRect("Card", top, {0, 0}, {1, 1}), "cell", 32);
  RectTransform* steps = MakeRect("Steps", top, {0, 0}, {1, 1});
  // The row template's width and kCellHeight both count on these insets of 12.
  steps->SetOffsetMin({12, 12});
  steps->SetOffsetMax({-12, -12});
  auto* column = steps->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(8);
  // The column sets the children's widths only. Heights stay as each child has them, 64 for the
  // header and 96 for a row, which the height arithmetic depends on.
  column->SetChildControlWidth(true);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(true);
  column->SetChildForceExpandHeight(false);
  // The header band: the difficulty shield and stars of a challenge, before the rows.
  RectTransform* header = MakeRect("Header", steps->GetTransform(), {0, 1}, {0, 1});
  // The width of 0 is a placeholder that the column replaces. The height comes to 64.
  header->SetSizeDelta({0, kCellHeight - 32});
  MakeLabel(MakeRect("Caption", header->GetTransform(), {0, 0}, {1, 1}), "Challenge", 26)
      ->SetColor(kAccentColor);
  cell->challengeAchievementContainer = steps->GetTransform();
  // The row template hangs from the cell and not from the steps column, so it is never among the
  // children the column lays out.
  cell->challengeAchievementPrefab = ComposeRowTemplate(top);

  // Added last, the lock lies over the card and the rows. It covers the full cell by its anchors,
  // so it grows with the cell as rows are added.
  RectTransform* lock = MakePanel("Lock", top, {0, 0}, {1, 1}, kLockShade, false);
  ChallengeImage(Fixed("Icon", lock->GetTransform(), 8, 4, 64, 64), "lock");
  cell->lockObject = lock->GetGameObject();
  object->SetActive(false);
  return cell;
}

// A mode tab of the detail panel: a strip tab whose lit face shows while it is on.
TabHeader* ComposeModeTab(Transform* strip, const std::string& name, float from, float to,
                          const std::string& label, ChallengeAchievementDetail* panel,
                          const std::string& select) {
  // The tab spans from `from` to `to` of the strip's width at full height. `select` names the
  // panel's method that a tap calls, and the lit face is a bar along the lowest 12 percent of the
  // tab.
  engine::Button* button = MakeButton(name, strip, {from, 0}, {to, 1}, label);
  FitToBox(LabelOf(button), 24);
  Bind(button, panel, select);
  auto* tab = button->GetGameObject()->AddComponent<TabHeader>();
  RectTransform* lit = MakePanel("On", button->GetTransform(), {0, 0}, {1, 0.12f}, kAccentColor, false);
  tab->listObjActive = {lit->GetGameObject()};
  tab->text = LabelOf(button);
  return tab;
}

// The step detail panel over the map: title, the opponent icon with the difficulty shield and the ad
// badge beside it, the conditions, the mode tabs, Play and Close.
ChallengeAchievementDetail* ComposeDetailPanel(Transform* screen, const ScreenLayout& layout) {
  // The panel's component sits on the shade, which also takes the hits, so the map behind cannot
  // be tapped or dragged while a step is open.
  RectTransform* shade = MakePanel("StepDetail", screen, {0, 0}, {1, 1}, kShadeColor, true);
  auto* panel = shade->GetGameObject()->AddComponent<ChallengeAchievementDetail>();
  Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), layout.panelMin, layout.panelMax, kPopupBoxColor)
          ->GetTransform();
  panel->txtTitle = MakeLabel(MakeRect("Title", box, {0.05f, 0.86f}, {0.95f, 0.97f}), "", 36);
  panel->txtTitle->SetBold(true);
  panel->txtTitle->SetColor(kAccentColor);
  RectTransform* icon = MakeRect("Icon", box, {0.06f, 0.6f}, {0.32f, 0.84f});
  panel->imgIcon = icon->GetGameObject()->AddComponent<engine::UiImage>();
  panel->imgIcon->SetPreserveAspect(true);
  panel->imgIcon->SetRaycastTarget(false);
  RectTransform* marks = MakeRect("Difficulty", box, {0.36f, 0.64f}, {0.56f, 0.82f});
  // Each entry pairs a difficulty's name with the panel field that receives its mark. The name
  // serves as the object's name, the end of the sprite's name and the visible caption, so changing
  // a caption here would also change which sprite is loaded.
  const std::pair<const char*, engine::Ref<GameObject>*> difficulties[] = {
      {"easy", &panel->gameDificultModeEasy},
      {"normal", &panel->gameDificultModeNormal},
      {"hard", &panel->gameDificultModeHard},
      {"hell", &panel->gameDificultModeHell}};
  for (const auto& [name, field] : difficulties) {
    // The four marks fill the same rect and are all left active here, so the panel has to switch
    // off those that do not apply.
    RectTransform* mark = MakeRect(std::string("Difficulty ") + name, marks->GetTransform(), {0, 0}, {1, 1});
    ChallengeImage(MakeRect("Shield", mark->GetTransform(), {0, 0.25f}, {1, 1}),
                   std::string("difficulty ") + name);
    MakeLabel(MakeRect("Name", mark->GetTransform(), {-0.2f, 0}, {1.2f, 0.25f}), name, 22);
    *field = mark->GetGameObject();
  }
  RectTransform* badge = MakeRect("AdBadge", box, {0.62f, 0.64f}, {0.94f, 0.82f});
  ChallengeImage(MakeRect("Badge", badge->GetTransform(), {0, 0.25f}, {1, 1}), "ad badge");
  MakeLabel(MakeRect("Text", badge->GetTransform(), {0, 0}, {1, 0.25f}), "Watch an ad to play", 18);
  // The field holds the whole badge, so the picture and its caption are shown and hidden together.
  panel->adsIcon = badge->GetGameObject();
  panel->txtDescription = MakeLeftLabel(MakeRect("Description", box, {0.07f, 0.3f}, {0.93f, 0.58f}), "", 26);
  panel->txtDescription->SetWrap(true);
  panel->txtDescription->SetRichText(true);
  panel->txtDescription->SetAlignment(engine::TextAnchor::UpperLeft);

  Transform* strip = MakeRect("ModeTabs", box, {0.04f, 0.17f}, {0.96f, 0.27f})->GetTransform();
  strip->GetGameObject()->AddComponent<TabController>();
  // The captions differ from the method names: "Free Play" selects the note-down mode and "Battle"
  // the RiduzIvu mode. Each tab takes a quarter of the strip, and the panel keeps all four.
  panel->noteDownButton =
      ComposeModeTab(strip, "TabNoteDown", 0, 0.25f, "Free Play", panel, "SelectNoteDownMode");
  panel->noteUpButton = ComposeModeTab(strip, "TabNoteUp", 0.25f, 0.5f, "Note Up", panel, "SelectNoteUpMode");
  panel->riduzIvuButton =
      ComposeModeTab(strip, "TabRiduzIvu", 0.5f, 0.75f, "Battle", panel, "SelectRiduzIvuMode");
  panel->shootingGameButton =
      ComposeModeTab(strip, "TabShooting", 0.75f, 1, "Shooting", panel, "SelectShootingGameMode");

  engine::Button* play = MakeButton("BtnPlay", box, {0.52f, 0.03f}, {0.95f, 0.14f}, "Play");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "play");
  Bind(play, panel, "OnPlayButtonClicked");
  engine::Button* close = MakeButton("BtnClose", box, {0.05f, 0.03f}, {0.48f, 0.14f}, "Close");
  MarkBackButton(close);
  // The listener keeps a Ref and looks it up at the tap, so it does nothing if the panel's object
  // is gone by then.
  close->onClick.AddListener([shown = engine::Ref<GameObject>(shade->GetGameObject())] {
    if (GameObject* live = shown.Get()) live->SetActive(false);
  });
  shade->GetGameObject()->SetActive(false);
  return panel;
}

}  // namespace

// The caller gets the controller of a hidden screen and decides when to show it. `name` becomes
// the name of the root object.
ChallengeController* ComposeChallengeScreen(Transform* canvas, const std::string& name) {
  RectTransform* root = MakePanel(name, canvas, {0, 0}, {1, 1}, kScreenColor, true);
  auto* screen = root->GetGameObject()->AddComponent<ChallengeController>();
  screen->challengeRoadMap = engine::DataAssets::Load<ChallengeRoadMap>(ChallengeRoadMap::kResourcePath);
  Transform* top = root->GetTransform();
  // The layout is chosen once, at composition. Turning the device later does not move these parts
  // until the screen is composed again.
  const ScreenLayout& layout = engine::Screen::IsWide() ? kLandscape : kPortrait;
  MakeLabel(MakeRect("Title", top, layout.titleMin, layout.titleMax), "Challenges", layout.titleSize)
      ->SetBold(true);

  // Clear but hit, so that a drag anywhere in the view scrolls the map, not only one on a cell.
  RectTransform* view = MakePanel("Map", top, layout.mapMin, layout.mapMax, {0, 0, 0, 0}, true);
  // Cells scrolled past the edges of the view are clipped, so they do not run over the title or
  // Back.
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  // The content spans the view's width and is pinned to its top edge. It starts with no height,
  // and because the pivot is at the top, any height given to it later extends downwards.
  RectTransform* content = MakeRect("Content", view->GetTransform(), {0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetViewport(view);
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  screen->scrollContainer = scroll;
  screen->rootContainer = content->GetTransform();

  // The holder itself stays active, so each template under it has to be switched off on its own to
  // keep it off the screen.
  Transform* templates = MakeRect("Templates", top, {0, 0}, {0, 0})->GetTransform();
  screen->singleChallengePrefab = ComposeCellTemplate(templates);
  // The fork template is a bare rect with no image; the lines between siblings belong to the
  // cells.
  RectTransform* fork = MakeRect("Fork", templates, {0, 1}, {0, 1});
  fork->GetGameObject()->SetActive(false);
  screen->forkChallengePrefab = fork->GetGameObject();

  engine::Button* back = MakeButton("BtnMapBack", top, layout.backMin, layout.backMax, "Back");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "back");
  Bind(back, screen, "OnBack");
  MarkBackButton(back);
  // Composed after the map and Back, the detail panel lies over both.
  screen->challengeAchievementDetail = ComposeDetailPanel(top, layout);
  root->GetGameObject()->SetActive(false);
  return screen;
}

// Only the component types are touched here and no object is created, so this needs no canvas or
// scene.
void RegisterChallengeScreenContent() {
  engine::ComponentType::Of<ChallengeController>();
  engine::ComponentType::Of<ChallengeItemController>();
  engine::ComponentType::Of<ChallengeAchievementItemController>();
  engine::ComponentType::Of<ChallengeAchievementDetail>();
}

}  // namespace tapline

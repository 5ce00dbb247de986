#include "game/scenes/maker_scene_content.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "game/modes/maker/list_character_maker_loader.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/loop_scene_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/settling_dance.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/detection/drag_and_drop_object.h"
#include "game/ui/detection/drag_and_drop_object_manager.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr const char* kArt = "Sprites/Maker/";

// The figure's place in the world (camera 10 units high): above the tabs of the making panel, which stand
// higher on a wide screen.
const engine::Vector3 kFigureAt{0, 2.0f, 0};
const engine::Vector3 kWideFigureAt{0, 2.6f, 0};
// The anchors, from the figure's centre, and the drawing order of each kind.
struct Anchor {
  CharacterPartType type;
  const char* name;
  engine::Vector3 at;
  int order;
};
constexpr std::array<Anchor, 5> kAnchors = {{
    {CharacterPartType::Body, "BodyAnchor", {0, -0.55f, 0}, 1},
    {CharacterPartType::Head, "HeadAnchor", {0, 0.55f, 0}, 2},
    {CharacterPartType::Eyes, "EyesAnchor", {0, 0.66f, 0}, 3},
    {CharacterPartType::Mouth, "MouthAnchor", {0, 0.3f, 0}, 3},
    {CharacterPartType::Accessory, "AccessoryAnchor", {0, 1.28f, 0}, 4},
}};
const engine::Vector3 kStaticAnchor{0, -1.38f, 0};
constexpr int kStaticOrder = 0;
// A made figure in a mixing slot: the loop cast's world size (their slots are drawn at 0.2).
constexpr float kSlotFigureScale = 2.6f;

// The visual parts, by kind: the first accessory has no picture (it takes the accessory off), the disc
// lies still under the feet.
struct VisualPart {
  const char* id;
  CharacterPartType type;
  bool isStatic = false;
  bool drawn = true;
};
constexpr std::array<VisualPart, 22> kParts = {{
    {"head round", CharacterPartType::Head},
    {"head block", CharacterPartType::Head},
    {"head bean", CharacterPartType::Head},
    {"head spiky", CharacterPartType::Head},
    {"eyes dots", CharacterPartType::Eyes},
    {"eyes wide", CharacterPartType::Eyes},
    {"eyes sleepy", CharacterPartType::Eyes},
    {"eyes star", CharacterPartType::Eyes},
    {"mouth smile", CharacterPartType::Mouth},
    {"mouth grin", CharacterPartType::Mouth},
    {"mouth oh", CharacterPartType::Mouth},
    {"mouth fang", CharacterPartType::Mouth},
    {"body tee", CharacterPartType::Body},
    {"body hoodie", CharacterPartType::Body},
    {"body robe", CharacterPartType::Body},
    {"body overalls", CharacterPartType::Body},
    {"no hat", CharacterPartType::Accessory, false, false},
    {"hat cap", CharacterPartType::Accessory},
    {"hat phones", CharacterPartType::Accessory},
    {"hat bow", CharacterPartType::Accessory},
    {"hat crown", CharacterPartType::Accessory},
    {"stage disc", CharacterPartType::Accessory, true},
}};

engine::Sprite* MakerSprite(const std::string& name) {
  engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(kArt + name).Get();
  if (!sprite) engine::Log::Error("Character maker: the picture " + name + " does not load");
  return sprite;
}

engine::AudioClip* MakerClip(const std::string& name) {
  engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>("Audio/Maker/" + name).Get();
  if (!clip) engine::Log::Error("Character maker: the loop " + name + " does not load");
  return clip;
}

int OrderOf(const VisualPart& part) {
  if (part.isStatic) return kStaticOrder;
  for (const Anchor& anchor : kAnchors)
    if (anchor.type == part.type) return anchor.order;
  return 0;
}

// A part's object: its picture at its anchor's origin. An accessory on the figure being made can be picked
// up by its picture and dragged to another place on the figure.
GameObject* ComposePart(const VisualPart& part) {
  GameObject* object = GameObject::Create(part.id);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  engine::Sprite* sprite = MakerSprite(part.id);
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(OrderOf(part));
  if (sprite && part.type == CharacterPartType::Accessory && !part.isStatic) {
    const engine::Bounds bounds = sprite->LocalBounds();
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    box->SetSize({bounds.Size().x, bounds.Size().y});
    box->SetOffset({bounds.center.x, bounds.center.y});
    object->AddComponent<DragAndDropObject>();
  }
  return object;
}

std::vector<AnimationData> Dance(std::initializer_list<AnimationData> steps) {
  return steps;
}

// The six catalogues, in tab order.
std::array<std::shared_ptr<ListCharacterPartData>, 6> MakeCatalogues() {
  std::array<std::shared_ptr<ListCharacterPartData>, 6> lists;
  for (auto& list : lists) list = std::make_shared<ListCharacterPartData>();
  for (const VisualPart& part : kParts) {
    CharacterPartData entry;
    entry.id = part.id;
    entry.type = part.type;
    entry.icon = MakerSprite(std::string(part.id) + " icon");
    entry.isStaticPosition = part.isStatic;
    lists[static_cast<size_t>(part.type)]->listCharacterPartData.push_back(entry);
  }
  const auto music = [&](const std::string& id, const std::string& clips, int count, float timeLoop,
                         std::vector<AnimationData> odd, std::optional<std::vector<AnimationData>> even) {
    CharacterPartData entry;
    entry.id = id;
    entry.type = CharacterPartType::Music;
    entry.icon = MakerSprite(id + " icon");
    for (int i = 1; i <= count; ++i)
      entry.musicLoopData.musicLoops.emplace_back(MakerClip(clips + std::to_string(i)));
    entry.musicLoopData.timeLoop = timeLoop;
    entry.animationDatas = std::move(odd);
    entry.animationDatas2 = std::move(even);
    lists[static_cast<size_t>(CharacterPartType::Music)]->listCharacterPartData.push_back(entry);
  };
  music("music groove", "MakerGroove", 2, 4.8f,
        Dance({{"Bob", 0}, {"Bob", 1.2f}, {"Bob", 2.4f}, {"Bob", 3.6f}}),
        Dance({{"Sway", 0}, {"Sway", 2.4f}}));
  // Made for the figure's own period: 0 takes it.
  music("music bells", "MakerBells", 2, 0, Dance({{"Sway", 0}, {"Sway", 2.4f}}),
        Dance({{"Hop", 0}, {"Bob", 2.4f}}));
  music("music hum", "MakerHum", 1, 4.8f, Dance({{"Hop", 0}, {"Hop", 2.4f}}), std::nullopt);
  return lists;
}

// The dances move the anchors: the head, with the face and the hat on it, turns about the neck, and the
// body squashes and rocks; the static anchor stays. Each dance plays once and settles back into Idle.
constexpr engine::Vector3 kNeck{0, 0.25f, 0};

// The anchors' poses with the head group turned by `turn` degrees and moved by `lift`, the body moved by
// `sink` and scaled to `squash` in height.
std::vector<engine::TransformCurve> Pose(std::vector<engine::TransformCurve> curves, float time, float turn,
                                         engine::Vector3 lift, float sink, float squash) {
  const float radians = turn * 3.14159265f / 180;
  for (engine::TransformCurve& curve : curves) {
    const Anchor* anchor = nullptr;
    for (const Anchor& candidate : kAnchors)
      if (curve.path == candidate.name) anchor = &candidate;
    if (!anchor) continue;
    engine::TransformKey key;
    key.time = time;
    if (anchor->type == CharacterPartType::Body) {
      key.position = anchor->at + engine::Vector3{0, sink, 0};
      key.rotation = turn / 3;
      key.scale = {2 - squash, squash, 1};
    } else {
      const engine::Vector3 arm = anchor->at - kNeck;
      key.position = kNeck + lift +
                     engine::Vector3{arm.x * std::cos(radians) - arm.y * std::sin(radians),
                                     arm.x * std::sin(radians) + arm.y * std::cos(radians), 0};
      key.rotation = turn;
    }
    curve.keys.push_back(key);
  }
  return curves;
}

struct DanceKey {
  float time, turn;
  engine::Vector3 lift;
  float sink, squash;
};

engine::AnimatorState DanceState(const std::string& name, float length, bool loop,
                                 std::initializer_list<DanceKey> keys) {
  std::vector<engine::TransformCurve> curves;
  for (const Anchor& anchor : kAnchors) curves.push_back({anchor.name, {}});
  for (const DanceKey& key : keys)
    curves = Pose(std::move(curves), key.time, key.turn, key.lift, key.sink, key.squash);
  return SettlingDance(name, length, loop, std::move(curves));
}

// Shared by every figure of every scene; it holds no other asset.
engine::AnimatorController* DanceController() {
  static const std::unique_ptr<engine::AnimatorController> dances = [] {
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->SetName("MakerDances");
    controller->defaultState = "Idle";
    controller->states = {
        DanceState("Idle", 2.4f, true,
                   {{0, 0, {}, 0, 1}, {1.2f, 0, {0, 0.03f, 0}, 0.01f, 1.02f}, {2.4f, 0, {}, 0, 1}}),
        DanceState("Bob", 1.2f, false,
                   {{0, 0, {}, 0, 1},
                    {0.3f, 0, {0, -0.12f, 0}, -0.06f, 0.9f},
                    {0.6f, 0, {}, 0, 1},
                    {0.9f, 0, {0, -0.12f, 0}, -0.06f, 0.9f},
                    {1.2f, 0, {}, 0, 1}}),
        DanceState("Sway", 2.4f, false,
                   {{0, 0, {}, 0, 1},
                    {0.6f, 12, {-0.1f, 0, 0}, 0, 1},
                    {1.8f, -12, {0.1f, 0, 0}, 0, 1},
                    {2.4f, 0, {}, 0, 1}}),
        DanceState("Hop", 1.2f, false,
                   {{0, 0, {}, 0, 1},
                    {0.15f, 0, {0, -0.08f, 0}, -0.05f, 0.9f},
                    {0.45f, 0, {0, 0.4f, 0}, 0.35f, 1.06f},
                    {0.8f, 0, {}, 0, 1},
                    {1.2f, 0, {}, 0, 1}}),
    };
    return controller;
  }();
  return dances.get();
}

// The figure: its anchors, the static one, its dances and its own audio source; no parts until chosen.
CharacterMakerController* ComposeFigure(Transform* parent) {
  GameObject* root = GameObject::Create("CharacterMaker");
  root->GetTransform()->SetParent(parent, false);
  auto* source = root->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  auto* figure = root->AddComponent<CharacterMakerController>();
  figure->audioSource = source;
  figure->hasShadow = false;
  figure->customScale = {kSlotFigureScale, kSlotFigureScale, 1};
  const auto anchor = [&](const char* name, engine::Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetParent(root->GetTransform(), false);
    object->GetTransform()->SetLocalPosition(at);
    return object->GetTransform();
  };
  for (const Anchor& place : kAnchors) {
    Transform* at = anchor(place.name, place.at);
    switch (place.type) {
      case CharacterPartType::Head:
        figure->headTransform = at;
        break;
      case CharacterPartType::Eyes:
        figure->eyesTransform = at;
        break;
      case CharacterPartType::Mouth:
        figure->mouthTransform = at;
        break;
      case CharacterPartType::Body:
        figure->bodyTransform = at;
        break;
      default:
        figure->accessoryTransform = at;
        break;
    }
  }
  figure->staticTransform = anchor("StaticAnchor", kStaticAnchor);
  auto* dances = root->AddComponent<engine::Animator>();
  dances->ChangeController(DanceController());
  figure->animator = dances;
  return figure;
}

// A row of three part cells, each a tile with the part's icon and the selection mark over it.
CharacterPartItemRowUI* ComposeRowTemplate(Transform* parent, float width) {
  engine::RectTransform* root = MakeRect("PartRow", parent, {0, 1}, {0, 1});
  root->SetSizeDelta({width, CharacterMakerGameController::kCellSize});
  root->GetGameObject()->SetActive(false);
  auto* row = root->GetGameObject()->AddComponent<CharacterPartItemRowUI>();
  constexpr int kCells = 3;
  for (int i = 0; i < kCells; ++i) {
    const float left = static_cast<float>(i) / kCells;
    engine::RectTransform* cellRect =
        MakePanel("Cell" + std::to_string(i), root->GetTransform(), {left + 0.02f, 0.04f},
                  {left + 1.0f / kCells - 0.02f, 0.96f}, kCellColor, true);
    auto* cell = cellRect->GetGameObject()->AddComponent<CharacterPartItemUI>();
    auto* icon = MakeRect("Icon", cellRect->GetTransform(), {0.1f, 0.06f}, {0.9f, 0.94f})
                     ->GetGameObject()
                     ->AddComponent<engine::UiImage>();
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    cell->icon = icon;
    engine::UiImage* mark =
        MakeSpriteImage(MakeRect("Selected", cellRect->GetTransform(), {0.1f, 0.06f}, {0.9f, 0.94f}),
                        std::string(kArt) + "cell mark");
    mark->SetRaycastTarget(false);
    mark->GetGameObject()->SetActive(false);
    cell->iconSelected = mark->GetGameObject();
    auto* button = cellRect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(cellRect->GetGameObject()->GetComponent<engine::UiImage>());
    Bind(button, cell, "OnClick");
    row->listCharacterPartItemUIs.emplace_back(cell);
  }
  return row;
}

// The six tabs across the panel: a label, a lit strip while on, and the kind's chosen mark in the corner.
void ComposeTabs(CharacterMakerGameController* screen, Transform* panel) {
  // Narrower and taller on a wide screen, so that the tabs keep their shape.
  const bool wide = engine::Screen::IsWide();
  engine::RectTransform* strip = MakeRect("Tabs", panel, {wide ? 0.2f : 0.02f, wide ? 0.44f : 0.445f},
                                          {wide ? 0.8f : 0.98f, wide ? 0.53f : 0.515f});
  strip->GetGameObject()->AddComponent<TabController>();
  const std::array<const char*, 6> labels = {"Head", "Eyes", "Mouth", "Body", "Extra", "Music"};
  std::array<engine::Ref<TabHeader>*, 6> tabs = {&screen->tabHead, &screen->tabEyes,      &screen->tabMouth,
                                                 &screen->tabBody, &screen->tabAccessory, &screen->tabMusic};
  std::array<engine::Ref<GameObject>*, 6> marks = {
      &screen->iconHeadSelected, &screen->iconEyesSelected,      &screen->iconMouthSelected,
      &screen->iconBodySelected, &screen->iconAccessorySelected, &screen->iconMusicSelected};
  for (int i = 0; i < 6; ++i) {
    const float left = static_cast<float>(i) / 6;
    engine::Button* button = MakeButton(std::string("Tab") + labels[i], strip->GetTransform(),
                                        {left + 0.005f, 0}, {left + 1.0f / 6 - 0.005f, 1}, labels[i]);
    FitToBox(LabelOf(button), 26);
    auto* header = button->GetGameObject()->AddComponent<TabHeader>();
    engine::RectTransform* lit =
        MakePanel("On", button->GetTransform(), {0.08f, 0.02f}, {0.92f, 0.12f}, kAccentColor, false);
    header->listObjActive = {engine::Ref<GameObject>(lit->GetGameObject())};
    header->text = LabelOf(button);
    Bind(button, screen, "OnSelectTab", engine::Argument(i));
    *tabs[static_cast<size_t>(i)] = header;
    engine::UiImage* mark =
        MakeSpriteImage(MakeRect("Chosen", button->GetTransform(), {0.7f, 0.74f}, {1.02f, 1.24f}),
                        std::string(kArt) + "tab mark");
    mark->SetRaycastTarget(false);
    mark->GetGameObject()->SetActive(false);
    *marks[static_cast<size_t>(i)] = mark->GetGameObject();
  }
}

engine::Button* PanelButton(const std::string& name, Transform* panel, engine::Vector2 min,
                            engine::Vector2 max, const std::string& label,
                            CharacterMakerGameController* screen, const std::string& operation) {
  engine::Button* button = MakeButton(name, panel, min, max, label);
  FitToBox(LabelOf(button), 40);
  Bind(button, screen, operation);
  return button;
}

engine::RectTransform* Panel(const std::string& name, Transform* canvas, const std::string& title) {
  engine::RectTransform* panel = MakeRect(name, canvas, {0, 0}, {1, 1});
  engine::UiText* heading =
      MakeLabel(MakeRect("Title", panel->GetTransform(), {0.05f, 0.88f}, {0.95f, 0.95f}), title, 56);
  heading->SetBold(true);
  heading->SetColor(kAccentColor);
  FitToBox(heading, 56);
  return panel;
}

// The made characters' icon: the avatar over the whole entry (a made character has no name to show).
LoopCharacterIcon* ComposeMadeIconTemplate(Transform* parent) {
  return MakeLoopIconEntry("MadeIcon", parent, {0.02f, 0.1f}, {0.98f, 1});
}

// The loop stage of the loop song, hidden, with a row for the made characters at the top of its icon
// list and a way back to the maker's main panel.
constexpr const char* kMixTitle = "Maker Mix";

GameObject* ComposeMixMap(CharacterMakerGameController* screen, ListCharacterMakerLoader* loader) {
  const GameObject* stage = engine::Templates::Load("maps/" + std::string(kLoopSongId));
  if (!stage) {
    engine::Log::Error("Character maker: the loop stage does not load");
    return nullptr;
  }
  GameObject* map = engine::Instantiate(stage);
  map->SetName("MixBeatMap");
  map->SetActive(false);
  // The map plays the made characters, not the song it was built for.
  if (auto* mixer = map->GetComponentInChildren<MusicLoopGameController>(true)) mixer->mapTitle = kMixTitle;
  engine::ScrollRect* view = map->GetComponentInChildren<engine::ScrollRect>(true);
  engine::RectTransform* content = view ? view->Content() : nullptr;
  if (content) {
    content->SetSizeDelta({content->SizeDelta().x, content->SizeDelta().y + 140});
    engine::RectTransform* row = MakeRect("MadeRow", content->GetTransform(), {0, 1}, {1, 1});
    row->GetTransform()->SetAsFirstSibling();
    row->SetSizeDelta({0, 132});
    auto* line = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    line->SetSpacing(20);
    line->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    line->SetChildForceExpandWidth(false);
    line->SetChildForceExpandHeight(false);
    loader->container = row->GetTransform();
    // The template stays active for its copies, under a hidden holder.
    GameObject* templates = GameObject::Create("Templates");
    templates->GetTransform()->SetParent(map->GetTransform(), false);
    templates->SetActive(false);
    loader->loopCharacterIconTemplate = ComposeMadeIconTemplate(templates->GetTransform());
  }
  // Kept by the mixing controller's set-up, which clears the rest of the safe area for its top bar.
  if (engine::Canvas* canvas = map->GetComponentInChildren<engine::Canvas>(true)) {
    for (int i = 0; i < canvas->GetTransform()->ChildCount(); ++i) {
      Transform* safeArea = canvas->GetTransform()->GetChild(i);
      if (safeArea->GetGameObject()->Name() != "SafeArea") continue;
      engine::Button* home = MakeButton("BtnMakerHome", safeArea, {0.62f, 0.43f}, {0.98f, 0.48f}, "Maker");
      home->GetGameObject()->SetTag("LayerSkip");
      FitToBox(LabelOf(home), 30);
      Bind(home, screen, "OnClickHomeButton");
    }
  }
  return map;
}

// The main panel's buttons, top to bottom; the last is Back.
struct MainButton {
  const char* name;
  const char* label;
  const char* operation;
};
constexpr std::array<MainButton, 4> kMainButtons{{{"BtnMake", "Make", "OnClickMakeOneMoreCharacter"},
                                                  {"BtnMixBeat", "Mix beat", "OnClickMixBeat"},
                                                  {"BtnBuilder", "Builder", "OnClickBuilder"},
                                                  {"BtnBack", "Back", "OnClickBackButton"}}};
// Where they stand: one column, each button in its band of the panel's height, the hint above. On a wide
// screen the column is narrower and its bands taller, so the buttons keep their shape and their labels
// their size.
struct MainPanelLayout {
  float left, right;
  std::array<std::array<float, 2>, 4> bands;
  std::array<float, 2> hint;
};
constexpr MainPanelLayout kTallMainPanel{
    0.2f, 0.8f, {{{0.44f, 0.52f}, {0.34f, 0.42f}, {0.24f, 0.32f}, {0.1f, 0.18f}}}, {0.6f, 0.8f}};
constexpr MainPanelLayout kWideMainPanel{
    0.32f, 0.68f, {{{0.47f, 0.58f}, {0.34f, 0.45f}, {0.21f, 0.32f}, {0.05f, 0.16f}}}, {0.62f, 0.84f}};
// The result panel's, under the made figure, the last Home; placed alike.
constexpr std::array<MainButton, 3> kResultButtons{
    {{"BtnOneMore", "Make one more", "OnClickMakeOneMoreCharacter"},
     {"BtnResultMixBeat", "Mix beat", "OnClickMixBeat"},
     {"BtnResultHome", "Home", "OnClickHomeButton"}}};
struct ResultPanelLayout {
  float left, right;
  std::array<std::array<float, 2>, 3> bands;
};
constexpr ResultPanelLayout kTallResultPanel{0.2f, 0.8f, {{{0.3f, 0.38f}, {0.2f, 0.28f}, {0.1f, 0.18f}}}};
constexpr ResultPanelLayout kWideResultPanel{0.35f, 0.65f, {{{0.33f, 0.44f}, {0.2f, 0.31f}, {0.07f, 0.18f}}}};

// A column of the buttons, each in its band between `left` and `right`; returns the last.
template <size_t N>
engine::Button* ComposeButtonColumn(Transform* panel, const std::array<MainButton, N>& buttons, float left,
                                    float right, const std::array<std::array<float, 2>, N>& bands,
                                    CharacterMakerGameController* screen) {
  engine::Button* last = nullptr;
  for (size_t index = 0; index < N; ++index) {
    const auto& [from, to] = bands[index];
    last = PanelButton(buttons[index].name, panel, {left, from}, {right, to}, buttons[index].label, screen,
                       buttons[index].operation);
  }
  return last;
}

void ComposeCharacterMaker() {
  MakeMainCamera(kScreenColor);
  auto* screen = GameObject::Create("SceneController")->AddComponent<CharacterMakerGameController>();
  const std::array<std::shared_ptr<ListCharacterPartData>, 6> catalogues = MakeCatalogues();
  screen->ownedCatalogues.assign(catalogues.begin(), catalogues.end());
  screen->listHeads = catalogues[0].get();
  screen->listEyes = catalogues[1].get();
  screen->listMouths = catalogues[2].get();
  screen->listBodys = catalogues[3].get();
  screen->listAccessories = catalogues[4].get();
  screen->listMusics = catalogues[5].get();

  GameObject* holder = GameObject::Create("FigureHolder");
  holder->GetTransform()->SetPosition(engine::Screen::IsWide() ? kWideFigureAt : kFigureAt);
  screen->characterMakerController = ComposeFigure(holder->GetTransform());

  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = MakeScreenArea(canvas);

  engine::RectTransform* main = Panel("MainUI", top, "Character Maker");
  screen->mainUI = main->GetGameObject();
  const MainPanelLayout& layout = engine::Screen::IsWide() ? kWideMainPanel : kTallMainPanel;
  MakeLabel(MakeRect("Hint", main->GetTransform(), {0.08f, layout.hint[0]}, {0.92f, layout.hint[1]}),
            "Build a dancer from parts and a beat, then mix your dancers on the stage.", 34);
  engine::Button* back = ComposeButtonColumn(main->GetTransform(), kMainButtons, layout.left, layout.right,
                                             layout.bands, screen);
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "back");
  MarkBackButton(back);

  engine::RectTransform* making = Panel("GameUI", top, "");
  screen->gameUI = making->GetGameObject();
  // Drags run only while the making panel shows, so the mixing stage's figures stay where they stand.
  making->GetGameObject()->AddComponent<DragAndDropObjectManager>();
  ComposeTabs(screen, making->GetTransform());
  engine::RectTransform* view =
      MakePanel("Parts", making->GetTransform(), {0.04f, 0.13f}, {0.96f, 0.435f}, kPopupBoxColor, true);
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = view->GetGameObject()->AddComponent<engine::RecyclingListView>();
  list->SetDirection(engine::ListDirection::Vertical);
  list->SetSpacing(6);
  screen->scroller = list;
  screen->characterPartItemRowTemplate =
      ComposeRowTemplate(making->GetTransform(), kScreenReference.x * 0.92f);
  // The buttons are narrower and taller on a wide screen, so that they keep a button's shape.
  const bool wide = engine::Screen::IsWide();
  screen->btnMakeCharacter =
      PanelButton("BtnMakeCharacter", making->GetTransform(), {wide ? 0.38f : 0.2f, wide ? 0.02f : 0.03f},
                  {wide ? 0.62f : 0.8f, wide ? 0.115f : 0.11f}, "Make", screen, "OnClickMakeCharacter")
          ->GetGameObject();
  screen->btnMakeCharacter->SetActive(false);
  engine::Button* makingHome =
      PanelButton("BtnHome", making->GetTransform(), {wide ? 0.02f : 0.03f, wide ? 0.87f : 0.9f},
                  {wide ? 0.16f : 0.25f, wide ? 0.97f : 0.96f}, "Home", screen, "OnClickHomeButton");
  MarkBackButton(makingHome);
  making->GetGameObject()->SetActive(false);

  engine::RectTransform* result = Panel("ResultUI", top, "Made!");
  screen->resultUI = result->GetGameObject();
  const ResultPanelLayout& column = wide ? kWideResultPanel : kTallResultPanel;
  MarkBackButton(ComposeButtonColumn(result->GetTransform(), kResultButtons, column.left, column.right,
                                     column.bands, screen));
  result->GetGameObject()->SetActive(false);

  GameObject* loaderObject = GameObject::Create("ListCharacterMakerLoader");
  auto* loader = loaderObject->AddComponent<ListCharacterMakerLoader>();
  GameObject* templates = GameObject::Create("Templates");
  templates->GetTransform()->SetParent(loaderObject->GetTransform(), false);
  templates->SetActive(false);
  CharacterMakerController* figureTemplate = ComposeFigure(templates->GetTransform());
  figureTemplate->GetGameObject()->SetName("MadeCharacter");
  loader->characterMakerControllerTemplate = figureTemplate;
  screen->listCharacterMakerLoader = loader;
  screen->mixBeatMap = ComposeMixMap(screen, loader);
  PlaceBackKey(top, false);
}

}  // namespace

void RegisterMakerContent() {
  engine::ComponentType::Of<CharacterMakerGameController>();
  engine::ComponentType::Of<CharacterMakerController>();
  engine::ComponentType::Of<CharacterPartItemUI>();
  engine::ComponentType::Of<CharacterPartItemRowUI>();
  engine::ComponentType::Of<ListCharacterMakerLoader>();
  for (const VisualPart& part : kParts)
    if (part.drawn)
      engine::Templates::Register(CharacterPartData::kResourceFolder + std::string(part.id),
                                  [part] { return ComposePart(part); });
  engine::SceneManager::Register(kCharacterMakerScene, ComposeCharacterMaker);
}

}  // namespace tapline

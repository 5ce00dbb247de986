/*
 * Builds the in-game developer overlay: a draggable time bar, a full-screen panel of commands and
 * the toggle that opens it. The panel is filled from the top down by a row counter, with Row
 * turning each index into anchors and two half-width controls sharing a row where needed. Button
 * listeners hold references to the panel component and the input fields and look them up at click
 * time, so a click after their object is gone does nothing or passes empty text. The panel starts
 * hidden, while the bar and the toggle take their visibility from the debug flag once, during
 * composition.
 */
#include "game/scenes/debug_panel_content.h"

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "game/devtools/debug_music_timebar.h"
#include "game/devtools/game_debug_panel.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

const engine::Color kPanelShade(0.05f, 0.05f, 0.1f, 0.85f);
const engine::Color kFieldColor(1, 1, 1, 0.2f);
// The distance from one row's top to the next, as a share of the panel's height; the control
// itself fills 85% of it.
constexpr float kRowHeight = 0.062f;
constexpr float kTopRow = 0.86f;
const engine::Color kBarColor(1, 0.82f, 0.3f, 0.25f);
const engine::Color kBarFillColor(1, 0.82f, 0.3f, 0.8f);
// Under the song's time bar, clear of the frame-rate overlay below.
constexpr float kDebugBarTop = 210;
constexpr float kDebugBarHeight = 28;

// The band of row `row` counted from the top, between `left` and `right` of the width.
std::pair<engine::Vector2, engine::Vector2> Row(int row, float left, float right) {
  // Row 0 spans 0.86 down to about 0.807, and row 1 starts at 0.798, leaving a gap of about 0.009.
  // Anchors grow upwards, hence the subtraction.
  const float top = kTopRow - kRowHeight * static_cast<float>(row);
  return {{left, top - kRowHeight * 0.85f}, {right, top}};
}

// Adds a button that runs `action` on the panel's component. The caller advances the row, so
// passing the same index twice puts two buttons side by side.
void AddButton(engine::Transform* panel, const std::string& name, int row, float left, float right,
               const std::string& label, std::function<void(GameDebugPanel&)> action,
               const engine::Ref<GameDebugPanel>& commands) {
  const auto [min, max] = Row(row, left, right);
  engine::Button* button = MakeButton(name, panel, min, max, label);
  // The half-width buttons' labels shrink to one line.
  FitToBox(LabelOf(button), 36);
  // Captures by value, since the listener outlives this call and its parameters.
  button->onClick.AddListener([commands, action = std::move(action)] {
    if (GameDebugPanel* live = commands.Get()) action(*live);
  });
}

// Fills the left half of a row, 0.08 to 0.48, leaving 0.52 to 0.92 for the button that reads it.
// `text` is the value shown until something else is typed.
engine::InputField* AddField(engine::Transform* panel, const std::string& name, int row,
                             const std::string& text) {
  const auto [min, max] = Row(row, 0.08f, 0.48f);
  engine::RectTransform* box = MakePanel(name, panel, min, max, kFieldColor, true);
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(MakeLabel(MakeRect("Text", box->GetTransform(), {0.05f, 0}, {0.95f, 1}), "", 26));
  field->SetText(text);
  return field;
}

// The developer's bar under the song's own: a slider to drag, the target's elapsed seconds beside it and
// the time left over it; the release seeks the song.
void ComposeDebugTimeBar(engine::Transform* canvas) {
  engine::RectTransform* frame =
      MakePanel("DebugMusicTimebar", canvas, {0.16f, 1}, {0.7f, 1}, kBarColor, true);
  // Both vertical anchors sit on the top edge, so the offsets alone set the height: from -238 up
  // to -210, a strip 28 units tall.
  frame->SetOffsetMin({0, -kDebugBarTop - kDebugBarHeight});
  frame->SetOffsetMax({0, -kDebugBarTop});
  engine::RectTransform* fill =
      MakePanel("Fill", frame->GetTransform(), {0, 0}, {1, 1}, kBarFillColor, false);
  auto* slider = frame->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(fill);
  // The anchors give the handle no width and let it stick out 30% of the bar's height above and
  // below; the offsets that follow make it 12 units wide, centred on its anchor.
  engine::RectTransform* handle =
      MakePanel("Handle", frame->GetTransform(), {0, -0.3f}, {0, 1.3f}, engine::Color::White(), false);
  handle->SetOffsetMin({-6, 0});
  handle->SetOffsetMax({6, 0});
  slider->SetHandleRect(handle);
  auto* bar = frame->GetGameObject()->AddComponent<DebugMusicTimebar>();
  bar->slider = slider;
  // Anchors above 1 place both texts to the right of the bar. The bar covers 0.16 to 0.7 of the
  // canvas, so the far edge at 1.55 lands at 0.16 + 0.54 * 1.55, about 0.997, just inside the
  // screen.
  bar->txtTimeLeft =
      MakeLeftLabel(MakeRect("TimeLeft", frame->GetTransform(), {1.03f, -0.4f}, {1.3f, 1.4f}), "", 20);
  bar->txtTimeElapsed =
      MakeLeftLabel(MakeRect("TimeElapsed", frame->GetTransform(), {1.3f, -0.4f}, {1.55f, 1.4f}), "", 20);
  frame->GetGameObject()->SetActive(PlayerDataStore::IsDebugMode);
}

// The toggle under the pause button: this share of the button's height, this far below it.
constexpr float kToggleShare = 0.75f;
constexpr float kToggleGap = 8;

}  // namespace

// Needs scene.canvas to be set already; scene.ui may be null, and the toggle then keeps its
// default place.
void ComposeGameDebugPanel(GameScene& scene) {
  ComposeDebugTimeBar(scene.canvas->GetTransform());
  engine::Transform* top = scene.canvas->GetTransform();
  engine::RectTransform* panel = MakePanel("DebugPanel", top, {0, 0}, {1, 1}, kPanelShade, true);
  const engine::Ref<GameDebugPanel> commands(panel->GetGameObject()->AddComponent<GameDebugPanel>());
  engine::Transform* inside = panel->GetTransform();
  MakeLabel(MakeRect("Title", inside, {0.1f, 0.9f}, {0.9f, 0.95f}), "Debug", 40);

  const struct {
    const char* name;
    const char* label;
    GameMode mode;
  } modes[] = {{"BtnFreePlay", "Free play", GameMode::FreePlay},
               {"BtnNoteUp", "Note up", GameMode::FreePlayNoteUp},
               {"BtnTwoMarlix", "Two players", GameMode::TwoMarlix},
               {"BtnShooting", "Shooting", GameMode::FreePlayShottingGame},
               {"BtnLandscape", "Landscape", GameMode::FreePlayLandscape}};
  int row = 0;
  for (const auto& mode : modes) {
    // Copied so the listener carries its own mode; the table and the loop variable are gone by the
    // time of a click.
    const GameMode restartIn = mode.mode;
    AddButton(
        inside, mode.name, row++, 0.08f, 0.92f, mode.label,
        [restartIn](GameDebugPanel& live) { live.OnRestartInModeClick(restartIn); }, commands);
  }
  // The field uses the row without advancing it; the button after it does, which keeps the pair on
  // one line.
  const engine::Ref<engine::InputField> index(AddField(inside, "SongIndex", row, "0"));
  AddButton(
      inside, "BtnNextGame", row++, 0.52f, 0.92f, "Go to song",
      [index](GameDebugPanel& live) { live.OnNextGameClick(index ? index->Text() : ""); }, commands);
  const engine::Ref<engine::InputField> seconds(AddField(inside, "SkipSeconds", row, "10"));
  AddButton(
      inside, "BtnSkipTime", row++, 0.52f, 0.92f, "Skip seconds",
      [seconds](GameDebugPanel& live) { live.OnSkipTimeClick(seconds ? seconds->Text() : ""); }, commands);
  AddButton(
      inside, "BtnNextEvent", row++, 0.08f, 0.92f, "To next event",
      [](GameDebugPanel& live) { live.OnSkipToNextEventClick(); }, commands);
  // Leaves the row as it is so that "Lose" lands beside it, and that one moves on.
  AddButton(
      inside, "BtnEndGame", row, 0.08f, 0.48f, "Win", [](GameDebugPanel& live) { live.OnEndGameClick(); },
      commands);
  AddButton(
      inside, "BtnGameOver", row++, 0.52f, 0.92f, "Lose",
      [](GameDebugPanel& live) { live.OnGameOverClick(); }, commands);
  AddButton(
      inside, "BtnSwapCharacter", row, 0.08f, 0.48f, "Swap sides",
      [](GameDebugPanel& live) { live.OnSwapCharacterClick(); }, commands);
  AddButton(
      inside, "BtnChangeCharacter", row++, 0.52f, 0.92f, "Change looks",
      [](GameDebugPanel& live) { live.OnChangeCharacterClick(); }, commands);
  const engine::Ref<engine::GameObject> shown(panel->GetGameObject());
  // Five modes and five further rows come before this, so Close is row 10: its top is at 0.86 -
  // 0.62 = 0.24. More rows push it towards the bottom edge.
  const auto [closeMin, closeMax] = Row(row, 0.3f, 0.7f);
  // Hides the panel instead of destroying it, so the typed values are still there when it opens
  // again.
  MakeButton("BtnClose", inside, closeMin, closeMax, "Close")->onClick.AddListener([shown] {
    if (engine::GameObject* object = shown.Get()) object->SetActive(false);
  });
  panel->GetGameObject()->SetActive(false);

  // Created after the panel, which is why the panel has to be moved to the last place at the end.
  engine::Button* toggle = MakeButton("BtnDebug", top, {0.02f, 0.88f}, {0.15f, 0.925f}, "Dbg");
  // Just under the pause button, on its side of the screen, so neither covers the other.
  if (engine::GameObject* pause = scene.ui ? scene.ui->buttonPause.Get() : nullptr) {
    const engine::RectTransform* under = engine::RectTransform::Of(*pause);
    engine::RectTransform* rect = engine::RectTransform::Of(*toggle->GetGameObject());
    // The difference of the offsets is the pause button's height as long as its vertical anchors
    // coincide. With offsets from -120 to -20 the toggle is 75 tall and runs from -128 down to
    // -203.
    const float height = (under->OffsetMax().y - under->OffsetMin().y) * kToggleShare;
    rect->SetAnchorMin(under->AnchorMin());
    rect->SetAnchorMax(under->AnchorMax());
    rect->SetOffsetMax({under->OffsetMax().x, under->OffsetMin().y - kToggleGap});
    rect->SetOffsetMin({under->OffsetMin().x, under->OffsetMin().y - kToggleGap - height});
    FitToBox(LabelOf(toggle), 28);
  }
  toggle->onClick.AddListener([shown] {
    if (engine::GameObject* object = shown.Get()) object->SetActive(!object->ActiveSelf());
  });
  toggle->GetGameObject()->SetActive(PlayerDataStore::IsDebugMode);
  // The panel draws over the toggle and the rest of the HUD.
  panel->GetTransform()->SetAsLastSibling();
}

}  // namespace tapline

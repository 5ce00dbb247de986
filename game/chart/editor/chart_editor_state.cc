/*
 * Holds the chart editor's event table, undo list, period timer and playback rate. Start runs
 * Create, which looks up the sprite renderer and connects the controls that the scene has set;
 * Update then feeds each frame's time to the period timer. Undo and Redo move a position along the
 * list without applying or reverting the stored actions. The state belongs to the instance, apart
 * from the shared event table and the engine's time scale, which SetPitch changes for everything
 * that uses it.
 */
#include "game/chart/editor/chart_editor_state.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace tapline {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ChartEditorState::EventType>& ChartEditorState::DefaultEvents() {
  static const std::vector<EventType> events = {
      {"", "Nothing. Yep, that's right."},
      {"Lantern Spotlight",
       "Exclusive to the song Lantern Walk\nValue 1: 0 = ON, 1 = OFF,\n2 = Aim at the opponent, "
       "3 = Aim at the player"},
      {"Hey!",
       "Plays the \"Hey!\" animation\nValue 1: DV = Only the player, SK = Only the companion,\nSomething "
       "else = Both.\nValue 2: Custom animation duration,\nleave it blank for 0.6s"},
      {"Set SK Speed",
       "Sets the companion's head bopping speed,\nValue 1: 1 = Normal speed,\n2 = 1/2 speed, 4 = 1/4 "
       "speed etc.\nUsed on the fresh beats of a song\n\nWarning: Value must be integer!"},
      {"Stage Glow", "Exclusive to one stage\nValue 1: 0/1/2 = OFF/ON/Reset Gradient"},
      {"Clear Background Crowd", "Meant for the songs of one opponent,\nplease do not use it elsewhere"},
      {"Add Camera Zoom",
       "Value 1: Camera zoom add (Default: 0.015)\nValue 2: UI zoom add (Default: 0.03)\nLeave "
       "the values blank if you want to use Default."},
      {"BG Crowd Expression", "Should be used only in \"pixelStage\"!"},
      {"Trigger BG Figures", "Should be used only in \"pixelStageDark\"!"},
      {"Play Animation",
       "Plays an animation on a character,\nonce the animation is completed,\nthe animation "
       "changes to Idle\n\nValue 1: Animation to play.\nValue 2: Character (Opponent, Player, "
       "Companion)"},
      {"Camera Follow Pos",
       "Value 1: X\nValue 2: Y\n\nThe camera won't change the follow point\nafter using this, "
       "for getting it back\nto normal, leave both values blank."},
      {"Alt Idle Animation",
       "Sets a suffix after the idle animation name.\nYou can use this to trigger "
       "'idle-alt' if you set\nValue 2 to -alt\n\nValue 1: Character (Opponent, Player, "
       "Companion)\nValue 2: New suffix (Leave it blank to disable)"},
      {"Screen Shake",
       "Value 1: Camera shake\nValue 2: UI shake\n\nEvery value works as the following example: \"1, "
       "0.05\".\nThe first number (1) is the duration.\nThe second number (0.05) is the intensity."},
      {"Change Character",
       "Value 1: Character to change (Opponent, Player, Companion)\nValue 2: New character's "
       "name"},
      {"Change Scroll Speed",
       "Value 1: Scroll Speed Multiplier (1 is default)\nValue 2: Time it takes to change "
       "fully in seconds."},
      {"Set Property", "Value 1: Variable name\nValue 2: New value"},
      {"Play Sound", "Value 1: Sound file name\nValue 2: Volume (Default: 1), ranges from 0 to 1"},
  };
  return events;
}

// Gives eleven colors, as many as the default quantizations, so a change to one list should
// consider the other. It is static because it runs as a member initializer, before the object is
// complete.
std::vector<engine::Color> ChartEditorState::QuantColors() {
  const int rgb[][3] = {{223, 0, 0},     {64, 64, 207},   {175, 0, 175}, {255, 175, 0},
                        {255, 255, 255}, {255, 160, 255}, {255, 96, 48}, {0, 207, 207},
                        {0, 207, 0},     {159, 159, 159}, {63, 63, 63}};
  std::vector<engine::Color> colors;
  // The divisor is a float so that the integer channels are not cut to 0: 64 gives about 0.251.
  for (const auto& c : rgb) colors.emplace_back(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
  return colors;
}

void ChartEditorState::Create() {
  sprite_ = GetComponent<engine::SpriteRenderer>();
  // The handlers carry no behaviour yet; the controls are connected so the editor's scene is whole.
  if (playbackSlider) playbackSlider->onValueChanged.AddListener([](float) {});
  if (mouseSnapToggle) mouseSnapToggle->onValueChanged.AddListener([](bool) {});
  if (ignoreProgressToggle) ignoreProgressToggle->onValueChanged.AddListener([](bool) {});
  // The list holds the addresses of the references, so each is tested in place and one left unset
  // in the scene is skipped.
  for (const auto* button :
       {&showLastGridButton, &showNextGridButton, &noteTypeLabelsButton, &vortexEditorButton}) {
    if (*button) (*button)->onClick.AddListener([] {});
  }
}

void ChartEditorState::Update() {
  UpdateChartEditorState(engine::Time::DeltaTime());
}

void ChartEditorState::UpdateChartEditorState(float elapsed) {
  periodTimer_ += elapsed;
  // Starts again from 0 and drops the excess: with 2 minutes the limit is 120, and 119.99 plus
  // 0.02 gives 0, not 0.01. With periodMinutes at 0 the timer returns to 0 on each call with a
  // non-negative time.
  if (periodTimer_ >= static_cast<float>(periodMinutes) * 60.0f) periodTimer_ = 0;
}

// undoPosition_ counts the actions that are in effect and stays between 0 and the list's size.
// With three actions and two undos it is 1; adding one then drops the last two, and both size and
// position become 2.
void ChartEditorState::AddUndoAction(UndoAction action, std::any data) {
  if (undoPosition_ < static_cast<int>(undoActions_.size()))
    undoActions_.resize(static_cast<size_t>(undoPosition_));
  undoActions_.push_back(UndoStruct{action, std::move(data)});
  ++undoPosition_;
}

void ChartEditorState::Undo() {
  // The action stays in the list, so Redo can step over it again until AddUndoAction cuts the
  // tail.
  if (undoPosition_ > 0) --undoPosition_;
}

void ChartEditorState::Redo() {
  // At the end of the list there is nothing to redo and the position stays.
  if (undoPosition_ < static_cast<int>(undoActions_.size())) ++undoPosition_;
}

void ChartEditorState::SetPitch(std::optional<float> rate) {
  if (!rate) return;
  playbackRate_ = *rate;
  engine::Time::SetTimeScale(*rate);
}

void ChartEditorState::ShowOutput(const std::string& message, bool error) {
  // Errors go through the Info level as well; the flag changes the prefix only.
  engine::Log::Info((error ? "Error: " : "Info: ") + message);
}

}  // namespace tapline

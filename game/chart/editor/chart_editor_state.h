#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Button;
class Slider;
class SpriteRenderer;
class Toggle;
}  // namespace engine

namespace tapline {

// The base of the beat-driven scene components; it adds nothing of its own yet.
class BeatSceneBase : public engine::Component {};

enum class UndoAction { ADD_NOTE = 0, DELETE_NOTE = 1, MOVE_NOTE = 2, SELECT_NOTE = 3 };
enum class EditorTheme { LIGHT = 0, DARK = 1, DEFAULT = 2, CLASSIC = 3 };
enum class EditorAudioTrack { INST = 0, PLAYER = 1, OPPONENT = 2 };

struct UndoStruct {
  UndoAction Action = UndoAction::ADD_NOTE;
  std::any Data;
};

// A note of the editor's grid; it carries nothing until the grid is built.
struct EditorGridNote {};

// The chart editor's state: its tables, its undo list and its playback state. The editing itself is
// still to come; what is here keeps its own state only.
class ChartEditorState : public BeatSceneBase {
 public:
  struct EventType {
    std::string name;
    std::string help;
  };
  static const std::vector<EventType>& DefaultEvents();
  // The digit keys 1 to 8 of the main keyboard.
  static constexpr std::array<int, 8> keysArray = {49, 50, 51, 52, 53, 54, 55, 56};
  static constexpr bool SHOW_EVENT_COLUMN = true;
  static constexpr int GRID_COLUMNS_PER_PLAYER = 4;
  static constexpr int GRID_PLAYERS = 2;
  static constexpr float GRID_SIZE = 40.0f;

  std::vector<int> quantizations = {4, 8, 12, 16, 20, 24, 32, 48, 64, 96, 192};
  std::vector<engine::Color> quantColors = QuantColors();
  std::vector<std::vector<std::string>> eventsList;
  std::vector<std::string> noteTypes;
  EditorTheme theme = EditorTheme::DEFAULT;
  EditorAudioTrack audioTrack = EditorAudioTrack::INST;
  std::vector<EditorGridNote> selectedNotes;
  std::vector<std::vector<std::vector<float>>> wavData = {{{0}, {0}}, {{0}, {0}}};
  // Minutes after which the period timer starts again.
  int periodMinutes = 2;

  // Set in the editor's scene; Create connects those that are set.
  engine::Ref<engine::Slider> playbackSlider;
  engine::Ref<engine::Toggle> mouseSnapToggle;
  engine::Ref<engine::Toggle> ignoreProgressToggle;
  engine::Ref<engine::Button> showLastGridButton;
  engine::Ref<engine::Button> showNextGridButton;
  engine::Ref<engine::Button> noteTypeLabelsButton;
  engine::Ref<engine::Button> vortexEditorButton;

  void Start() override { Create(); }
  void Update() override;
  void Create();
  void UpdateChartEditorState(float elapsed);

  // Drops the redo tail, then appends.
  void AddUndoAction(UndoAction action, std::any data);
  void Undo();
  void Redo();
  const std::vector<UndoStruct>& UndoActions() const { return undoActions_; }
  int UndoPosition() const { return undoPosition_; }

  void ResetSelectedNotes() { selectedNotes.clear(); }
  // With a rate: kept and given to the engine's time scale; without: nothing.
  void SetPitch(std::optional<float> rate);
  float PlaybackRate() const { return playbackRate_; }
  int CurQuant() const { return curQuant_; }
  void SetCurQuant(int value) { curQuant_ = value; }
  float PeriodTimer() const { return periodTimer_; }
  // "Error: message" or "Info: message" in the log.
  static void ShowOutput(const std::string& message, bool error);
  void OnSongComplete() { songComplete_ = true; }
  bool SongComplete() const { return songComplete_; }
  engine::SpriteRenderer* Sprite() const { return sprite_; }

 private:
  static std::vector<engine::Color> QuantColors();

  std::vector<UndoStruct> undoActions_;
  int undoPosition_ = 0;
  float playbackRate_ = 1.0f;
  float periodTimer_ = 0;
  int curQuant_ = 16;
  bool songComplete_ = false;
  engine::SpriteRenderer* sprite_ = nullptr;
};

}  // namespace tapline

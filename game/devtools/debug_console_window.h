#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The window of the debug console over every screen: the recent log lines, the registered commands and a
// command line. It opens on BackQuote or its button, both only in debug mode, and the console runs
// commands exactly while debug mode is on.
class DebugConsoleWindow : public engine::Component {
 public:
  // Lines kept; the window shows the last of them that fit its log.
  static constexpr size_t kKeptLines = 200;

  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::UiText> logText;
  // The commands in registration order, split evenly over the columns.
  std::vector<engine::Ref<engine::UiText>> commandColumns;
  engine::Ref<engine::InputField> commandLine;
  // The button that opens the window; shown only in debug mode, while the window is closed.
  engine::Ref<engine::GameObject> openButton;

  static void Describe(engine::TypeBuilder<DebugConsoleWindow>& type);
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Opens or closes the window; nothing outside debug mode.
  void Toggle();
  // Runs the typed line: it is echoed into the log, a refusal is logged as an error, the line is cleared.
  void Submit();
  bool IsOpen() const;

 private:
  struct Lines {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool changed = false;
  };
  void Refresh();

  std::shared_ptr<Lines> lines_ = std::make_shared<Lines>();
  int tapId_ = 0;
};

}  // namespace tapline

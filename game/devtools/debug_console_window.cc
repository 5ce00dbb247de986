#include "game/devtools/debug_console_window.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_taps.h"
#include "engine/debug/debug_console.h"
#include "engine/input/input.h"
#include "game/storage/player_data_store.h"

namespace tapline {

void DebugConsoleWindow::Describe(engine::TypeBuilder<DebugConsoleWindow>& type) {
  type.Field("window", &DebugConsoleWindow::window)
      .Field("logText", &DebugConsoleWindow::logText)
      .Field("commandsText", &DebugConsoleWindow::commandsText)
      .Field("commandLine", &DebugConsoleWindow::commandLine)
      .Field("openButton", &DebugConsoleWindow::openButton)
      .Operation("Toggle", &DebugConsoleWindow::Toggle)
      .Operation("Submit", &DebugConsoleWindow::Submit);
}

void DebugConsoleWindow::Awake() {
  // The tap holds the buffer, not the window: a line logged while the window goes is still safe.
  tapId_ = engine::LogTaps::Add([lines = lines_](engine::LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(lines->mutex);
    std::string line = level == engine::LogLevel::kError     ? "! "
                       : level == engine::LogLevel::kWarning ? "? "
                                                             : "";
    line += message;
    lines->lines.push_back(std::move(line));
    while (lines->lines.size() > kKeptLines) lines->lines.pop_front();
    lines->changed = true;
  });
}

void DebugConsoleWindow::OnDestroy() {
  engine::LogTaps::Remove(tapId_);
}

bool DebugConsoleWindow::IsOpen() const {
  const engine::GameObject* shown = window.Get();
  return shown && shown->ActiveSelf();
}

void DebugConsoleWindow::Update() {
  const bool debug = PlayerDataStore::IsDebugMode;
  engine::DebugConsole::SetEnabled(debug);
  if (engine::GameObject* button = openButton.Get(); button && button->ActiveSelf() != debug)
    button->SetActive(debug);
  if (!debug) {
    if (IsOpen()) window->SetActive(false);
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::BackQuote)) Toggle();
  if (IsOpen()) Refresh();
}

void DebugConsoleWindow::Toggle() {
  engine::GameObject* shown = window.Get();
  if (!shown || !PlayerDataStore::IsDebugMode) return;
  shown->SetActive(!shown->ActiveSelf());
  if (!shown->ActiveSelf()) return;
  std::string listing;
  for (const engine::DebugConsole::Command& command : engine::DebugConsole::Commands())
    listing += command.code + "  " + command.label + "\n";
  if (engine::UiText* commands = commandsText.Get()) commands->SetText(listing);
  if (engine::InputField* line = commandLine.Get()) {
    line->SetTextWithoutNotify("");
    line->ActivateInputField();
  }
  lines_->changed = true;
  Refresh();
}

void DebugConsoleWindow::Submit() {
  engine::InputField* line = commandLine.Get();
  if (!line || !IsOpen()) return;
  const std::string typed = line->Text();
  line->SetTextWithoutNotify("");
  if (typed.find_first_not_of(' ') == std::string::npos) return;
  engine::Log::Info("> " + typed);
  const engine::Status outcome = engine::DebugConsole::Execute(typed);
  if (!outcome.Ok()) engine::Log::Error(outcome.ErrorMessage());
}

void DebugConsoleWindow::Refresh() {
  std::string shown;
  {
    std::lock_guard<std::mutex> lock(lines_->mutex);
    if (!lines_->changed) return;
    lines_->changed = false;
    const size_t first = lines_->lines.size() > kShownLines ? lines_->lines.size() - kShownLines : 0;
    for (size_t i = first; i < lines_->lines.size(); ++i) {
      if (!shown.empty()) shown += '\n';
      shown += lines_->lines[i];
    }
  }
  if (engine::UiText* log = logText.Get()) log->SetText(shown);
}

}  // namespace tapline

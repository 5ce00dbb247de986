/*
 * Shows recent log lines and runs typed commands while debug mode is on. A log tap fills a shared
 * buffer, and Refresh copies from it into the text when its changed flag is set. Update follows
 * the debug flag each frame, so switching it off disables the console and closes an open window.
 * Submit writes its echo and errors to the log, and they come back to the window through the tap.
 */
#include "game/devtools/debug_console_window.h"

#include <algorithm>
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
      .Field("commandColumns", &DebugConsoleWindow::commandColumns)
      .Field("commandLine", &DebugConsoleWindow::commandLine)
      .Field("openButton", &DebugConsoleWindow::openButton)
      .Operation("Toggle", &DebugConsoleWindow::Toggle)
      .Operation("Submit", &DebugConsoleWindow::Submit);
}

void DebugConsoleWindow::Awake() {
  // The tap holds the buffer, not the window: a line logged while the window goes is still safe.
  tapId_ = engine::LogTaps::Add([lines = lines_](engine::LogLevel level, std::string_view message) {
    // Refresh copies the lines under the same lock, so it does not walk the deque while a line is
    // added or dropped.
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
  // The id from Awake takes out this window's own tap.
  engine::LogTaps::Remove(tapId_);
}

bool DebugConsoleWindow::IsOpen() const {
  const engine::GameObject* shown = window.Get();
  return shown && shown->ActiveSelf();
}

void DebugConsoleWindow::Update() {
  const bool debug = PlayerDataStore::IsDebugMode;
  engine::DebugConsole::SetEnabled(debug);
  // Closed directly, because Toggle does nothing once debug mode is off.
  if (!debug && IsOpen()) window->SetActive(false);
  if (debug && engine::Input::GetKeyDown(engine::KeyCode::BackQuote)) Toggle();
  const bool offered = debug && !IsOpen();
  // SetActive is called only when the button's state has to change, not every frame.
  if (engine::GameObject* button = openButton.Get(); button && button->ActiveSelf() != offered)
    button->SetActive(offered);
  if (IsOpen()) Refresh();
}

void DebugConsoleWindow::Toggle() {
  engine::GameObject* shown = window.Get();
  if (!shown || !PlayerDataStore::IsDebugMode) return;
  shown->SetActive(!shown->ActiveSelf());
  if (!shown->ActiveSelf()) return;
  const std::vector<engine::DebugConsole::Command> commands = engine::DebugConsole::Commands();
  const size_t columns = std::max<size_t>(commandColumns.size(), 1);
  // Rounded up so that no command is left over: 11 commands in 3 columns give 4, 4 and 3. The
  // minimum of one column above avoids a division by zero.
  const size_t perColumn = (commands.size() + columns - 1) / columns;
  for (size_t column = 0; column < commandColumns.size(); ++column) {
    std::string listing;
    // With 5 commands in 4 columns the last starts at 6, past the end, and its text is set empty.
    for (size_t i = column * perColumn; i < std::min(commands.size(), (column + 1) * perColumn); ++i)
      listing += (listing.empty() ? "" : "\n") + commands[i].code + "  " + commands[i].label;
    if (engine::UiText* text = commandColumns[column].Get()) text->SetText(listing);
  }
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
  // A copy, so the text outlives the clearing of the field on the next line.
  const std::string typed = line->Text();
  line->SetTextWithoutNotify("");
  if (typed.find_first_not_of(' ') == std::string::npos) return;
  // Echoed before it runs, so whatever the command logs appears below it.
  engine::Log::Info("> " + typed);
  const engine::Status outcome = engine::DebugConsole::Execute(typed);
  if (!outcome.Ok()) engine::Log::Error(outcome.ErrorMessage());
}

void DebugConsoleWindow::Refresh() {
  engine::UiText* log = logText.Get();
  std::vector<std::string> recent;
  {
    // The lock ends with this block: a line logged during the text layout below would otherwise
    // lock the same mutex twice.
    std::lock_guard<std::mutex> lock(lines_->mutex);
    if (!log || !lines_->changed) return;
    lines_->changed = false;
    recent.assign(lines_->lines.begin(), lines_->lines.end());
  }
  // The newest lines that fit the log's height once wrapped, oldest first.
  const float height = log->GetRectTransform()->GetRect().height;
  std::string shown;
  // Adds older lines until the text is too high. In a log five rows high, lines of 1, 3 and 2 rows
  // from the newest back make 1, 4, then 6, so two are shown.
  for (auto line = recent.rbegin(); line != recent.rend(); ++line) {
    const std::string longer = shown.empty() ? *line : *line + "\n" + shown;
    log->SetText(longer);
    if (log->PreferredHeight() > height) break;
    shown = longer;
  }
  // The last trial text may have been too high, so the one that fitted is put back.
  log->SetText(shown);
}

}  // namespace tapline

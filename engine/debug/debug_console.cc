/*
 * Keeps one process-wide command list with an on/off flag, and turns a typed line into a call of
 * the matching handler. Execute splits the line into code and argument, finds the command, then
 * converts the argument to the type the stored handler takes. Commands whose owner is gone are
 * removed lazily, just before the list is searched or returned.
 */
#include "engine/debug/debug_console.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/overloaded.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace engine {

namespace {
struct State {
  std::vector<DebugConsole::Command> commands;
  bool enabled = false;
};

// Built on first use, so commands can be registered even from another file's static initialiser.
State& S() {
  static State state;
  return state;
}

// The owned flag tells a command whose owner has died from one registered without an owner; both
// have an empty Ref, but the second must stay.
void DropDeadOwners() {
  auto& commands = S().commands;
  commands.erase(std::remove_if(commands.begin(), commands.end(),
                                [](const DebugConsole::Command& c) { return c.owned && !c.owner; }),
                 commands.end());
}

}  // namespace

void DebugConsole::Register(std::string code, std::string label, Action action, Object* owner) {
  // Erasing first keeps codes unique, and moves a re-registered command to the end of the order.
  Unregister(code);
  S().commands.push_back(
      {std::move(code), std::move(label), std::move(action), Ref<Object>(owner), owner != nullptr});
}

void DebugConsole::Unregister(std::string_view code) {
  auto& commands = S().commands;
  commands.erase(
      std::remove_if(commands.begin(), commands.end(), [&](const Command& c) { return c.code == code; }),
      commands.end());
}

void DebugConsole::Clear() {
  S().commands.clear();
}
void DebugConsole::SetEnabled(bool enabled) {
  S().enabled = enabled;
}
bool DebugConsole::Enabled() {
  return S().enabled;
}

Status DebugConsole::Execute(std::string_view line) {
  if (!S().enabled) return Error{"the debug console is off"};
  DropDeadOwners();
  std::string_view trimmed = Strings::Trim(line);
  // With no space, find gives npos and the whole line is the code. " score  50 " gives the code
  // "score" and the argument "50".
  std::string_view code = trimmed.substr(0, trimmed.find(' '));
  std::string_view argument = code.size() < trimmed.size() ? Strings::Trim(trimmed.substr(code.size())) : "";
  auto it = std::find_if(S().commands.begin(), S().commands.end(),
                         [&](const Command& c) { return c.code == code; });
  if (it == S().commands.end()) return Error{"no debug command '" + std::string(code) + "'"};
  Action action = it->action;  // the command may re-register itself while it runs

  // Changed only when a number does not parse; a handler's own outcome never reaches it.
  Status outcome = OkStatus();
  std::visit(Overloaded{
                 [&](const std::function<void()>& f) { Guarded("debug command", f); },
                 [&](const std::function<void(int)>& f) {
                   auto value = NumberParse::ParseInt32(argument);
                   if (!value) {
                     outcome = Error{"'" + std::string(code) + "' needs a whole number"};
                     return;
                   }
                   Guarded("debug command", [&] { f(*value); });
                 },
                 [&](const std::function<void(float)>& f) {
                   auto value = NumberParse::ParseFloat(argument);
                   if (!value) {
                     outcome = Error{"'" + std::string(code) + "' needs a number"};
                     return;
                   }
                   Guarded("debug command", [&] { f(*value); });
                 },
                 [&](const std::function<void(const std::string&)>& f) {
                   Guarded("debug command", [&] { f(std::string(argument)); });
                 },
             },
             action);
  return outcome;
}

std::vector<DebugConsole::Command> DebugConsole::Commands() {
  DropDeadOwners();
  return S().commands;
}

}  // namespace engine

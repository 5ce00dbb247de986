#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/result.h"

namespace engine {

// Developer commands, typed as "<code> [argument]". Registering a code again replaces the earlier command
// (every game scene registers its own again). A command with an owner goes away when the owner is
// destroyed. Commands run only while the console is enabled; the game enables it in debug mode.
class DebugConsole {
 public:
  using Action = std::variant<std::function<void()>, std::function<void(int)>, std::function<void(float)>,
                              std::function<void(const std::string&)>>;
  struct Command {
    std::string code;
    std::string label;
    Action action;
    Ref<Object> owner;
    bool owned = false;
  };

  static void Register(std::string code, std::string label, Action action, Object* owner = nullptr);
  static void Unregister(std::string_view code);
  static void Clear();

  static void SetEnabled(bool enabled);
  static bool Enabled();

  // Runs one command line. Fails, without running anything, when the console is off, the code is
  // unknown or the argument does not fit the command (invariant number text).
  static Status Execute(std::string_view line);
  // The live commands in registration order.
  static std::vector<Command> Commands();
};

}  // namespace engine

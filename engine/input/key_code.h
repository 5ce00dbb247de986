#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// Keys by their place on a US layout, whatever the active layout prints on them. Escape is also the
// phone's back key.
enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  Minus,
  Equals,
  Comma,
  Period,
  Slash,
  BackQuote,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

// The enumerator's own name ("D", "Alpha1", "LeftArrow"); scripts and logs use it.
std::string_view KeyCodeName(KeyCode key);
// The key with that exact name; nothing for an unknown name, "None" or "Count".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

/*
 * Translates a stored key number to an engine key and fires the action list in the frame that key
 * goes down. Letters and digits are computed from their ASCII offset, and the other keys come from
 * a lookup table. The translation runs again on each Update, so a changed number takes effect at
 * the next one.
 */
#include "game/events/triggers/button_trigger.h"

#include <array>
#include <utility>

#include "engine/input/input.h"

namespace tapline {
namespace {

using engine::KeyCode;

// Stored key numbers outside the letter and digit runs.
constexpr std::array<std::pair<int, KeyCode>, 39> kNamedKeys{{
    {8, KeyCode::Backspace},     {9, KeyCode::Tab},         {13, KeyCode::Return},
    {27, KeyCode::Escape},       {32, KeyCode::Space},      {44, KeyCode::Comma},
    {45, KeyCode::Minus},        {46, KeyCode::Period},     {47, KeyCode::Slash},
    {61, KeyCode::Equals},       {96, KeyCode::BackQuote},  {127, KeyCode::Delete},
    {273, KeyCode::UpArrow},     {274, KeyCode::DownArrow}, {275, KeyCode::RightArrow},
    {276, KeyCode::LeftArrow},   {277, KeyCode::Insert},    {278, KeyCode::Home},
    {279, KeyCode::End},         {280, KeyCode::PageUp},    {281, KeyCode::PageDown},
    {282, KeyCode::F1},          {283, KeyCode::F2},        {284, KeyCode::F3},
    {285, KeyCode::F4},          {286, KeyCode::F5},        {287, KeyCode::F6},
    {288, KeyCode::F7},          {289, KeyCode::F8},        {290, KeyCode::F9},
    {291, KeyCode::F10},         {292, KeyCode::F11},       {293, KeyCode::F12},
    {303, KeyCode::RightShift},  {304, KeyCode::LeftShift}, {305, KeyCode::RightControl},
    {306, KeyCode::LeftControl}, {307, KeyCode::RightAlt},  {308, KeyCode::LeftAlt},
}};

}  // namespace

void ButtonTrigger::Describe(engine::TypeBuilder<ButtonTrigger>& type) {
  type.Field("listTrigger", &ButtonTrigger::listTrigger).Field("key", &ButtonTrigger::key);
}

std::optional<KeyCode> ButtonTrigger::KeyOf(int code) {
  // Relies on the engine's letter keys being consecutive from A: 99, which is 'c', gives A + 2. An
  // upper-case code such as 67 is in no run and not in the table, so it yields nothing.
  if (code >= 'a' && code <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + code - 'a');
  if (code >= '0' && code <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + code - '0');
  for (const auto& [number, key] : kNamedKeys)
    if (number == code) return key;
  return std::nullopt;
}

void ButtonTrigger::Update() {
  const std::optional<KeyCode> pressed = KeyOf(key);
  // The test on pressed must come first, because an unknown number leaves it empty.
  if (pressed && engine::Input::GetKeyDown(*pressed)) FireTriggers(listTrigger);
}

}  // namespace tapline

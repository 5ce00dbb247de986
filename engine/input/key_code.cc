/*
 * Maps key codes to their names and back through one constant table. KeyCodeName indexes the table
 * directly by enumerator, while KeyCodeFromName scans it, so both depend on the rows following the
 * enum's order. Two compile-time checks enforce that, and a key added to the enum needs its row at
 * the same place here.
 */
#include "engine/input/key_code.h"

#include <iterator>
#include <utility>

namespace engine {

namespace {

// The None row has to stay, although KeyCodeFromName skips it: without it each key would sit one
// index too low.
constexpr std::pair<KeyCode, std::string_view> kNames[] = {
    {KeyCode::None, "None"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Minus, "Minus"},
    {KeyCode::Equals, "Equals"},
    {KeyCode::Comma, "Comma"},
    {KeyCode::Period, "Period"},
    {KeyCode::Slash, "Slash"},
    {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
};

// The table is indexed by the enumerator: prove at compile time that every row sits at its key's index.
constexpr bool TableMatchesEnum() {
  // Walks the rows that exist, so it catches swapped or misplaced rows but not ones missing from
  // the end; the size check below covers those.
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i].first != static_cast<KeyCode>(i)) return false;
  }
  return true;
}
static_assert(std::size(kNames) == kKeyCodeCount, "every key needs a name");
static_assert(TableMatchesEnum(), "key names out of enum order");

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const auto index = static_cast<size_t>(key);
  // A negative value turns into a huge index in the cast, so anything out of range gets "Count" as
  // well. The views point at string literals and stay valid for the whole run.
  return index < kKeyCodeCount ? kNames[index].second : std::string_view("Count");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // Starts at 1 to leave out None; "Count" has no row to match. The comparison is case-sensitive:
  // "D" is found at index 4, "d" is not found.
  for (size_t i = 1; i < kKeyCodeCount; ++i) {
    if (kNames[i].second == name) return kNames[i].first;
  }
  return std::nullopt;
}

}  // namespace engine

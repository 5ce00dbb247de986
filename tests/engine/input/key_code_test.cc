/*
 * Checks the mapping between keys and their names in both directions, first on spelled-out samples
 * and then by a round trip over the enumeration from value 1 up.
 */
#include "engine/input/key_code.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(InputKeyCodeTest, NamesAreTheEnumeratorNames) {
  const std::pair<KeyCode, std::string_view> samples[] = {
      {KeyCode::A, "A"},           {KeyCode::D, "D"},           {KeyCode::Z, "Z"},
      {KeyCode::Alpha0, "Alpha0"}, {KeyCode::Alpha9, "Alpha9"}, {KeyCode::LeftArrow, "LeftArrow"},
      {KeyCode::Escape, "Escape"}, {KeyCode::Return, "Return"}, {KeyCode::LeftShift, "LeftShift"},
      {KeyCode::F1, "F1"},         {KeyCode::F12, "F12"},
  };
  for (const auto& [key, name] : samples) {
    EXPECT_EQ(KeyCodeName(key), name);
    EXPECT_EQ(KeyCodeFromName(name), key);
  }
}

TEST(InputKeyCodeTest, EveryKeyRoundTripsAndOtherNamesAreUnknown) {
  for (size_t i = 1; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
  }
  // Lookup is exact: "d" fails although "D" is a key, and "F13" lies just past the F12 sampled
  // above.
  for (std::string_view name : {"", "None", "Count", "d", "Shift", "F13"}) {
    EXPECT_FALSE(KeyCodeFromName(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace engine

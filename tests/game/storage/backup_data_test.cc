// The text form of a backup entry by type code and culture, and what a restore stores from it.
#include "game/storage/backup_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using engine::PreferenceValue;

class BackupDataTest : public testing::StorageTest {
 protected:
  void UseCulture(bool comma) {
    if (comma) {
      engine::CultureInfo::SetCurrent(DecimalCommaCulture());
    } else {
      engine::CultureInfo::ResetCurrent();
    }
  }
};

// A stored value read by a code gives a text; that text written back on a fresh device gives the same
// stored value, whichever of the two separators the restoring device uses.
TEST_F(BackupDataTest, EveryCodeWritesATextThatReadsBackTheSameValue) {
  const struct {
    PreferenceValue stored;
    int code;
    bool comma;
    const char* text;
  } cases[] = {
      {int32_t{250}, 9, false, "250"},
      {int32_t{-3}, 9, true, "-3"},
      {int32_t{-32768}, 7, false, "-32768"},
      {std::numeric_limits<int32_t>::min(), 11, false, "-2147483648"},
      {0.5f, 13, false, "0.5"},
      {0.5f, 13, true, "0,5"},
      {1.0f / 3.0f, 13, false, "0.33333334"},
      {1.0f / 3.0f, 13, true, "0,33333334"},
      {1e7f, 13, false, "1E+07"},
      {1e-5f, 13, false, "1E-05"},
      {-2.25f, 13, true, "-2,25"},
      {16777217.0f, 13, false, "16777216"},
      {0.1f, 13, false, "0.1"},
      {std::string("Wren \xC3\x84sk"), 18, false, "Wren \xC3\x84sk"},
      {std::string("12"), 3, false, "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerPrefs::DeleteAll();
    if (const int32_t* i = std::get_if<int32_t>(&c.stored)) PlayerPrefs::SetInt("k", *i);
    if (const float* f = std::get_if<float>(&c.stored)) PlayerPrefs::SetFloat("k", *f);
    if (const std::string* s = std::get_if<std::string>(&c.stored)) PlayerPrefs::SetString("k", *s);
    UseCulture(c.comma);
    const BackupData entry = BackupData::FromPrefs("k", c.code);
    EXPECT_EQ(entry.data, c.text);
    EXPECT_EQ(entry.typeCode, c.code) << "the code is kept as given";

    for (bool restoringComma : {false, true}) {
      UseCulture(restoringComma);
      EXPECT_EQ(entry.ValueToStore().Value(), c.stored) << "restored with a comma: " << restoringComma;
    }
  }
}

// A text that does not read as its kind is an error naming the key, never a zero in its place; an empty
// text stores nothing.
TEST_F(BackupDataTest, TextsThatDoNotReadAreErrorsAndEmptyTextsStoreNothing) {
  const struct {
    const char* text;
    int code;
    std::optional<PreferenceValue> stored;  // none with `fails`: no value
    bool fails = false;
  } cases[] = {
      {"1.5", 9, std::nullopt, true},
      {"lots", 9, std::nullopt, true},
      {"43x1", 9, std::nullopt, true},
      {"yes", 7, std::nullopt, true},
      {"2147483648", 9, std::nullopt, true},
      {"-2147483649", 11, std::nullopt, true},
      {" 42 ", 9, int32_t{42}},
      {"1,5", 13, 1.5f},
      {"1.5", 13, 1.5f},
      {"1.234,5", 13, std::nullopt, true},
      {"1e39", 13, std::nullopt, true},
      {"abc", 13, std::nullopt, true},
      {"abc", 18, std::string("abc")},
      {"", 9, std::nullopt},
      {"", 13, std::nullopt},
      {"", 18, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.code));
    BackupData entry;
    entry.key = "PlayerCoin";
    entry.data = c.text;
    entry.typeCode = c.code;
    const auto stored = entry.ValueToStore();
    ASSERT_EQ(stored.Ok(), !c.fails);
    if (c.fails)
      EXPECT_NE(stored.ErrorMessage().find("PlayerCoin"), std::string::npos) << stored.ErrorMessage();
    else
      EXPECT_EQ(stored.Value(), c.stored);
  }
}

TEST_F(BackupDataTest, AFloatTextIsTheShortestThatReadsBack) {
  // Every float that the 7-digit form loses gets more digits, and only then.
  for (float value : {1.0f / 3.0f, 2.0f / 3.0f, 0.1f + 0.2f, 123456.79f, 3.4028235e38f, 1.4e-45f, -0.0f}) {
    const std::string text = BackupData::FloatText(value);
    SCOPED_TRACE(text);
    const std::optional<float> back = BackupData::ReadFloatText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::signbit(*back), std::signbit(value));
    EXPECT_EQ(*back, value);
  }
  EXPECT_EQ(BackupData::FloatText(-0.0f), "-0");
  EXPECT_EQ(BackupData::FloatText(1.0f), "1");
}

TEST_F(BackupDataTest, AMissingEntryStoresNothing) {
  PlayerPrefs::SetString("", "x");
  const BackupData missing = BackupData::FromPrefs("absent", 13);
  ASSERT_TRUE(missing.IsMissing());
  EXPECT_EQ(missing.typeCode, 18);
  EXPECT_EQ(missing.ValueToStore().Value(), std::nullopt);
}

}  // namespace
}  // namespace tapline

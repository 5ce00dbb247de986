/*
 * Pins how PrefsStorage and BackupData move typed values between the preferences and text. Values
 * are written through SetValue or SetValueFromText and read back through GetValue or a numeric
 * type code: 7, 9 and 11 read integers, 13 a float, and 18 or an unlisted code text. A backup goes
 * from FromPrefs to an entry with key, data and code, and ValueToStore turns that entry back into
 * the value to store. Several tests look past the API into the memory store, which shows a change
 * after PlayerPrefs::Save.
 */
#include "game/storage/prefs_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/data/record_json.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/backup_data.h"
#include "tests/game/storage/storage_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

class StoragePrefs : public testing::StorageTest {
 protected:
  // The base as a storage of its own; derived storages add only keys and GetBackupData.
  struct PlainStorage : PrefsStorage {};
  PlainStorage storage_;
};

TEST_F(StoragePrefs, TypedValuesRoundTripByTheirCode) {
  ASSERT_TRUE(storage_.SetValue("i16", PrefsValue(int16_t{-7})));
  ASSERT_TRUE(storage_.SetValue("i32", PrefsValue(int32_t{123456})));
  ASSERT_TRUE(storage_.SetValue("i64", PrefsValue(int64_t{42})));
  ASSERT_TRUE(storage_.SetValue("f", PrefsValue(2.5f)));
  ASSERT_TRUE(storage_.SetValue("s", PrefsValue("text")));

  EXPECT_EQ(PlayerPrefs::GetInt("i16"), -7);
  EXPECT_EQ(PlayerPrefs::GetInt("i64"), 42) << "every integer code is kept as a 32-bit integer";
  EXPECT_EQ(storage_.GetValue("i32", PrefsValue(int32_t{0})).Value(), PrefsValue(int32_t{123456}));
  // The width is not remembered: a value written as int16 and asked for with an int16 default
  // comes back as an int32.
  EXPECT_EQ(storage_.GetValue("i16", PrefsValue(int16_t{0})).Value(), PrefsValue(int32_t{-7}));
  EXPECT_EQ(storage_.GetValue("f", PrefsValue(0.0f)).Value(), PrefsValue(2.5f));
  EXPECT_EQ(storage_.GetValue("s", PrefsValue("")).Value(), PrefsValue("text"));
  // The overloads that take a plain default return the bare value, while those that take a
  // PrefsValue return a result that can carry an error.
  EXPECT_EQ(storage_.GetValue("s", std::string_view()), "text");
  EXPECT_EQ(storage_.GetValue("i32", 0), 123456);
}

TEST_F(StoragePrefs, AbsentAndDeletedKeysGiveTheDefault) {
  EXPECT_EQ(storage_.GetValue("k", 9), 9);
  storage_.SetValue("k", 1);
  storage_.DeleteKey("k");
  EXPECT_EQ(storage_.GetValue("k", 9), 9);
  // With the key gone, the default also decides the type, so one name can be asked for as an
  // integer, text or float.
  EXPECT_EQ(storage_.GetValue("k", "none"), "none");
  EXPECT_EQ(storage_.GetValue("k", PrefsValue(1.5f)).Value(), PrefsValue(1.5f));
}

TEST_F(StoragePrefs, WideIntegersSaturate) {
  // 2^40 is far above the int32 maximum of 2147483647. Its low 32 bits are all zero, as are those
  // of the int64 minimum below, so plain truncation would store 0 in both cases.
  storage_.SetValue("big", PrefsValue(int64_t{1} << 40));
  storage_.SetValue("small", PrefsValue(std::numeric_limits<int64_t>::min()));
  EXPECT_EQ(PlayerPrefs::GetInt("big"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("small"), std::numeric_limits<int32_t>::min());
}

TEST_F(StoragePrefs, OtherTypesAreRefusedAndStoreNothing) {
  engine::Status refusedBool = storage_.SetValue("b", PrefsValue(true));
  ASSERT_FALSE(refusedBool);
  EXPECT_EQ(refusedBool.ErrorMessage(), "Unsupport type: Boolean");
  EXPECT_EQ(storage_.SetValue("d", PrefsValue(1.0)).ErrorMessage(), "Unsupport type: Double");
  // StoredKeys commits pending changes before it looks, so a refused value still waiting to be
  // saved would show up here.
  EXPECT_TRUE(StoredKeys().empty());

  auto read = storage_.GetValue("d", PrefsValue(1.0));
  ASSERT_FALSE(read);
  // A refused read names two types where a refused write names one. The key is absent here, yet
  // the call fails and does not hand back the default.
  EXPECT_EQ(read.ErrorMessage(), "Unsupport type: Double, Double");
}

TEST_F(StoragePrefs, ReadingByTypeCode) {
  PlayerPrefs::SetInt("i", -12);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::SetString("s", "abc");
  for (int code : {7, 9, 11}) {
    EXPECT_EQ(PrefsStorage::GetValueByTypeCode("i", code), PrefsValue(int32_t{-12})) << code;
    EXPECT_EQ(PrefsStorage::GetValueByTypeCode("absent", code), PrefsValue(int32_t{0})) << code;
  }
  EXPECT_EQ(PrefsStorage::GetValueByTypeCode("f", 13), PrefsValue(0.5f));
  EXPECT_EQ(PrefsStorage::GetValueByTypeCode("absent", 13), PrefsValue(0.0f));
  EXPECT_EQ(PrefsStorage::GetValueByTypeCode("s", 18), PrefsValue("abc"));
  EXPECT_EQ(PrefsStorage::GetValueByTypeCode("s", 3), PrefsValue("abc")) << "any other code reads text";
  EXPECT_EQ(PrefsStorage::GetValueByTypeCode("absent", 18), PrefsValue(""));
}

// Text that does not parse as a number still stores a value, namely the zero of its type, so the
// key exists after every row. An out-of-range integer also becomes 0 here, whereas SetValue clamps
// it to the nearest limit.
TEST_F(StoragePrefs, WritingBackFromText) {
  struct TextCase {
    const char* text;
    int code;
    // The expected value carries its type, so "12" with code 18 has to be stored as text and with
    // code 9 as an integer.
    engine::PreferenceValue stored;
  };
  const TextCase cases[] = {
      {"12", 9, int32_t{12}},
      {"-5", 7, int32_t{-5}},
      {"70000", 11, int32_t{70000}},
      {"abc", 9, int32_t{0}},
      {"1.5", 9, int32_t{0}},
      {"99999999999", 9, int32_t{0}},
      {"0.25", 13, 0.25f},
      {"abc", 13, 0.0f},
      {"abc", 18, std::string("abc")},
      {"12", 18, std::string("12")},
      {"abc", 3, std::string("abc")},
  };
  for (const TextCase& c : cases) {
    // Rows share one key, so a value left from the row before could hide a write that never
    // happened.
    PlayerPrefs::DeleteAll();
    PrefsStorage::SetValueFromText("k", c.text, c.code);
    // Entries() reads the store directly, and the write reaches it with this commit.
    PlayerPrefs::Save();
    ASSERT_TRUE(store_->Entries().contains("k")) << c.text << " / " << c.code;
    EXPECT_EQ(store_->Entries().at("k"), c.stored) << c.text << " / " << c.code;
  }
}

TEST_F(StoragePrefs, BackupEntriesCarryTheTextFormOfTheirCode) {
  PlayerPrefs::SetInt("i", -42);
  PlayerPrefs::SetFloat("f", 1.25f);
  PlayerPrefs::SetString("s", "Ann");
  struct EntryCase {
    const char* key;
    int code;
    const char* data;
    engine::PreferenceValue stored;
  };
  for (const EntryCase& c : {EntryCase{"i", 7, "-42", int32_t{-42}},
                             {"i", 9, "-42", int32_t{-42}},
                             {"i", 11, "-42", int32_t{-42}},
                             {"f", 13, "1.25", 1.25f},
                             {"s", 18, "Ann", std::string("Ann")}}) {
    const BackupData entry = BackupData::FromPrefs(c.key, c.code);
    EXPECT_FALSE(entry.IsMissing());
    EXPECT_EQ(entry.key, c.key);
    EXPECT_EQ(entry.data, c.data) << c.key << " / " << c.code;
    EXPECT_EQ(entry.typeCode, c.code);
    // Closes the circle: the text made from the preference turns back into the same typed value,
    // such as -42 to "-42" to -42.
    EXPECT_EQ(entry.ValueToStore().Value(), c.stored) << "a restore stores the value read";
  }
}

TEST_F(StoragePrefs, MissingKeysGiveTheMarker) {
  for (const BackupData& entry : {BackupData::FromPrefs("absent", 9), BackupData::FromPrefs("", 18)}) {
    EXPECT_TRUE(entry.IsMissing());
    EXPECT_EQ(entry.key, "");
    EXPECT_EQ(entry.data, "");
    EXPECT_EQ(entry.typeCode, 18);
  }
  // A default-built entry is not the marker, so a caller has to ask IsMissing and cannot go by
  // unfilled fields.
  EXPECT_FALSE(BackupData().IsMissing());
}

TEST_F(StoragePrefs, EmptyDataStoresNothingAndDeleteRemovesTheKey) {
  PlayerPrefs::SetInt("k", 5);
  BackupData empty;
  empty.key = "k";
  empty.typeCode = 9;
  // Empty data gives no value at all, not the 0 that unreadable text gives, so a restore has
  // nothing to write for this key.
  EXPECT_EQ(empty.ValueToStore().Value(), std::nullopt);
  empty.DeleteFromPrefs();
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(StoragePrefs, FloatsSurviveAChangeOfDecimalSeparator) {
  PlayerPrefs::SetFloat("f", 0.75f);
  engine::CultureInfo::SetCurrent(DecimalCommaCulture());
  const BackupData entry = BackupData::FromPrefs("f", 13);
  // The text follows the current culture, unlike the date stamps, which keep one form under any
  // culture.
  EXPECT_EQ(entry.data, "0,75");

  EXPECT_EQ(entry.ValueToStore().Value(), engine::PreferenceValue(0.75f)) << "same separator on both devices";

  // The entry was written under the comma culture and is now read under the default one. Taking
  // the comma as a digit-group mark would give 75.
  engine::CultureInfo::ResetCurrent();
  EXPECT_EQ(entry.ValueToStore().Value(), engine::PreferenceValue(0.75f))
      << "a decimal-point device reads the comma as the point";
}

TEST_F(StoragePrefs, BackupEntriesTravelAsObjectsOfTheirFieldNames) {
  PlayerPrefs::SetString("PlayerNameKey", "Ann");
  const nlohmann::json wire = engine::ToJson(BackupData::FromPrefs("PlayerNameKey", 18));
  // The whole object is compared, so a further field on the wire, such as a missing flag, would
  // fail here.
  EXPECT_EQ(wire, nlohmann::json({{"data", "Ann"}, {"key", "PlayerNameKey"}, {"typeCode", 18}}));
  auto read = engine::FromJson<BackupData>(R"({"key":"k","data":"3"})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->typeCode, 18) << "18 when not set";
}

TEST_F(StoragePrefs, TheBaseGivesTheBackupNothing) {
  // A key that PlayerSelectionStorage does back up is present, so the empty result comes from the
  // base and not from empty preferences.
  PlayerPrefs::SetString("PlayerNameKey", "Ann");
  EXPECT_FALSE(storage_.GetBackupData().Next().has_value());
}

}  // namespace
}  // namespace tapline

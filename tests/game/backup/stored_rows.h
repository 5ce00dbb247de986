#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline::testing {

// The rows a preferences file (with its WAL, if any) holds, read from a copy so that the file itself and
// any store that has it open are left alone.
inline engine::PreferenceEntries StoredRows(const std::filesystem::path& file) {
  engine::testing::TempFolder look;
  const std::string name = engine::SqlitePreferenceStore::kFileName;
  std::filesystem::copy_file(file, look / name);
  std::filesystem::path wal = file;
  wal += "-wal";
  if (std::filesystem::exists(wal)) std::filesystem::copy_file(wal, look / (name + "-wal"));
  auto store = engine::SqlitePreferenceStore::Open(look.Path());
  EXPECT_TRUE(store.Ok()) << store.ErrorMessage();
  return store.Ok() ? store.Value()->LoadAll().Value() : engine::PreferenceEntries{};
}

}  // namespace tapline::testing

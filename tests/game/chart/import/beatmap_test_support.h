/*
 * Builds beatmap texts for the import tests and loads them through ImportedBeatmap::LoadText,
 * handing back either the map or the error text.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/files.h"
#include "game/chart/import/imported_beatmap.h"
#include "tapline_test_paths.h"

namespace tapline::testing {

inline std::string BeatmapFixturePath(std::string_view name) {
  return std::string(TAPLINE_TEST_DATA_DIR "/beatmap/") + std::string(name);
}

// A beatmap text with one timing point at 0 (500 ms a beat, soft samples) above the given hit objects.
inline std::string WithHitObjects(std::string_view objects, std::string_view head = "") {
  return "osu file format v14\n[General]\n" + std::string(head) +
         "\n[TimingPoints]\n0,500,4,2,0,60,1,0\n[HitObjects]\n" + std::string(objects);
}

inline std::unique_ptr<ImportedBeatmap> Built(std::string_view text) {
  auto built = ImportedBeatmap::LoadText(text, "test.beatmap", true);
  EXPECT_TRUE(built.Ok()) << (built.Ok() ? "" : built.ErrorMessage());
  // A failed load is recorded and gives null, so callers must check the pointer.
  return built.Ok() ? std::move(built).Value() : nullptr;
}

// An accepted text gives an empty string, so a search for a message in it fails.
inline std::string LoadError(std::string_view text, BeatmapLimits limits = {}) {
  auto built = ImportedBeatmap::LoadText(text, "test.beatmap", true, limits);
  return built.Ok() ? std::string() : built.ErrorMessage();
}

}  // namespace tapline::testing

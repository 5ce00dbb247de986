#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/resources/text_asset.h"
#include "game/gameplay/level_data.h"
#include "tapline_test_paths.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

inline std::string ChartFixture(std::string_view name) {
  auto text = engine::Files::ReadAllText(std::string(TAPLINE_TEST_DATA_DIR "/chart/") + std::string(name));
  EXPECT_TRUE(text.Ok()) << name;
  return text.Ok() ? text.Value() : std::string();
}

inline std::unique_ptr<engine::TextAsset> TextOf(std::string_view name, std::string_view text) {
  return std::make_unique<engine::TextAsset>(std::string(name),
                                             std::vector<uint8_t>(text.begin(), text.end()));
}

// A World with a chart object; Load reads a text as the voice chart of a stage would be read.
class ChartTest : public engine::testing::WorldTest {
 protected:
  LevelData* NewChart() { return engine::GameObject::Create("chart")->AddComponent<LevelData>(); }

  engine::Status Load(LevelData* chart, std::string_view text) {
    auto asset = TextOf("chart", text);
    return chart->Init(asset.get());
  }
  LevelData* Loaded(std::string_view text) {
    LevelData* chart = NewChart();
    engine::Status status = Load(chart, text);
    EXPECT_TRUE(status.Ok()) << status.ErrorMessage();
    return chart;
  }
};

// A compact chart of boxes given as JSON objects, in one group.
inline std::string CompactChart(std::string_view boxes, int bpm = 120) {
  return "{\"bpm\": " + std::to_string(bpm) + ", \"track_1\": [{\"notes\": [[" + std::string(boxes) + "]]}]}";
}

}  // namespace tapline::testing

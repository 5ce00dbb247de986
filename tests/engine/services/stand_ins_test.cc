#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/asset_pack.h"
#include "engine/services/haptics.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class ServicesStandInsTest : public testing::ServicesTest {};

TEST_F(ServicesStandInsTest, HapticsCountWhatReachesTheDeviceByKind) {
  CountingHaptics haptics;
  haptics.LightImpact();
  haptics.LightImpact();
  haptics.MediumImpact();
  haptics.Success();
  haptics.SetEnabled(false);
  haptics.Failure();
  haptics.LightImpact();
  haptics.StopContinuous();
  EXPECT_EQ(haptics.Count(HapticKind::LightImpact), 2);
  EXPECT_EQ(haptics.Count(HapticKind::MediumImpact), 1);
  EXPECT_EQ(haptics.Count(HapticKind::Success), 1);
  EXPECT_EQ(haptics.Count(HapticKind::Failure), 0) << "switched off";
  EXPECT_EQ(haptics.Count(HapticKind::StopContinuous), 1) << "a stop always goes through";
  EXPECT_EQ(haptics.Total(), 5);
}

TEST_F(ServicesStandInsTest, AssetPacksFailAtTheNextFrame) {
  std::optional<Result<std::filesystem::path>> answer;
  AssetPackLoader::Load("songs-extra", [&](Result<std::filesystem::path> r) { answer = std::move(r); });
  EXPECT_FALSE(answer);
  Step();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(*answer);
  EXPECT_NE(answer->ErrorMessage().find("songs-extra"), std::string::npos);
}

}  // namespace
}  // namespace engine

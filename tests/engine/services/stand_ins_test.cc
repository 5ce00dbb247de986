#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/services/asset_pack.h"
#include "engine/services/haptics.h"
#include "engine/services/skeleton_animation.h"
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

TEST_F(ServicesStandInsTest, SkeletonKeepsWhatTheGameSetsAndDataCanTriggerIt) {
  auto* skeleton = GameObject::Create("mira")->AddComponent<SkeletonAnimation>();
  skeleton->SetColor({1, 0.5f, 0.25f, 1});
  skeleton->SetAlpha(0.5f);
  EXPECT_EQ(skeleton->GetColor(), (Color{1, 0.5f, 0.25f, 0.5f}));
  skeleton->SetSortingOrder(3);
  skeleton->SetBounds({{0, 1}, {2, 3}});
  skeleton->SetEnabled(false);
  skeleton->SetTrigger("sing_left");

  const ComponentType& type = ComponentType::Of<SkeletonAnimation>();
  const OperationInfo* trigger = type.FindOperation("SetTrigger", ArgumentKind::String);
  ASSERT_NE(trigger, nullptr);
  trigger->invoke(*skeleton, Argument(std::string("idle")));
  EXPECT_EQ(skeleton->Triggers(), (std::vector<std::string>{"sing_left", "idle"}));
  EXPECT_FALSE(skeleton->Enabled());

  auto* copy = GameObject::Create("copy")->AddComponent<SkeletonAnimation>();
  for (const FieldInfo& field : type.fields) field.copy(*copy, *skeleton);
  EXPECT_EQ(copy->Bounds(), (SkeletonBounds{{0, 1}, {2, 3}}));
  EXPECT_EQ(copy->SortingOrder(), 3);
  EXPECT_FLOAT_EQ(copy->Alpha(), 0.5f);
}

}  // namespace
}  // namespace engine

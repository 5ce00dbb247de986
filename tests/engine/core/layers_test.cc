#include "engine/core/layers.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LayersTest, BuiltInAndUserNames) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_FALSE(Layers::Define(5, "Mine")) << "built-in layers keep their names";
  EXPECT_FALSE(Layers::Define(32, "Out"));
  ASSERT_TRUE(Layers::Define(9, "Map"));
  EXPECT_EQ(Layers::NameToLayer("Map"), 9);
  EXPECT_EQ(Layers::LayerToName(9), "Map");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::Mask(9), 1 << 9);
}

}  // namespace
}  // namespace engine

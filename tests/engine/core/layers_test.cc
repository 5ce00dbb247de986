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
  // A layer and name that no content of the game defines, put back after, since the names are process-wide.
  ASSERT_TRUE(Layers::Define(27, "LayersTestOnly"));
  EXPECT_EQ(Layers::NameToLayer("LayersTestOnly"), 27);
  EXPECT_EQ(Layers::LayerToName(27), "LayersTestOnly");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::Mask(27), 1 << 27);
  Layers::Define(27, "");
}

}  // namespace
}  // namespace engine

/*
 * Checks that the stage pulse material, loaded by its path once its content is registered, turns
 * its flash and dim floats into the right colours, out-of-range values included.
 */
#include "game/scenes/stage_effects_content.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/material.h"
#include "engine/resources/resources.h"

namespace tapline {
namespace {

TEST(StageEffectsContentTest, ThePulseMaterialFlashesAndDimsByItsFloats) {
  RegisterStageEffectsContent();
  const engine::Material* pulse = engine::Resources::Load<engine::Material>(kStagePulseMaterialPath).Get();
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->Tint(), engine::Color::White()) << "at rest it draws the image as it is";
  EXPECT_EQ(pulse->Flash().a, 0);

  struct Row {
    float flash, dim;
    engine::Color tint, drawnFlash;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN(),
                  kInf = std::numeric_limits<float>::infinity();
  // Dim is taken from white, so 0.25 gives a tint of 0.75, and flash fills all four channels. Both
  // are held to 0..1: 2 acts as 1, -1 as 0, and NaN counts as 0.
  for (const Row row :
       {Row{0.5f, 0.25f, {0.75f, 0.75f, 0.75f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
        Row{2, 1, {0, 0, 0, 1}, {1, 1, 1, 1}}, Row{-1, -1, {1, 1, 1, 1}, {0, 0, 0, 0}},
        Row{kNaN, kNaN, {1, 1, 1, 1}, {0, 0, 0, 0}}, Row{kInf, -kInf, {1, 1, 1, 1}, {1, 1, 1, 1}}}) {
    SCOPED_TRACE(::testing::Message() << row.flash << " / " << row.dim);
    // Each row works on its own copy, so the loaded material stays at rest.
    engine::Material material(*pulse);
    material.SetFloat(kStagePulseFlash, row.flash);
    material.SetFloat(kStagePulseDim, row.dim);
    EXPECT_EQ(material.Tint(), row.tint);
    EXPECT_EQ(material.Flash(), row.drawnFlash);
  }
}

}  // namespace
}  // namespace tapline

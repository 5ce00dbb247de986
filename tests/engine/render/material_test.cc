/*
 * Checks how materials hold shader names and properties, and how renderers share or copy them.
 * Values set on a material feed its tint and flash, which a registered shader kind can rework. A
 * renderer draws with a shared material until its own instance is asked for, and from then on
 * changes stay with that renderer.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/render/shader_kinds.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

TEST(MaterialTest, CopiesAreIndependent) {
  Texture2D texture(2, 2);
  Material original("Custom/Flash");
  original.SetFloat("_Amount", 0.5f);
  original.SetColor(Material::kFlashColor, {1, 0, 0, 1});
  original.SetMainTexture(&texture);

  // The copy has its own key, since it can come to differ from the original, yet still counts as
  // having the same shader.
  Material copy(original);
  EXPECT_NE(copy.Key(), original.Key());
  EXPECT_TRUE(copy.SameShader(original));
  EXPECT_FLOAT_EQ(copy.GetFloat("_Amount"), 0.5f);
  EXPECT_EQ(copy.MainTexture(), &texture);

  // Changes an existing value, adds a new one and clears the texture, so any storage shared
  // between the two would show in the original.
  copy.SetFloat("_Amount", 2);
  copy.SetColor(Material::kFlashColor, {0, 1, 0, 1});
  copy.SetMainColor({0, 0, 0, 1});
  copy.SetFloat("_Extra", 1);
  copy.SetMainTexture(nullptr);
  EXPECT_FLOAT_EQ(original.GetFloat("_Amount"), 0.5f);
  EXPECT_EQ(original.GetColor(Material::kFlashColor), (Color{1, 0, 0, 1}));
  EXPECT_EQ(original.GetMainColor(), Color::White());
  EXPECT_FALSE(original.HasProperty("_Extra"));
  EXPECT_EQ(original.MainTexture(), &texture);
}

// Missing properties read as clear, zero or null instead of failing, and a flash that was never
// set reads as clear.
TEST(MaterialTest, PropertiesShadersAndTheDefault) {
  Material m;
  EXPECT_EQ(m.Shader(), Material::kDefaultShader);
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_FALSE(m.HasProperty(Material::kFlashColor));
  EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  EXPECT_EQ(m.Flash(), Color::Clear());

  m.SetColor(Material::kFlashColor, {1, 0.5f, 0, 0.5f});
  // Each colour channel is multiplied by the alpha of 0.5, so green goes from 0.5 to 0.25 while
  // the alpha itself stays.
  EXPECT_EQ(m.Flash(), (Color{0.5f, 0.25f, 0, 0.5f})) << "flash rgb scales with its alpha";

  Material other("Custom/Other");
  EXPECT_FALSE(m.SameShader(other));
  other.SetShader(std::string(Material::kDefaultShader));
  EXPECT_TRUE(m.SameShader(other));

  EXPECT_EQ(Material::Default(), Material::Default());
  EXPECT_EQ(Material::Default()->Name(), "Sprites-Default");
  EXPECT_EQ(Material::Default()->Tint(), Color::White());
}

TEST(MaterialTest, TextureHandlesReadNullOnceTheTextureIsGone) {
  Material m;
  {
    // The inner scope destroys the texture while the material still refers to it.
    Texture2D texture(1, 1);
    m.SetMainTexture(&texture);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
  }
  EXPECT_EQ(m.MainTexture(), nullptr);
}

using RendererMaterialTest = testing::WorldTest;

TEST_F(RendererMaterialTest, InstancesBelongToOneRenderer) {
  Material shared;
  shared.SetName("Shared");
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(a->SharedMaterial(), Material::Default());
  a->SetSharedMaterial(&shared);
  b->SetSharedMaterial(&shared);

  // The first call copies the shared material and puts the copy in its place on this renderer;
  // later calls return that same copy.
  Material* instance = a->GetMaterial();
  EXPECT_NE(instance, &shared);
  EXPECT_EQ(instance->Name(), "Shared (Instance)");
  EXPECT_EQ(a->GetMaterial(), instance) << "made once";
  EXPECT_EQ(a->SharedMaterial(), instance) << "drawn with the instance";
  instance->SetMainColor({1, 0, 0, 1});
  EXPECT_EQ(shared.GetMainColor(), Color::White());
  EXPECT_EQ(b->SharedMaterial(), &shared);

  // A copy of the object gets its own copy of the instance.
  SpriteRenderer* copy = Instantiate(a);
  ASSERT_NE(copy, nullptr);
  // Were the instance shared, the write to the copy below would recolour the first renderer too.
  ASSERT_NE(copy->GetMaterial(), instance);
  EXPECT_EQ(copy->GetMaterial()->GetMainColor(), (Color{1, 0, 0, 1}));
  copy->GetMaterial()->SetMainColor({0, 0, 1, 1});
  EXPECT_EQ(instance->GetMainColor(), (Color{1, 0, 0, 1}));

  a->SetSharedMaterial(&shared);
  EXPECT_EQ(a->SharedMaterial(), &shared) << "assigning drops the instance";
}

TEST(MaterialTest, AShaderKindWorksItsOwnPropertiesIntoTintAndFlash) {
  // The function gets the tint already filled from the material's main colour and changes both
  // colours in place. Registration outlasts this test, so the name is one that other tests are
  // unlikely to use.
  ShaderKinds::Register("Tapline/Test/Glow", [](const Material& m, Color& tint, Color& flash) {
    const float glow = m.GetFloat("_Glow");
    tint.g *= 1 - glow;
    flash = {glow, glow, glow, glow};
  });
  Material glowing("Tapline/Test/Glow");
  glowing.SetMainColor({1, 1, 1, 0.5f});
  glowing.SetFloat("_Glow", 0.25f);
  // Green becomes 1 * (1 - 0.25) = 0.75, and the alpha of 0.5 passes through untouched.
  EXPECT_EQ(glowing.Tint(), (Color{1, 0.75f, 1, 0.5f})) << "from the material's own tint";
  EXPECT_EQ(glowing.Flash(), (Color{0.25f, 0.25f, 0.25f, 0.25f}));

  Material plain("Tapline/Test/Unknown");
  // No function reads this value here, so the tint stays white and the flash comes from the flash
  // colour alone.
  plain.SetFloat("_Glow", 0.25f);
  plain.SetColor(Material::kFlashColor, {1, 0, 0, 0.5f});
  EXPECT_EQ(plain.Tint(), Color::White()) << "a kind without an entry draws its colours alone";
  EXPECT_EQ(plain.Flash(), (Color{0.5f, 0, 0, 0.5f}));
}

}  // namespace
}  // namespace engine

/*
 * Checks the steps that turn sprites into an ordered list of drawable items: a quad's corners
 * become a rectangle with rotation and flips, items sort by layer and order, layer names map to
 * positions, and masks split an area into rectangles. The cases build their input by hand and need
 * no device. The sorting layers are state shared by the whole process, so their test resets them
 * before and after.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"

namespace engine {
namespace {

// Mirrored and half-turned quads keep rotation 0 and are told apart by flips alone. The quarter
// turn keeps its unturned 30 by 10 size about the quad's centre: corners (0, 30) and (-10, 0) have
// the midpoint (-5, 15), so the rectangle starts at (-20, 10).
TEST(DrawItemTest, QuadsBecomeRectRotationAndFlips) {
  struct Case {
    const char* name;
    Vector2 ll, lr, ul;
    Rect dest;
    float rotation;
    bool flipX, flipY;
  } cases[] = {
      {"plain", {10, 20}, {40, 20}, {10, 30}, {10, 20, 30, 10}, 0, false, false},
      {"mirrored in x", {40, 20}, {10, 20}, {40, 30}, {10, 20, 30, 10}, 0, true, false},
      {"mirrored in y", {10, 30}, {40, 30}, {10, 20}, {10, 20, 30, 10}, 0, false, true},
      {"half turn", {40, 30}, {10, 30}, {40, 20}, {10, 20, 30, 10}, 0, true, true},
      {"quarter turn", {0, 0}, {0, 30}, {-10, 0}, {-20, 10, 30, 10}, 90, false, false},
  };
  for (const Case& c : cases) {
    DrawItem item;
    item.SetQuad(c.ll, c.lr, c.ul);
    EXPECT_NEAR(item.dest.x, c.dest.x, 1e-4f) << c.name;
    EXPECT_NEAR(item.dest.y, c.dest.y, 1e-4f) << c.name;
    EXPECT_NEAR(item.dest.width, c.dest.width, 1e-4f) << c.name;
    EXPECT_NEAR(item.dest.height, c.dest.height, 1e-4f) << c.name;
    EXPECT_FLOAT_EQ(item.rotation, c.rotation) << c.name;
    EXPECT_EQ(item.flipX, c.flipX) << c.name;
    EXPECT_EQ(item.flipY, c.flipY) << c.name;
  }
  DrawItem turned;
  turned.SetQuad({0, 0}, {0, 30}, {-10, 0});
  EXPECT_NEAR(turned.Extent().width, 10, 1e-4f) << "a rotated item's extent turns with it";
  EXPECT_NEAR(turned.Extent().height, 30, 1e-4f);
}

TEST(DrawListTest, SortsByLayerThenOrderAndKeepsAdditionOrder) {
  DrawList list;
  auto add = [&](int layer, int order, float tag) {
    DrawItem item;
    item.key = {layer, order};
    // The x position only serves as a tag that shows where each item ended up.
    item.dest.x = tag;
    list.Add(item);
  };
  add(1, 0, 0);
  add(0, 5, 1);
  add(0, 5, 2);
  add(0, -3, 3);
  add(1, -9, 4);
  add(0, 5, 5);
  list.Sort();
  std::vector<float> tags;
  for (const DrawItem& item : list.Items()) tags.push_back(item.dest.x);
  // Tags 1, 2 and 5 share layer 0 and order 5, so only a stable sort keeps them in this sequence.
  EXPECT_EQ(tags, (std::vector<float>{3, 1, 2, 5, 4, 0}));
}

TEST(SortingLayersTest, OrderByNameWithDefaultFirstUnlessPlaced) {
  SortingLayers::Reset();
  EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
  // The repeated name and the last entry are dropped, and Default stays where it was placed.
  SortingLayers::Define({"Back", "Default", "Front", "Back", ""});
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Back", "Default", "Front"}));
  EXPECT_EQ(SortingLayers::Order("Front"), 2);
  EXPECT_EQ(SortingLayers::Order("Unknown"), 1) << "unknown names sort as Default";
  // A new definition replaces the old names, and Default goes first because this list omits it.
  SortingLayers::Define({"UI", "Notes"});
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "UI", "Notes"}));
  EXPECT_TRUE(SortingLayers::Exists("Notes"));
  EXPECT_FALSE(SortingLayers::Exists("Back"));
  SortingLayers::Reset();
}

float Area(const std::vector<Rect>& rects) {
  float sum = 0;
  for (const Rect& r : rects) sum += r.width * r.height;
  return sum;
}

TEST(MaskClipRectsTest, InsideAndOutsideCoverTheAreaExactlyOnce) {
  const Rect area(0, 0, 100, 100);
  struct Case {
    const char* name;
    std::vector<Rect> masks;
    // Overlaps count once: 400 + 400 - 100 = 700. The fourth mask is cut to 20 by 10 inside the
    // area.
    float insideArea;
  } cases[] = {
      {"none", {}, 0},
      {"one", {{10, 10, 20, 30}}, 600},
      {"overlapping", {{10, 10, 20, 20}, {20, 20, 20, 20}}, 700},
      {"partly outside the area", {{-10, 90, 30, 30}}, 200},
      {"covering all", {{-1, -1, 200, 200}}, 10000},
  };
  for (const Case& c : cases) {
    const auto inside = MaskClipRects(c.masks, area, true);
    const auto outside = MaskClipRects(c.masks, area, false);
    EXPECT_FLOAT_EQ(Area(inside), c.insideArea) << c.name;
    EXPECT_FLOAT_EQ(Area(outside), 10000 - c.insideArea) << c.name;
    // Matching sums alone could hide a gap balanced by a double cover, so the cells are also
    // compared pairwise.
    for (const auto* set : {&inside, &outside})
      for (size_t i = 0; i < set->size(); ++i)
        for (size_t j = i + 1; j < set->size(); ++j)
          EXPECT_FALSE((*set)[i].Overlaps((*set)[j])) << c.name << ": cells overlap";
  }
  EXPECT_EQ(MaskClipRects({}, area, false), std::vector<Rect>{area});
}

}  // namespace
}  // namespace engine

/*
 * Reads a health bar collection from a document that holds only its type, then changes it through
 * the ICustomObjectCollection interface and checks the result on both the interface and the
 * concrete object.
 */
#include "game/cosmetics/custom_object_collections.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/data/data_assets.h"

namespace tapline {
namespace {

std::shared_ptr<CustomObjectResource> Bar(std::string id) {
  auto item = std::make_shared<CustomObjectResource>();
  item->id = std::move(id);
  return item;
}

// What a document leaves out reads as empty, never absent; the name is the id whatever the items; and a
// list handed in is the very list held, the old one let go.
TEST(CustomObjectCollectionTest, ABareDocumentReadsEmptyAndAListHandedInIsTheOneHeld) {
  // The type has to be registered before the document is read, since "$type" is looked up by name.
  engine::DataAssets::RegisterType<HealthBarCollection>();
  auto read = engine::DataAssets::FromJson({{"$type", "HealthBarCollection"}});
  ASSERT_TRUE(read) << read.ErrorMessage();
  auto* bars = dynamic_cast<HealthBarCollection*>(read.Value().get());
  ASSERT_NE(bars, nullptr);
  bars->SetName("HealthBarResourceCollection");
  ICustomObjectCollection<CustomObjectResource>& list = *bars;
  EXPECT_TRUE(list.Collection().empty());
  EXPECT_EQ(list.CloudAssetUrl(), "");
  ASSERT_TRUE(list.CloudAssetItems());
  EXPECT_TRUE(list.CloudAssetItems()->empty());
  EXPECT_EQ(list.Id(), "HealthBarResourceCollection");

  auto old = Bar("cinder-bar");
  const std::weak_ptr<CustomObjectResource> oldHeld = old;
  // The pointer is moved in, so the list is left as the only owner, and the weak pointer expires
  // as soon as the list lets go.
  list.SetCollection({std::move(old)});
  const auto fresh = Bar("dusk-bar");
  list.SetCollection({fresh});
  EXPECT_TRUE(oldHeld.expired()) << "the old list is no longer held";
  ASSERT_EQ(list.Collection().size(), 1u);
  // Shared pointers compare by address, so an equal copy would fail.
  EXPECT_EQ(list.Collection().front(), fresh) << "the item handed in, not a copy";
  // The item is added through the interface and counted on the concrete object, which shows that
  // Collection() hands out a reference.
  list.Collection().push_back(Bar("ember-bar"));
  EXPECT_EQ(bars->collection.size(), 2u) << "the list handed out is the one held";
  EXPECT_EQ(list.Id(), "HealthBarResourceCollection") << "the id does not follow the items";

  list.SetCloudAssetItems(std::nullopt);
  ASSERT_TRUE(list.CloudAssetItems()) << "an absent list is stored as an empty one";
  EXPECT_TRUE(list.CloudAssetItems()->empty());
}

}  // namespace
}  // namespace tapline

// The notification layer: a batch replaces the last non-empty one, every item shows its achievement and
// shrinks away after six seconds, and the second icon is read only where there is one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/achievements/achievement_notification_controller.h"
#include "tests/game/achievements/stub_achievement.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

using Batch = std::vector<std::shared_ptr<IAchievement>>;
using Ids = std::vector<std::string>;

class NotificationTest : public engine::testing::WorldTest {
 protected:
  // Builds the item template by hand, with its text and image parts as children, so that each item
  // made from it carries its own set.
  NotificationTest() {
    engine::GameObject* layer = engine::GameObject::Create("Layer");
    layer_ = layer->AddComponent<AchievementNotificationController>();
    container_ = Child("Container", layer);
    layer_->collectedAchievementContainer = container_->GetTransform();
    engine::GameObject* item = engine::GameObject::Create("ItemTemplate");
    auto* controller = item->AddComponent<AchievementNotificationItemController>();
    const auto part = [item](const char* name) { return Child(name, item); };
    controller->txtTitle = part("Title")->AddComponent<engine::UiText>();
    controller->txtContent = part("Content")->AddComponent<engine::UiText>();
    controller->icon = part("Icon")->AddComponent<engine::UiImage>();
    controller->secondaryIcon = part("Second")->AddComponent<engine::UiImage>();
    // Gives the template a picture of its own, so a test can tell an icon that was left alone from
    // one that was set.
    controller->secondaryIcon->SetSprite(templatePicture_.get());
    layer_->collectedAchievementPrefab = item;
  }
  static engine::GameObject* Child(const char* name, engine::GameObject* parent) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
  }
  std::shared_ptr<StubAchievement> Stub(const std::string& id) {
    return std::make_shared<StubAchievement>(id);
  }
  // Passing true keeps items in the list while the layer is hidden, which the tests that call Hide
  // rely on.
  std::vector<AchievementNotificationItemController*> Items() const {
    return container_->GetComponentsInChildren<AchievementNotificationItemController>(true);
  }
  Ids Titles() const {
    Ids titles;
    for (auto* item : Items()) titles.push_back(item->txtTitle->Text());
    return titles;
  }
  // Steps `seconds` of game time.
  void StepFor(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  AchievementNotificationController* layer_ = nullptr;
  engine::GameObject* container_ = nullptr;
  engine::Texture2D texture_{2, 2};
  // Declared after texture_ because the sprite is built from it: members are initialised in this
  // order and destroyed in reverse, so the texture outlives the sprite.
  std::unique_ptr<engine::Sprite> templatePicture_ = engine::Sprite::Create(&texture_);
};

TEST_F(NotificationTest, AnEmptyBatchChangesNothingOnAShownOrAHiddenLayer) {
  layer_->Show({Stub("kept")});
  Step();
  // The order matters: the first pass checks the visible layer, the second hides it and checks
  // that an empty batch neither removes the old item nor brings the layer back.
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    if (hidden) layer_->Hide();
    layer_->Show({});
    Step();
    EXPECT_EQ(Titles(), Ids{"kept title"});
    EXPECT_EQ(layer_->GetGameObject()->ActiveSelf(), !hidden);
  }
}

TEST_F(NotificationTest, ABatchShowsItsItemsInOrderAndTheyShrinkTogetherFromSixSeconds) {
  auto first = Stub("first");
  first->content = "Play it ~twice~";
  layer_->Show({first, Stub("second"), Stub("third")});
  ASSERT_EQ(Titles(), (Ids{"first title", "second title", "third title"}));
  EXPECT_EQ(Items()[0]->txtContent->Text(), "Play it ~twice~");
  // Times count from the batch and not from the moment before. Shrinking takes half a second from
  // 6 s, so 6.25 is half-way: 0.75 of the way from 1 to 0 leaves a scale of 0.25.
  struct Moment {
    double at;
    float scale;
  };
  // The default ease, OutQuad, is 0.75 of the way half-way through.
  const Moment moments[] = {{0, 1}, {6.0, 1}, {6.25, 0.25f}, {6.5, 0}, {9, 0}};
  double now = 0;
  for (const Moment& moment : moments) {
    // Steps just the difference, such as 0.25 s between 6.0 and 6.25. The first moment steps no
    // frame at all, so it checks the items as Show left them.
    StepFor(moment.at - now);
    now = moment.at;
    for (auto* item : Items())
      EXPECT_NEAR(item->GetTransform()->LocalScale().x, moment.scale, 0.02f) << moment.at;
  }
  // Items stay in the container at scale 0 until a later non-empty batch replaces them, so
  // counting them does not tell what is visible.
  EXPECT_EQ(Items().size(), 3u) << "shrunk, never destroyed";
  EXPECT_TRUE(layer_->GetGameObject()->ActiveSelf());
}

TEST_F(NotificationTest, ASecondBatchReplacesTheFirstAtTheEndOfTheFrameWithAFreshDisplay) {
  layer_->Show({Stub("old")});
  StepFor(3);
  layer_->Show({Stub("new")});
  // Destruction waits for the end of the frame, so code that reads the container straight after
  // Show still finds the old items ahead of the new.
  EXPECT_EQ(Titles(), (Ids{"old title", "new title"})) << "both within the frame";
  Step();
  EXPECT_EQ(Titles(), Ids{"new title"});
  // By now 8.5 s have passed since the first batch, when its items would have shrunk to 0, but
  // only about 5.5 s since the second. A full scale proves the new item runs on its own clock.
  StepFor(5.5);
  EXPECT_NEAR(Items()[0]->GetTransform()->LocalScale().x, 1, 0.001f) << "six seconds from its own batch";
}

TEST_F(NotificationTest, ABatchAfterHideStillReplacesTheOldItemsAndShowsTheLayer) {
  layer_->Show({Stub("old")});
  Step();
  // Hiding leaves the old item in the container, so the next batch has to find and remove it even
  // though it is inactive.
  layer_->Hide();
  layer_->Show({Stub("new")});
  Step();
  EXPECT_EQ(Titles(), Ids{"new title"});
  EXPECT_TRUE(layer_->GetGameObject()->ActiveSelf());
}

TEST_F(NotificationTest, TheSecondIconIsReadOnlyWithAnAvatarFilter) {
  const std::unique_ptr<engine::Sprite> songPicture = engine::Sprite::Create(&texture_);
  auto plain = Stub("plain");
  auto avatar = Stub("avatar");
  avatar->avatar = true;
  avatar->secondary = songPicture.get();
  auto broken = Stub("broken");
  // Claims an avatar filter but is given no second picture, so reading the picture fails.
  broken->avatar = true;
  // Created before Show, because the failed read is logged while the items are being filled.
  const engine::LogCapture log;
  layer_->Show({plain, avatar, broken});
  const auto items = Items();
  ASSERT_EQ(items.size(), 3u);
  // Counts the reads themselves: a hidden icon alone would not show that the picture was never
  // asked for.
  EXPECT_EQ(plain->secondaryReads, 0);
  EXPECT_FALSE(items[0]->secondaryIcon->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(items[1]->secondaryIcon->GetGameObject()->ActiveSelf());
  EXPECT_EQ(items[1]->secondaryIcon->GetSprite(), songPicture.get());
  EXPECT_EQ(items[2]->secondaryIcon->GetSprite(), templatePicture_.get())
      << "a failing read keeps the template's";
  EXPECT_TRUE(log.Contains("doesn't have any avatar achievement filter"));
}

TEST_F(NotificationTest, ATemplateWithoutItsItemControllerIsALoggedErrorAndMakesNoItem) {
  // This template is a plain object without the component that Show needs to fill an item, so the
  // achievement is dropped with a log entry and the container stays empty.
  layer_->collectedAchievementPrefab = engine::GameObject::Create("Bare");
  const engine::LogCapture log;
  layer_->Show({Stub("lost")});
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(log.Contains("no AchievementNotificationItemController"));
}

}  // namespace
}  // namespace tapline::testing

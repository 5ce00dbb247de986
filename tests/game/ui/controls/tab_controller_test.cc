/*
 * Checks tab headers that switch their page, off marker, label colour and events together, and a
 * strip that keeps one header on. A header finds its nearest strip at start-up, and the strip
 * collects the headers below it when it is initialised; these two links are separate and can
 * disagree. Switching an off header on first sends the whole strip off and then applies the header
 * itself. The recorded event order shows which headers were reached.
 */
#include "game/ui/controls/tab_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Headers made here write to one shared event list, so the order across several headers and strips
// can be compared.
class TabsTest : public engine::testing::WorldTest {
 protected:
  // A header with a page, an off marker and a label, logging its events as "<name>+" and "<name>-".
  TabHeader* Header(const std::string& name, engine::Transform* parent) {
    auto* go = engine::CreateUiObject(name, parent);
    auto* header = go->AddComponent<TabHeader>();
    header->listObjActive.emplace_back(engine::CreateUiObject(name + "Page", go->GetTransform()));
    header->objInActive = engine::CreateUiObject(name + "Off", go->GetTransform());
    header->text = engine::CreateUiObject(name + "Label", go->GetTransform())->AddComponent<engine::UiText>();
    header->onActive.AddListener([this, name] { events_.push_back(name + "+"); });
    header->onInActive.AddListener([this, name] { events_.push_back(name + "-"); });
    return header;
  }
  // An applied header shows exactly one of page and off marker; both are visible until its first
  // switch.
  static bool PageShown(TabHeader* h) { return h->listObjActive[0]->ActiveSelf(); }
  static bool OffShown(TabHeader* h) { return h->objInActive->ActiveSelf(); }

  std::vector<std::string> events_;
};

TEST_F(TabsTest, SwitchingAnOffTabOnSwitchesTheWholeStripOffFirst) {
  auto* strip = engine::CreateUiObject("strip")->AddComponent<TabController>();
  TabHeader* a = Header("a", strip->GetTransform());
  TabHeader* b = Header("b", strip->GetTransform());
  TabHeader* c = Header("c", strip->GetTransform());
  Step();
  ASSERT_EQ(strip->TabHeaders().size(), 3u);
  // Gives the strip an active header to switch off; its own events are then cleared away.
  a->setActive(true);
  events_.clear();

  c->setActive(true);
  // The header being switched on is itself sent off with the rest before it comes on, so its off
  // listeners run too.
  EXPECT_EQ(events_, (std::vector<std::string>{"a-", "b-", "c-", "c+"}));
  EXPECT_TRUE(c->active && !a->active && !b->active);
  EXPECT_TRUE(PageShown(c) && !OffShown(c));
  EXPECT_TRUE(!PageShown(a) && OffShown(a));
  EXPECT_EQ(c->text->GetColor(), GameConfig::mainColor);
  EXPECT_EQ(c->text->GetColor(), engine::Color(160 / 255.0f, 221 / 255.0f, 1, 1)) << "light blue by default";
  EXPECT_EQ(a->text->GetColor(), engine::Color::White());

  events_.clear();
  c->setActive(true);
  EXPECT_EQ(events_, (std::vector<std::string>{"c+"})) << "already on: only itself again";

  events_.clear();
  // Switching off concerns this header alone; no other takes its place, so a strip may have none
  // on.
  c->setActive(false);
  EXPECT_EQ(events_, (std::vector<std::string>{"c-"}));
  EXPECT_FALSE(a->active || b->active || c->active);
}

TEST_F(TabsTest, NothingIsAppliedBeforeTheFirstSwitchAndTheLabelLosesItsOwnColour) {
  auto* strip = engine::CreateUiObject("strip")->AddComponent<TabController>();
  TabHeader* a = Header("a", strip->GetTransform());
  // Set directly on the field, which changes the flag but applies no visuals and raises no events.
  a->active = true;
  a->text->SetColor({1, 0, 0, 0.5f});
  Step();
  EXPECT_TRUE(PageShown(a) && OffShown(a)) << "laid out as authored";
  // As the flag is already on, the strip is not switched off first, and no "a-" comes before "a+".
  a->setActive(true);
  EXPECT_EQ(events_, (std::vector<std::string>{"a+"})) << "the authored `active` counts as on";
  EXPECT_EQ(a->text->GetColor().a, 1) << "alpha replaced too";
}

TEST_F(TabsTest, HeadersJoinTheirStripOnlyThroughStartAndInit) {
  auto* strip = engine::CreateUiObject("strip")->AddComponent<TabController>();
  TabHeader* a = Header("a", strip->GetTransform());
  Step();
  a->setActive(true);

  TabHeader* late = Header("late", strip->GetTransform());
  // Without a strip the header switches only itself, so two headers are on at this point.
  late->setActive(true);  // not started: no strip yet
  EXPECT_TRUE(a->active);
  Step();
  EXPECT_EQ(late->Controller(), strip);
  // A header that is already on does not reach its strip, so it has to go off before switching on
  // has any effect on the others.
  late->setActive(false);
  late->setActive(true);
  EXPECT_FALSE(a->active) << "a started header switches its strip off";
  // The late header knows the strip, but the strip's list was built before it existed and so
  // misses it.
  a->setActive(true);
  EXPECT_TRUE(late->active) << "the strip's list is the one of its last Init";
  // Rebuilds the list with the late header in it; the same off and on below now reaches it.
  strip->Init();
  a->setActive(false);
  a->setActive(true);
  EXPECT_FALSE(late->active);
}

TEST_F(TabsTest, AnInnerStripsHeadersBelongToTheOuterListButSwitchThroughTheirNearestStrip) {
  auto* outer = engine::CreateUiObject("outer")->AddComponent<TabController>();
  TabHeader* o1 = Header("o1", outer->GetTransform());
  auto* inner = engine::CreateUiObject("inner", outer->GetTransform())->AddComponent<TabController>();
  TabHeader* i1 = Header("i1", inner->GetTransform());
  TabHeader* i2 = Header("i2", inner->GetTransform());
  Step();
  // The outer strip collects at any depth: its own header and the two of the inner strip.
  EXPECT_EQ(outer->TabHeaders().size(), 3u);
  EXPECT_EQ(i1->Controller(), inner);

  o1->setActive(true);
  i1->setActive(true);
  EXPECT_TRUE(o1->active) << "i1 switches off only its own strip";
  events_.clear();
  o1->setActive(false);
  o1->setActive(true);
  EXPECT_FALSE(i1->active) << "the outer strip reaches the inner headers";
  // The first "o1-" comes from the explicit switch-off, the next three from the outer strip
  // clearing its list, and the last event from the header itself.
  EXPECT_EQ(events_, (std::vector<std::string>{"o1-", "o1-", "i1-", "i2-", "o1+"}));
  (void)i2;
}

TEST_F(TabsTest, AHeaderWithoutAStripLeavesTheOthersAlone) {
  // No parent means no strip above, so the two headers cannot affect each other.
  TabHeader* lone = Header("lone", nullptr);
  TabHeader* other = Header("other", nullptr);
  Step();
  other->setActive(true);
  lone->setActive(true);
  EXPECT_TRUE(other->active);
  EXPECT_EQ(lone->Controller(), nullptr);
}

}  // namespace
}  // namespace tapline

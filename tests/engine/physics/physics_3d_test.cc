#include "engine/physics/physics_3d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "tests/support/world_fixture.h"

namespace engine {
namespace {

// Writes the 3D contacts that reach its object as "<what> <other object>", and 2D ones as "2D".
class ContactProbe3D : public Component, public ITriggerHandler {
 public:
  std::vector<std::string> seen;

  void OnTriggerEnter(Collider* other) override { seen.push_back("enter " + other->ObjectName()); }
  void OnTriggerExit(Collider* other) override { seen.push_back("exit " + other->ObjectName()); }
  void OnTriggerEnter2D(Collider2D* /*other*/) override { seen.push_back("2D"); }
};

using Seen = std::vector<std::string>;

class Physics3DTest : public testing::WorldTest {
 protected:
  static BoxCollider* Box(const char* name, Vector3 position, Vector3 size = Vector3::One()) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    BoxCollider* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  static ContactProbe3D* ProbeOn(Component* collider) {
    return collider->GetGameObject()->AddComponent<ContactProbe3D>();
  }
  void FixedStep(int steps = 1) { Step(steps, 0.02); }
};

// The world box follows the centre, position and lossy scale; touching faces overlap, a gap in any axis
// (depth too) does not.
TEST_F(Physics3DTest, BoxesOverlapByTheirWorldBoxesInAllThreeAxes) {
  BoxCollider* box = Box("Box", {1, 2, 3}, {2, 4, 6});
  box->SetCenter({1, 0, 0});
  box->GetTransform()->SetLocalScale({2, -1, 1});
  const ColliderShape3D shape = box->WorldShape();
  EXPECT_EQ(shape.center, (Vector3{3, 2, 3}));
  EXPECT_EQ(shape.extents, (Vector3{2, 2, 3}));

  const ColliderShape3D unit{{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
  const struct {
    Vector3 at;
    bool overlaps;
  } cases[] = {{{0.5f, 0.5f, 0.5f}, true}, {{1, 0, 0}, true},  {{1.01f, 0, 0}, false},
               {{0, 0, 1.01f}, false},     {{0, -1, 0}, true}, {{0, -1.01f, 0}, false}};
  for (const auto& c : cases) {
    const ColliderShape3D other{c.at, {0.5f, 0.5f, 0.5f}};
    EXPECT_EQ(unit.Overlaps(other), c.overlaps) << c.at.x << " " << c.at.y << " " << c.at.z;
    EXPECT_EQ(other.Overlaps(unit), c.overlaps);
  }
}

// Contacts where one side is a trigger begin and end in the fixed step, once each; solid pairs and 2D
// colliders never meet 3D ones; a collider that leaves ends its contacts at once.
TEST_F(Physics3DTest, TriggerContactsBeginAndEndInTheFixedStep) {
  BoxCollider* player = Box("Player", {0, 0, 0});
  player->SetIsTrigger(true);
  BoxCollider* coin = Box("Coin", {5, 0, 0});
  ContactProbe3D* playerProbe = ProbeOn(player);
  ContactProbe3D* coinProbe = ProbeOn(coin);
  GameObject* flat = GameObject::Create("Flat");
  flat->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  FixedStep();
  EXPECT_TRUE(playerProbe->seen.empty()) << "a 2D collider on the same spot is not a 3D contact";

  coin->GetTransform()->SetPosition({0.5f, 0, 2});
  FixedStep();
  EXPECT_TRUE(playerProbe->seen.empty()) << "apart in depth";
  coin->GetTransform()->SetPosition({0.5f, 0, 0.5f});
  FixedStep(3);
  EXPECT_EQ(playerProbe->seen, (Seen{"enter Coin"}));
  EXPECT_EQ(coinProbe->seen, (Seen{"enter Player"}));

  coin->GetTransform()->SetPosition({3, 0, 0});
  FixedStep();
  EXPECT_EQ(playerProbe->seen, (Seen{"enter Coin", "exit Coin"}));
  EXPECT_EQ(coinProbe->seen, (Seen{"enter Player", "exit Player"}));

  BoxCollider* wall = Box("Wall", {3, 0, 0});
  ContactProbe3D* wallProbe = ProbeOn(wall);
  FixedStep(2);
  EXPECT_TRUE(wallProbe->seen.empty()) << "two solid colliders never report";

  coin->GetTransform()->SetPosition({0, 0, 0});
  FixedStep();
  playerProbe->seen.clear();
  coin->SetEnabled(false);
  EXPECT_EQ(playerProbe->seen, (Seen{"exit Coin"}));
  coin->SetEnabled(true);
  FixedStep();
  playerProbe->seen.clear();
  Destroy(coin->GetGameObject());
  FixedStep();
  EXPECT_EQ(playerProbe->seen, (Seen{"exit Coin"}));
}

}  // namespace
}  // namespace engine

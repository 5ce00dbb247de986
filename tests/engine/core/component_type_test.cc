#include "engine/core/component_type.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/component.h"

namespace engine {
namespace {

// How often each test type's Describe ran in this process.
std::atomic<int> gaugeDescribes{0};
std::atomic<int> dialDescribes{0};

class LazyGauge : public Component {
 public:
  int level = 0;
  float scale = 1;
  void Reset() { level = 0; }
  static void Describe(TypeBuilder<LazyGauge>& t) {
    ++gaugeDescribes;
    t.Field("level", &LazyGauge::level)
        .Field("scale", &LazyGauge::scale)
        .Operation("Reset", &LazyGauge::Reset);
  }
};

// No Describe of its own: it takes its base's, also on first look.
class LazyGaugeCopy : public LazyGauge {};

class LazyDial : public Component {
 public:
  int notch = 0;
  static void Describe(TypeBuilder<LazyDial>& t) {
    ++dialDescribes;
    // Slow enough that the threads below meet inside it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    t.Field("notch", &LazyDial::notch);
  }
};

TEST(ComponentTypeTest, RegisteringATypeLeavesItsDescriptionToTheFirstLookAtIt) {
  using Look = std::function<bool(const ComponentType&)>;
  const std::vector<std::pair<const char*, Look>> looks = {
      {"Fields", [](const ComponentType& t) { return t.Fields().size() == 2; }},
      {"Operations", [](const ComponentType& t) { return t.Operations().size() == 1; }},
      {"FindField", [](const ComponentType& t) { return t.FindField("scale") != nullptr; }},
      {"FindOperation",
       [](const ComponentType& t) { return t.FindOperation("Reset", ArgumentKind::None) != nullptr; }},
      {"HasOperation", [](const ComponentType& t) { return t.HasOperation("Reset"); }},
  };
  // The first look describes the type; the later ones find it as it is.
  const ComponentType& gauge = ComponentType::Of<LazyGauge>();
  EXPECT_EQ(ComponentType::Find("LazyGauge"), &gauge) << "known by name before it is described";
  EXPECT_TRUE(gauge.create && gauge.clone);
  EXPECT_FALSE(gauge.Described());
  EXPECT_EQ(gaugeDescribes, 0);
  for (const auto& [name, look] : looks) {
    EXPECT_TRUE(look(gauge)) << name;
    EXPECT_TRUE(gauge.Described()) << name;
    EXPECT_EQ(gaugeDescribes, 1) << name << ": described once however often it is looked at";
  }

  // A type inheriting its base's description is described on its own first look, with the base's fields.
  const ComponentType& copy = ComponentType::Of<LazyGaugeCopy>();
  EXPECT_FALSE(copy.Described());
  ASSERT_NE(copy.FindField("level"), nullptr);
  EXPECT_EQ(copy.Fields().size(), 2u);
  EXPECT_EQ(gaugeDescribes, 2);

  // What the lazy description gives works on a live component as an eager one did.
  LazyGaugeCopy live;
  live.level = 7;
  *static_cast<int*>(copy.FindField("level")->address(live)) += 1;
  copy.FindOperation("Reset", ArgumentKind::None)->invoke(live, Argument());
  EXPECT_EQ(live.level, 0);
  EXPECT_EQ(ComponentType::OfInstance(live), &copy);
}

TEST(ComponentTypeTest, ThreadsLookingFirstTogetherGetOneDescription) {
  const ComponentType& dial = ComponentType::Of<LazyDial>();
  ASSERT_FALSE(dial.Described());
  constexpr int kThreads = 8;
  std::vector<const std::vector<FieldInfo>*> seen(kThreads);
  std::vector<size_t> sizes(kThreads);
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      ++ready;
      while (ready < kThreads) std::this_thread::yield();
      // A thread that returns before the describing one has finished would see no fields.
      seen[i] = &dial.Fields();
      sizes[i] = seen[i]->size();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(dialDescribes, 1);
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(seen[i], &dial.Fields()) << "thread " << i;
    EXPECT_EQ(sizes[i], 1u) << "thread " << i;
  }
}

}  // namespace
}  // namespace engine

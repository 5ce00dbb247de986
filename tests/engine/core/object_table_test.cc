// Objects are built off the frame too (a catalogue parsed on a worker makes its song entries), while the
// frame builds its own and resolves handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/object.h"

namespace engine {
namespace {

TEST(ObjectTableTest, ObjectsBuiltAndDroppedOnWorkersKeepEveryHandleAndIdentityTrue) {
  constexpr int kWorkers = 4;
  constexpr int kObjects = 20000;
  const size_t before = ObjectTable::LiveCount();
  Object kept;
  const Ref<Object> keptHandle(&kept);

  std::atomic<int> wrong{0};
  std::atomic<int> running{kWorkers};
  std::vector<std::vector<int>> ids(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&, w] {
      std::vector<std::unique_ptr<Object>> held;
      std::vector<Ref<Object>> dropped;
      for (int i = 0; i < kObjects; ++i) {
        held.push_back(std::make_unique<Object>());
        ids[w].push_back(held.back()->GetInstanceID());
        if (Ref<Object>(held.back().get()).Get() != held.back().get()) ++wrong;
        if (i % 3 == 0) {  // drop an older one, so freed slots are taken again
          const size_t at = held.size() / 2;
          dropped.emplace_back(held[at].get());
          held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
        }
      }
      for (const auto& object : held)
        if (Ref<Object>(object.get()).Get() != object.get()) ++wrong;
      for (const Ref<Object>& gone : dropped)
        if (gone) ++wrong;  // its slot may hold another object now, under a new generation
      --running;
    });
  // The frame builds and drops its own meanwhile, and its handle stays true.
  while (running > 0) {
    Object own;
    if (Ref<Object>(&own).Get() != &own || keptHandle.Get() != &kept) ++wrong;
  }
  for (std::thread& worker : workers) worker.join();

  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(ObjectTable::LiveCount(), before + 1) << "every slot taken was given back";
  std::vector<int> all;
  for (const std::vector<int>& own : ids) all.insert(all.end(), own.begin(), own.end());
  std::ranges::sort(all);
  EXPECT_EQ(std::ranges::adjacent_find(all), all.end()) << "two objects were given one instance ID";
}

}  // namespace
}  // namespace engine

/*
 * Checks the textual form of generated GUIDs, their uniqueness across threads and the balance of
 * their random bits.
 */
#include "engine/core/guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(GuidTest, TextIsLowerCaseVersionFourWithTheStandardVariant) {
  // The fixed 4 is the version digit. The variant sets the next group's top two bits to 10, which
  // leaves 8, 9, a or b.
  const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  for (int i = 0; i < 200; ++i) {
    const std::string text = Guid::NewText();
    ASSERT_EQ(text.size(), 36u);
    ASSERT_TRUE(std::regex_match(text, shape)) << text;
  }
}

TEST(GuidTest, TextsDoNotRepeatAcrossThreads) {
  // One list per thread needs no lock, and the lists are read only after the joins.
  std::vector<std::string> texts[4];
  std::vector<std::thread> threads;
  for (auto& list : texts) {
    threads.emplace_back([&list] {
      for (int i = 0; i < 5000; ++i) list.push_back(Guid::NewText());
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> unique;
  for (const auto& list : texts) unique.insert(list.begin(), list.end());
  EXPECT_EQ(unique.size(), 20000u);
}

TEST(GuidTest, RandomBitsAreBalanced) {
  // Each of the 122 random bits should be set about half the time.
  constexpr int kSamples = 4000;
  // Counts by hex digit, dashes skipped, and by bit, with bit 0 the lowest.
  int ones[32][4] = {};
  for (int i = 0; i < kSamples; ++i) {
    const std::string text = Guid::NewText();
    int nibble = 0;
    for (char c : text) {
      if (c == '-') continue;
      // Relies on lower-case digits: 'b' gives 11.
      const int value = c <= '9' ? c - '0' : c - 'a' + 10;
      for (int bit = 0; bit < 4; ++bit) ones[nibble][bit] += (value >> bit) & 1;
      ++nibble;
    }
  }
  for (int nibble = 0; nibble < 32; ++nibble) {
    for (int bit = 0; bit < 4; ++bit) {
      if (nibble == 12 || (nibble == 16 && bit >= 2)) continue;  // version and variant bits
      // About 2000 of 4000 samples should have the bit set. The tolerance of 400 is over twelve
      // standard deviations (about 32), so chance failures are negligible.
      EXPECT_NEAR(ones[nibble][bit], kSamples / 2, kSamples / 10) << "nibble " << nibble << " bit " << bit;
    }
  }
}

}  // namespace
}  // namespace engine

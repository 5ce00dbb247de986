/*
 * Checks the random generator on three sides: exact numbers per seed, the ends of its ranges, and
 * evenness over many draws. Edge cases that chance would rarely hit are forced by computing a
 * state whose next raw output is known and setting it before the draw. The statistical tests use
 * fixed seeds, so their results repeat from run to run. The last test covers the shared static
 * generator, which has to replay in the same way after its seed or state is set again.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <numeric>
#include <vector>

namespace engine {
namespace {

// A state whose next output is `output`: inverts the generator's output scrambler on word 1.
RandomState StateGiving(uint32_t output) {
  const auto inverse = [](uint32_t a) {
    uint32_t x = a;  // Newton's iteration for the inverse of an odd number modulo 2^32
    // For odd a, a * a is 1 modulo 8, so x starts out right in its low 3 bits. Each pass doubles
    // that: 6, 12, 24, 48, so 32 bits are covered after four passes and the fifth changes nothing.
    for (int i = 0; i < 5; ++i) x *= 2 - a * x;
    return x;
  };
  // The output is word 1 times 5, rotated left by 7, times 9; the steps are undone here from last
  // to first.
  const uint32_t rotated = output * inverse(9);
  const uint32_t product = (rotated >> 7) | (rotated << 25);
  RandomState state;
  // The fixed nonzero words keep the state from being all zero even when the wanted output is 0.
  state.words = {1, product * inverse(5), 2, 3};
  return state;
}

TEST(RandomSourceTest, SequencesArePinnedPerSeed) {
  // Replays and saved runs depend on these numbers: a change to the generator or to a mapping shows here.
  RandomSource random(42);
  std::vector<uint32_t> raw;
  for (int i = 0; i < 4; ++i) raw.push_back(random.NextUInt32());
  EXPECT_EQ(raw, (std::vector<uint32_t>{1776835114u, 4165204688u, 17111135u, 2317295270u}));
  random.Seed(42);
  std::vector<int> lanes;
  for (int i = 0; i < 8; ++i) lanes.push_back(random.Range(0, 4));
  EXPECT_EQ(lanes, (std::vector<int>{1, 3, 0, 2, 2, 2, 2, 2}));
  random.Seed(7);
  EXPECT_EQ(random.Value(), 0.419350535f);
  EXPECT_EQ(random.Range(-1.0f, 1.0f), -0.276210606f);
}

TEST(RandomSourceTest, SeedsAndStatesReplay) {
  RandomSource a(123);
  RandomSource b(123);
  RandomSource c(124);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextUInt32();
    EXPECT_EQ(x, b.NextUInt32());
    // Adds 1 for each draw that differs; the limit of 95 below leaves room for a few chance
    // matches.
    differences += x != c.NextUInt32();
  }
  EXPECT_GT(differences, 95);

  const RandomState saved = a.State();
  const int first = a.Range(0, 1000000);
  a.SetState(saved);
  EXPECT_EQ(a.Range(0, 1000000), first);

  // An all-zero state would only ever give zeros.
  a.SetState(RandomState{});
  // A single zero is a valid output, so two draws are combined before the check.
  EXPECT_NE(a.NextUInt32() | a.NextUInt32(), 0u);
}

TEST(RandomSourceTest, IntegerRangeExcludesTheTop) {
  RandomSource random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed range gives its first bound instead of failing.
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(5, 6), 5);
  EXPECT_EQ(random.Below(0), 0u);
  bool sawMin = false;
  bool sawMax = false;
  for (int i = 0; i < 10000; ++i) {
    const int value = random.Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    sawMin |= value == -3;
    sawMax |= value == 3;
    // The width here is 2^32 - 1, which overflows an int, so the range has to be computed in
    // unsigned arithmetic.
    const int wide = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
  EXPECT_TRUE(sawMin && sawMax);
}

TEST(RandomSourceTest, IntegerRangeIsUniform) {
  // Chi-square over 10 buckets, 100k draws, fixed seed: 9 degrees of freedom, 27.9 is the 0.1% point.
  RandomSource random(99);
  std::array<int, 10> counts{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(0, 10)];
  double chiSquare = 0;
  // Each bucket expects 10000 draws; one holding 10100 adds 100 * 100 / 10000 = 1 to the sum.
  for (int count : counts) chiSquare += (count - kDraws / 10.0) * (count - kDraws / 10.0) / (kDraws / 10.0);
  EXPECT_LT(chiSquare, 27.9);
  // A bound that is not a power of two must not favour the low values (modulo bias).
  const uint32_t bound = 3u << 30;
  int low = 0;
  // With a plain modulo the top quarter of the 32-bit values would fold onto the lowest 2^30
  // results, and the share below 2^31 would be 3/4 instead of 2/3, well outside the tolerance.
  for (int i = 0; i < 30000; ++i) low += random.Below(bound) < (1u << 31);
  EXPECT_NEAR(low / 30000.0, 2.0 / 3.0, 0.02);
}

TEST(RandomSourceTest, FloatRangeReachesBothEnds) {
  RandomSource random;
  random.SetState(StateGiving(0xFFFFFFFFu));
  EXPECT_EQ(random.Value(), 1.0f);
  // Each draw moves the state on, so it is set again before the next one that needs this output.
  random.SetState(StateGiving(0xFFFFFFFFu));
  EXPECT_EQ(random.Range(0.1f, 0.7f), 0.7f);
  random.SetState(StateGiving(0xFFFFFFFFu));
  // Reversed bounds are accepted for floats: the highest output gives the second argument, here
  // the smaller one.
  EXPECT_EQ(random.Range(0.7f, 0.1f), 0.1f);
  // The low eight bits are all set and the value must still be exactly 0.
  random.SetState(StateGiving(0x000000FFu));
  EXPECT_EQ(random.Value(), 0.0f);
  random.SetState(StateGiving(0x000000FFu));
  EXPECT_EQ(random.Range(-2.5f, 9.0f), -2.5f);
  EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
  for (int i = 0; i < 10000; ++i) {
    // Next to 1e30 a float cannot resolve 3, so the width rounds to 1e30; results must stay inside
    // the bounds all the same.
    const float value = random.Range(-1e30f, 3.0f);
    ASSERT_GE(value, -1e30f);
    ASSERT_LE(value, 3.0f);
    const float unit = random.Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
}

TEST(RandomSourceTest, ShuffleGivesEveryPermutationEvenly) {
  RandomSource random(5);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> items = {1, 2, 3};
    random.Shuffle(items);
    ++seen[items];
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 shuffles over 6 orders expect 1000 each with a standard deviation near 29, so 150 is
  // about five deviations.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);

  std::vector<int> many(100);
  std::iota(many.begin(), many.end(), 0);
  random.Shuffle(many);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  // Sorting gives back 0 to 99, so the shuffle neither lost nor repeated an item.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(sorted[i], i);
  std::vector<int> empty;
  random.Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(RandomTest, SharedGeneratorReplaysAfterInitState) {
  Random::InitState(2024);
  const int a = Random::Range(0, 100);
  const float b = Random::Range(0.0f, 1.0f);
  const float c = Random::Value();
  Random::InitState(2024);
  // The draws must come in the same order as before, since each one consumes the shared state.
  EXPECT_EQ(Random::Range(0, 100), a);
  EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
  EXPECT_EQ(Random::Value(), c);
  const RandomState saved = Random::State();
  std::vector<int> first = {1, 2, 3, 4, 5};
  Random::Shuffle(first);
  Random::SetState(saved);
  std::vector<int> second = {1, 2, 3, 4, 5};
  Random::Shuffle(second);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine

/*
 * Checks that skeleton files parse into data that can be posed, and that bad files are refused
 * with a message naming the place. The fixture parses one arm skeleton for the pose tests, which
 * compare region corners with hand-worked positions at chosen times. The parse test needs no
 * fixture: it feeds Parse a table of broken files and looks for a fragment of each message.
 */
#include "engine/anim/skeleton_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/anim/skeleton_fixture.h"

namespace engine {
namespace {

using testing::kArmSkeleton;

void ExpectNear(Vector2 actual, Vector2 expected) {
  // Each message adds the other coordinate, so a failure on one axis still shows the whole point.
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << "y " << actual.y;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << "x " << actual.x;
}

// The arm's far end at its lower edge, turned by `degrees`.
Vector2 ArmEnd(float degrees) {
  const float r = degrees * 3.14159265f / 180;
  // This is the point (1, -0.1) rotated counter-clockwise about the origin: at 0 degrees it gives
  // (1, -0.1), at 90 degrees (0.1, 1).
  return {std::cos(r) + 0.1f * std::sin(r), std::sin(r) - 0.1f * std::cos(r)};
}

class SkeletonDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto parsed = SkeletonData::Parse(kArmSkeleton);
    // A fatal failure here makes GoogleTest skip the test body, so no test poses an empty
    // skeleton.
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    data_ = parsed.Value();
  }
  std::vector<PosedRegion> Pose(const char* animation, float seconds) const {
    // A null animation asks for the set-up pose. A misspelt name would also end up null, and so
    // quietly give that pose.
    return data_.Pose(animation ? data_.FindAnimation(animation) : nullptr, seconds);
  }
  SkeletonData data_;
};

TEST_F(SkeletonDataTest, TheSetUpPoseHangsEachRegionByItsPivotOnItsBone) {
  const std::vector<PosedRegion> pose = Pose(nullptr, 0);
  ASSERT_EQ(pose.size(), 2u);
  EXPECT_EQ(pose[0].region, 0) << "slots draw in their order";
  ExpectNear(pose[0].lowerLeft, {0, -0.1f});
  ExpectNear(pose[0].lowerRight, {1, -0.1f});
  ExpectNear(pose[0].upperLeft, {0, 0.1f});
  EXPECT_EQ(pose[1].region, 1);
  // The child bone stands at the end of its parent.
  ExpectNear(pose[1].lowerLeft, {0.9f, -0.1f});
  ExpectNear(pose[1].upperLeft, {0.9f, 0.1f});
}

TEST_F(SkeletonDataTest, KeysInterpolateLinearlyLoopAndHold) {
  // Wave turns 90 degrees a second and repeats after 1 s, so -0.25 wraps back to 0.75: 67.5
  // degrees, with the dot hidden. Reach doesn't loop, so times before its start or past its end
  // give the first or last pose.
  const struct {
    const char* animation;
    float seconds;
    Vector2 armEnd;
    size_t parts;
  } kCases[] = {
      {"Wave", 0.25f, ArmEnd(22.5f), 2},
      {"Wave", 0.5f, ArmEnd(45), 1},      // the dot's key hides it from its time on
      {"Wave", 1.25f, ArmEnd(22.5f), 2},  // a loop wraps
      {"Wave", -0.25f, ArmEnd(67.5f), 1},
      {"Reach", 1, {2, -0.1f}, 2},  // half way: moved by 0.5 and 1.5 long
      {"Reach", 3, {3, -0.1f}, 2},  // held at its end
      {"Reach", -1, {1, -0.1f}, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.seconds));
    const std::vector<PosedRegion> pose = Pose(c.animation, c.seconds);
    // A hidden slot adds no entry to the pose, so the count tells whether the dot shows. The count
    // is checked first because the next line indexes into the pose.
    ASSERT_EQ(pose.size(), c.parts);
    ExpectNear(pose[0].lowerRight, c.armEnd);
  }
  // The child follows its parent's scale and move: the dot sits on the stretched arm's end, stretched.
  const std::vector<PosedRegion> reached = Pose("Reach", 2);
  // At 2 s the arm has moved by 1 and is twice as long. The dot's edges at 0.9 and 1.1 become 1 +
  // 1.8 = 2.8 and 1 + 2.2 = 3.2, while heights stay as they were.
  ExpectNear(reached[1].lowerLeft, {2.8f, -0.1f});
  ExpectNear(reached[1].lowerRight, {3.2f, -0.1f});
  // An unknown name gives null, not an error.
  EXPECT_EQ(data_.FindAnimation("Sing0"), nullptr);
}

TEST(SkeletonDataParse, BadFilesAreRefusedWithWhatAndWhere) {
  const std::string bones = R"("bones": [{"name": "a"}])";
  const std::string many = [] {
    std::string list = R"({"skeleton": 1, "bones": [)";
    // The <= makes one bone more than the limit. The names are numbered so that the list can't be
    // refused for a duplicate instead.
    for (int i = 0; i <= SkeletonData::kMaxBones; ++i)
      list += (i ? "," : "") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
    return list + "]}";
  }();
  // Wraps one animation in a file that has bone "a" but no slots, so bone "q" and slot "s" in the
  // cases below are unknown names.
  const auto animated = [&](const std::string& animation) {
    return R"({"skeleton": 1, )" + bones + R"(, "animations": [)" + animation + "]}";
  };
  // Each file is meant to break one rule, and its fragment holds the part of the message that
  // tells it from the others, often the path to the bad entry. A parent has to be listed before
  // its child, so naming a later bone is refused just like naming itself.
  const struct {
    std::string file, fragment;
  } kCases[] = {
      {"{", "skeleton file:"},
      {"[]", "not a skeleton of form 1"},
      {R"({"skeleton": 2, )" + bones + "}", "not a skeleton of form 1"},
      {R"({"skeleton": 1, "bones": []})", "no bones"},
      {R"({"skeleton": 1, "pixelsPerUnit": 0, )" + bones + "}", "pixelsPerUnit below 1"},
      {R"({"skeleton": 1, "bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bones[0].parent"},
      {R"({"skeleton": 1, "bones": [{"name": "a", "parent": "a"}]})", "bones[0].parent"},
      {R"({"skeleton": 1, "bones": [{"name": "a"}, {"name": "a"}]})", "bones[1]: \"a\" twice"},
      {R"({"skeleton": 1, "bones": [{"x": 1}]})", "bones[0]: has no name"},
      {R"({"skeleton": 1, "bones": [{"name": "a", "x": "1"}]})", "bones[0].x: not a number"},
      {R"({"skeleton": 1, "bones": [{"name": "a", "rotation": 1e9}]})", "bones[0].rotation: out of range"},
      {many, "bones: too long"},
      {R"({"skeleton": 1, )" + bones + R"(, "regions": [{"name": "r", "x": 1.5, "width": 4, "height": 4}]})",
       "regions[0].x: not a whole pixel"},
      {R"({"skeleton": 1, )" + bones + R"(, "regions": [{"name": "r", "width": 0, "height": 4}]})",
       "regions[0]: empty"},
      {R"({"skeleton": 1, )" + bones + R"(, "slots": [{"name": "s", "bone": "z"}]})", "slots[0].bone"},
      {R"({"skeleton": 1, )" + bones + R"(, "slots": [{"name": "s", "bone": "a", "attachment": "r"}]})",
       "slots[0].attachment"},
      {animated(R"({"name": "A", "duration": 0})"), "animations[0]: duration out of range"},
      {animated(R"({"name": "A", "loop": "yes"})"), "animations[0].loop"},
      {animated(R"({"name": "A", "bones": [{"bone": "a", "rotate": [[0.5, 1], [0.2, 2]]}]})"),
       "animations[0].bones[0].rotate[1]: time outside the animation or out of order"},
      {animated(R"({"name": "A", "bones": [{"bone": "a", "rotate": [[2, 1]]}]})"), "rotate[0]: time outside"},
      {animated(R"({"name": "A", "bones": [{"bone": "a", "translate": [[0, 1]]}]})"),
       "translate[0]: not a time and 2 number(s)"},
      {animated(R"({"name": "A", "bones": [{"bone": "q"}]})"), "animations[0].bones[0].bone"},
      {animated(R"({"name": "A", "slots": [{"slot": "s", "attachment": []}]})"),
       "animations[0].slots[0].slot"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    const Result<SkeletonData> parsed = SkeletonData::Parse(c.file);
    // Fatal, since there is no error message to read if the file was accepted; the trace prints
    // the file at fault.
    ASSERT_FALSE(parsed);
    EXPECT_NE(parsed.ErrorMessage().find(c.fragment), std::string::npos) << parsed.ErrorMessage();
  }
}

}  // namespace
}  // namespace engine

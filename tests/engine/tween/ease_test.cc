/*
 * Pins down the easing curves by value, by symmetry and by identity. Easing::Evaluate maps a
 * progress t to an eased fraction, with an optional shape parameter and period that some families
 * use. Some tests walk the enum by number through At, so they depend on the indices running
 * without gaps from 0 to kCount and on each In curve being followed by its Out and InOut partners.
 * The last tests cover the lookups from index and name, which fall back to Linear.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

Ease At(int index) {
  return static_cast<Ease>(index);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  // The shape parameters change the formulas, so the ends are checked with odd ones too.
  const std::vector<std::pair<float, float>> shapes = {{-1, 0}, {0, 0}, {3, 0.5f}, {4, 2}};
  for (int i = 0; i < Easing::kCount; ++i) {
    SCOPED_TRACE(std::string(Easing::Name(At(i))));
    // Exact comparison is intended: a curve that ended at 0.9999999 would leave a value just short
    // of its goal.
    EXPECT_EQ(Easing::Evaluate(At(i), 0), 0.0f);
    EXPECT_EQ(Easing::Evaluate(At(i), 1), 1.0f);
    for (auto [param, period] : shapes) {
      EXPECT_EQ(Easing::Evaluate(At(i), 0, param, period), 0.0f);
      EXPECT_EQ(Easing::Evaluate(At(i), 1, param, period), 1.0f);
    }
  }
}

TEST(EaseTest, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Unset evaluates like OutQuad, 0.75 at the middle. Results are not clamped to the range 0 to 1:
  // InBack dips to about -0.088 and OutElastic passes 1.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::Unset, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},
      {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::Flash, 0.5f, 0.5f},         {Ease::Flash, 1.0f / 3, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 2e-6f);
  }
}

TEST(EaseTest, OutAndInOutMirrorTheInCurve) {
  // A family wired to the wrong formula or sign shows as a broken mirror somewhere along the curve.
  const std::vector<Ease> ins = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart,   Ease::InQuint,
                                 Ease::InExpo, Ease::InCirc, Ease::InBack,  Ease::InElastic, Ease::InBounce};
  for (Ease in : ins) {
    // Relies on enum order: InQuad is 5, so OutQuad is 6 and InOutQuad 7.
    const Ease out = At(static_cast<int>(in) + 1);
    const Ease inOut = At(static_cast<int>(in) + 2);
    SCOPED_TRACE(std::string(Easing::Name(in)));
    // InOutBack scales its overshoot per half; InOutElastic has a longer period of its own.
    const float param = in == Ease::InBack ? Easing::kBackOvershoot * 1.525f : Easing::DefaultParam(in);
    for (float t = 0.05f; t < 1; t += 0.1f) {
      // Out is In turned by half a circle. For the quad curve at t = 0.25 that gives 1 - 0.75 *
      // 0.75 = 0.4375.
      EXPECT_NEAR(Easing::Evaluate(out, t), 1 - Easing::Evaluate(in, 1 - t), 1e-5f) << t;
      if (in == Ease::InElastic) continue;
      // Each half is an In curve at half size, the second one turned round. For quad at t = 0.25,
      // In at 0.5 is 0.25, and halved it is 0.125.
      const float expected =
          t < 0.5f ? Easing::Evaluate(in, 2 * t, param) / 2 : 1 - Easing::Evaluate(in, 2 - 2 * t, param) / 2;
      EXPECT_NEAR(Easing::Evaluate(inOut, t), expected, 1e-5f) << t;
    }
  }
}

TEST(EaseTest, ShapeParametersChangeTheCurve) {
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3), Easing::Evaluate(Ease::InBack, 0.3f));
  // Without overshoot the back formula reduces to the plain cube of t.
  EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InBack, 0.3f, 0), Easing::Evaluate(Ease::InCubic, 0.3f));
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.25f, 1e-5f);
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1f, 2), 0.5f, 1e-5f);
  EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.1f, 1, 0.6f), 0.75f, 1e-5f);
  // Three flashes: back to 0 at 2/7, 4/7 and 6/7 of the way.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 2.0f / 7, 3), 0, 1e-6f);
  // Three flashes make seven equal legs, up and down in turn, so the peaks fall on odd sevenths
  // and the curve still ends at 1.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f / 7, 3), 1, 1e-6f);
}

TEST(EaseTest, IndicesAreStable) {
  const std::vector<std::pair<int, Ease>> table = {
      {0, Ease::Unset},       {1, Ease::Linear},     {2, Ease::InSine},     {6, Ease::OutQuad},
      {10, Ease::InOutCubic}, {23, Ease::InBack},    {26, Ease::InElastic}, {30, Ease::OutBounce},
      {32, Ease::Flash},      {35, Ease::InOutFlash}};
  // Anything that stores an ease as a number depends on these values, so reordering the enum
  // breaks it without a compile error.
  for (auto [index, ease] : table) {
    EXPECT_EQ(static_cast<int>(ease), index);
    EXPECT_EQ(Easing::FromIndex(index), ease);
  }
  EXPECT_EQ(Easing::kCount, 36);
  // Out-of-range indices give Linear, not Unset.
  EXPECT_EQ(Easing::FromIndex(-1), Ease::Linear);
  EXPECT_EQ(Easing::FromIndex(Easing::kCount), Ease::Linear);
}

TEST(EaseTest, NamesRoundTripIgnoringCaseAndUnknownNamesGiveLinear) {
  for (int i = 0; i < Easing::kCount; ++i) {
    std::string name(Easing::Name(At(i)));
    EXPECT_EQ(Easing::FromName(name), At(i)) << name;
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(Easing::FromName(name), At(i)) << name;
  }
  EXPECT_EQ(Easing::FromName("outbounce"), Ease::OutBounce);
  EXPECT_EQ(Easing::FromName("Wobble"), Ease::Linear);
  EXPECT_EQ(Easing::FromName(""), Ease::Linear);
  // The whole name has to match; a known name as a prefix is not enough.
  EXPECT_EQ(Easing::FromName("OutQuadX"), Ease::Linear);
}

}  // namespace
}  // namespace engine

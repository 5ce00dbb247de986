#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tapline::testing {

// A screen size a test runs at; the name labels the test case and its captures.
struct ScreenShape {
  const char* name;
  int width;
  int height;
};

inline std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
  return info.param.name;
}

}  // namespace tapline::testing

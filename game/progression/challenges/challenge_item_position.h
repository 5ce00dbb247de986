#pragma once

#include <string>
#include <utility>

namespace tapline {

// A challenge cell's place among the cells that share its parent on the road map. Equal by text alone.
class ChallengeItemPosition {
 public:
  static ChallengeItemPosition Alone() { return ChallengeItemPosition("alone"); }
  static ChallengeItemPosition Left() { return ChallengeItemPosition("left"); }
  static ChallengeItemPosition Center() { return ChallengeItemPosition("center"); }
  static ChallengeItemPosition Right() { return ChallengeItemPosition("right"); }

  const std::string& Value() const { return value_; }
  friend bool operator==(const ChallengeItemPosition& a, const ChallengeItemPosition& b) {
    return a.value_ == b.value_;
  }

 private:
  explicit ChallengeItemPosition(std::string value) : value_(std::move(value)) {}

  std::string value_;
};

}  // namespace tapline

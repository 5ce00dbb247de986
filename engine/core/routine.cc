#include "engine/core/routine.h"

namespace engine {

Routine::Routine(Routine&& other) noexcept
    : frame_(std::exchange(other.frame_, {})),
      nested_(std::move(other.nested_)),
      started_(std::exchange(other.started_, false)) {
  other.nested_.clear();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    Dispose();
    frame_ = std::exchange(other.frame_, {});
    nested_ = std::move(other.nested_);
    other.nested_.clear();
    started_ = std::exchange(other.started_, false);
  }
  return *this;
}

void Routine::Dispose() {
  // Detach first: a frame's destructors may reach back into whoever owns this routine.
  Frame frame = std::exchange(frame_, {});
  std::vector<Frame> nested = std::move(nested_);
  nested_.clear();
  // Innermost first: a nested routine may hold references into the locals of the one that yielded it.
  while (!nested.empty()) {
    nested.back().destroy();
    nested.pop_back();
  }
  if (frame) frame.destroy();
}

bool Routine::Adopt(Routine child) {
  if (!child.frame_ || child.frame_.done()) return false;
  nested_.push_back(std::exchange(child.frame_, {}));
  nested_.insert(nested_.end(), child.nested_.begin(), child.nested_.end());
  child.nested_.clear();
  return child.started_;
}

bool Routine::MoveNext() {
  if (!frame_ || frame_.done()) return false;
  started_ = true;
  while (true) {
    Frame top = Innermost();
    top.resume();
    RoutinePromise& promise = top.promise();
    if (!top.done()) {
      auto* nested = std::get_if<RoutineItem::Nested>(&promise.current_.kind_);
      if (!nested) return true;
      // The nested routine's first step runs now; a finished or empty one lets the yielder go straight on.
      if (Adopt(std::move(nested->routine))) return true;
      continue;
    }
    std::exception_ptr error = std::exchange(promise.escaped_, nullptr);
    if (nested_.empty()) {
      if (!error) return false;
      Dispose();
      std::rethrow_exception(error);
    }
    top.destroy();
    nested_.pop_back();
    Innermost().promise().nestedError_ = error;
  }
}

const RoutineItem& Routine::Current() const {
  static const RoutineItem kNone;
  return frame_ ? Innermost().promise().current_ : kNone;
}

const YieldValue& RoutineItem::Value() const {
  static const YieldValue kEmpty;
  const YieldValue* value = Get<YieldValue>();
  return value ? *value : kEmpty;
}

YieldValue RunToEnd(Routine routine) {
  YieldValue last;
  while (routine.MoveNext()) {
    if (const YieldValue* value = routine.Current().Get<YieldValue>()) last = *value;
  }
  return last;
}

}  // namespace engine

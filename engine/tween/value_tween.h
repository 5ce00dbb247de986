#pragma once

#include <functional>

#include "engine/tween/tween_core.h"
#include "engine/tween/tween_values.h"

namespace engine {

// Drives one value through a getter and a setter, from the value it reads when it starts to its end.
// Every target kind (transforms, colours, counters, punches and shakes) is one of these; those that are
// not a straight line give a shape.
template <TweenValue T>
class ValueTween : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // The value at eased progress e between the loop's from and to values.
  using Shape = std::function<T(const T& from, const T& to, float e)>;

  ValueTween(Getter get, Setter set, T end, float duration);

  void SetShape(Shape shape) { shape_ = std::move(shape); }

 protected:
  void Capture() override;
  void Render(int loop, float position) override;

 private:
  Getter get_;
  Setter set_;
  Shape shape_;
  T end_;
  T from_{};
  T to_{};
};

extern template class ValueTween<float>;
extern template class ValueTween<int>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

}  // namespace engine

#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rect to its layout size on each fitted axis (a list's content to the height of its rows,
// a label to its text), in every layout pass before the parents arrange their children.
class ContentSizeFitter : public Component {
 public:
  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode mode) { vertical_ = mode; }

  // Width first, so a height that depends on the width (wrapped text) sees the new one.
  void Fit();

  static void Describe(TypeBuilder<ContentSizeFitter>& type);

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::FitMode> {
  static constexpr engine::EnumName<engine::FitMode> kNames[] = {
      {engine::FitMode::Unconstrained, "Unconstrained"},
      {engine::FitMode::MinSize, "MinSize"},
      {engine::FitMode::PreferredSize, "PreferredSize"}};
};

#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

// A column of rows placed by their anchors, top down, that closes up around a row whose widgets are all
// hidden: the rows that show are spread evenly between the column's top and bottom, each keeping its
// height. With every row shown, each stands where it was composed. A row's band is its first widget's.
class ClosingColumn : public engine::Component {
 public:
  // The widgets, row by row: `rowOf[i]` is the row of `widgets[i]`; rows are numbered from the top.
  std::vector<engine::Ref<engine::RectTransform>> widgets;
  std::vector<int> rowOf;

  static void Describe(engine::TypeBuilder<ClosingColumn>& type);
  // Adds a row of widgets sharing one band (the anchors of the first), below the rows added before.
  void AddRow(const std::vector<engine::RectTransform*>& row);
  void Start() override;
  void LateUpdate() override;

 private:
  struct Band {
    float bottom, top;
  };
  void Arrange(const std::vector<bool>& shown);

  std::vector<Band> composed_;  // each widget's band as composed
  std::vector<Band> rows_;      // each row's band as composed
  std::vector<bool> arranged_;  // the rows shown when last arranged
};

}  // namespace tapline

#include "game/ui/layout/closing_column.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace tapline {

void ClosingColumn::Describe(engine::TypeBuilder<ClosingColumn>& type) {
  type.Field("widgets", &ClosingColumn::widgets);
  type.Field("rowOf", &ClosingColumn::rowOf);
}

void ClosingColumn::AddRow(const std::vector<engine::RectTransform*>& row) {
  const int index = rowOf.empty() ? 0 : rowOf.back() + 1;
  for (engine::RectTransform* widget : row) {
    widgets.emplace_back(widget);
    rowOf.push_back(index);
  }
}

void ClosingColumn::Start() {
  // Each row's band as composed, read from its first widget.
  composed_.clear();
  for (size_t i = 0; i < widgets.size() && i < rowOf.size(); ++i) {
    if (static_cast<size_t>(rowOf[i]) < composed_.size()) continue;
    const engine::RectTransform* widget = widgets[i].Get();
    composed_.resize(rowOf[i] + 1, Band{0, 0});
    if (widget) composed_[rowOf[i]] = {widget->AnchorMin().y, widget->AnchorMax().y};
  }
  arranged_.assign(composed_.size(), true);
}

void ClosingColumn::LateUpdate() {
  std::vector<bool> shown(composed_.size(), false);
  for (size_t i = 0; i < widgets.size() && i < rowOf.size(); ++i)
    if (const engine::RectTransform* widget = widgets[i].Get();
        widget && widget->GetGameObject()->ActiveSelf() && static_cast<size_t>(rowOf[i]) < shown.size())
      shown[rowOf[i]] = true;
  if (shown != arranged_) Arrange(shown);
}

void ClosingColumn::Arrange(const std::vector<bool>& shown) {
  arranged_ = shown;
  std::vector<Band> bands = composed_;
  const int rows = static_cast<int>(std::count(shown.begin(), shown.end(), true));
  const bool all = rows == static_cast<int>(shown.size());
  if (!all && rows > 1) {
    float height = 0;
    for (size_t row = 0; row < bands.size(); ++row)
      if (shown[row]) height += composed_[row].top - composed_[row].bottom;
    const float top = composed_.front().top, bottom = composed_.back().bottom;
    const float gap = (top - bottom - height) / static_cast<float>(rows - 1);
    float at = top;
    for (size_t row = 0; row < bands.size(); ++row) {
      if (!shown[row]) continue;
      const float tall = composed_[row].top - composed_[row].bottom;
      bands[row] = {at - tall, at};
      at -= tall + gap;
    }
  }
  for (size_t i = 0; i < widgets.size() && i < rowOf.size(); ++i) {
    engine::RectTransform* widget = widgets[i].Get();
    if (!widget || static_cast<size_t>(rowOf[i]) >= bands.size()) continue;
    widget->SetAnchorMin({widget->AnchorMin().x, bands[rowOf[i]].bottom});
    widget->SetAnchorMax({widget->AnchorMax().x, bands[rowOf[i]].top});
  }
}

}  // namespace tapline

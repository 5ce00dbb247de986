/*
 * Start records the composed bands, and LateUpdate compares the rows now showing with those last
 * arranged, calling Arrange only on a difference. Arrange works out one vertical shift per row and
 * applies it to that row's widgets. Rows added after Start take no part, since both loops run over
 * composed_.
 */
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
  // Each widget's band as composed; a row's is its first widget's.
  composed_.clear();
  rows_.clear();
  for (size_t i = 0; i < widgets.size() && i < rowOf.size(); ++i) {
    const engine::RectTransform* widget = widgets[i].Get();
    const Band band = widget ? Band{widget->AnchorMin().y, widget->AnchorMax().y} : Band{0, 0};
    composed_.push_back(band);
    // Only a row's first widget grows rows_, so later widgets of the row leave its band alone.
    if (static_cast<size_t>(rowOf[i]) >= rows_.size()) rows_.resize(rowOf[i] + 1, band);
  }
  // The composed layout counts as all rows shown, so a row hidden from the start triggers an
  // arrangement in the first LateUpdate.
  arranged_.assign(rows_.size(), true);
}

void ClosingColumn::LateUpdate() {
  std::vector<bool> shown(rows_.size(), false);
  for (size_t i = 0; i < composed_.size(); ++i)
    if (const engine::RectTransform* widget = widgets[i].Get();
        widget && widget->GetGameObject()->ActiveSelf() && static_cast<size_t>(rowOf[i]) < shown.size())
      shown[rowOf[i]] = true;
  if (shown != arranged_) Arrange(shown);
}

void ClosingColumn::Arrange(const std::vector<bool>& shown) {
  arranged_ = shown;
  // How far each row moves from where it was composed.
  std::vector<float> moved(rows_.size(), 0);
  const int count = static_cast<int>(std::count(shown.begin(), shown.end(), true));
  // With no row, one row or all rows shown, the shifts stay zero and the composed places return;
  // this also keeps count - 1 from being zero below.
  if (count > 1 && count < static_cast<int>(shown.size())) {
    float height = 0;
    for (size_t row = 0; row < rows_.size(); ++row)
      if (shown[row]) height += rows_[row].top - rows_[row].bottom;
    // Four rows of height 0.1 with tops at 1.0, 0.7, 0.4 and 0.1, the second hidden: the gap is
    // (1.0 - 0 - 0.3) / 2 = 0.35, so the third row's top moves to 0.55 and the last stays at 0.1.
    const float gap = (rows_.front().top - rows_.back().bottom - height) / static_cast<float>(count - 1);
    float at = rows_.front().top;
    for (size_t row = 0; row < rows_.size(); ++row) {
      if (!shown[row]) continue;
      moved[row] = at - rows_[row].top;
      at -= rows_[row].top - rows_[row].bottom + gap;
    }
  }
  for (size_t i = 0; i < composed_.size(); ++i) {
    engine::RectTransform* widget = widgets[i].Get();
    if (!widget || static_cast<size_t>(rowOf[i]) >= moved.size()) continue;
    const float by = moved[rowOf[i]];
    // Shifts are added to the composed band, not the current one, so repeated arrangements do not
    // add up.
    widget->SetAnchorMin({widget->AnchorMin().x, composed_[i].bottom + by});
    widget->SetAnchorMax({widget->AnchorMax().x, composed_[i].top + by});
  }
}

}  // namespace tapline

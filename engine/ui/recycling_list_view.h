#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"

namespace engine {

class RecyclingListView;
class ScrollRect;

// One row (or column) view of a RecyclingListView, made from a template and reused for other rows as
// the list scrolls. Subclasses show a row's data; the list sets where it goes.
class ListCell : public Component {
 public:
  ListCell() = default;
  // A copy is a fresh cell of no list.
  ListCell(const ListCell& other) : Component(other) {}

  int DataIndex() const { return dataIndex_; }
  int CellIndex() const { return cellIndex_; }
  // Redraws the cell from its data (RecyclingListView::RefreshActiveCells).
  virtual void RefreshCell() {}

 private:
  friend class RecyclingListView;
  int dataIndex_ = -1;
  int cellIndex_ = -1;
  uint64_t templateKey_ = 0;  // the template it was made from, for reuse
};

// What a list shows: a component that answers for the rows.
class ListDataSource {
 public:
  virtual ~ListDataSource() = default;
  virtual int CellCount() = 0;
  // The row's length along the scroll axis, in canvas units; known without making a cell.
  virtual float CellSize(int dataIndex) = 0;
  // A filled cell for the row, from list.GetCell(template). `cellIndex` is the row's place among the cells
  // (lists do not loop, so it equals the data index).
  virtual ListCell* CellView(RecyclingListView& list, int dataIndex, int cellIndex) = 0;
};

enum class ListDirection { Vertical, Horizontal };

// A scrolling list of any length that keeps cells only for the rows in view, plus `extraCells` on each
// side. It drives the ScrollRect on its object: the content (made when there is none) gets the length of
// every row, spacing and padding; rows run from the top (vertical) or the left (horizontal). Cells that
// scroll out are deactivated and kept per template for the next row that needs one.
//
// The scroll position is the distance from the content's start to the viewport's start, 0..ScrollSize().
// onScrollingChanged runs with true when the list starts moving (a drag, inertia, a jump) and with false
// once it has come to rest.
class RecyclingListView : public Component {
 public:
  RecyclingListView() = default;
  // Copies the settings; the copy has no data source or cells.
  RecyclingListView(const RecyclingListView& other);

  EventList<bool> onScrollingChanged;

  // The source must be a component (it is held by handle); others are refused with a log line.
  void SetDataSource(ListDataSource* source);
  ListDataSource* DataSource() const;

  ListDirection Direction() const { return direction_; }
  void SetDirection(ListDirection direction) { direction_ = direction; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  int ExtraCells() const { return extraCells_; }
  void SetExtraCells(int count) { extraCells_ = count; }

  // A recycled cell of the template, or a new copy of it, active in the content.
  ListCell* GetCell(const ListCell* cellTemplate);
  template <class T>
  T* GetCell(const T* cellTemplate) {
    return static_cast<T*>(GetCell(static_cast<const ListCell*>(cellTemplate)));
  }

  // Asks the source again for the rows. Keeping the position keeps the scroll position (within the new
  // length); otherwise the list goes back to its start.
  void ReloadData(bool keepPosition = false);
  void RefreshActiveCells();
  // Destroys the kept cells (after the templates changed).
  void ClearRecycled();

  // Scrolls so that the point `cellOffset` along the row (0 its start, 1 its end) lands at `scrollerOffset`
  // along the viewport, within the scroll range. With `useSpacing` the spacing before the row counts as
  // part of it. A duration of 0 jumps at once (onComplete runs inside the call); otherwise the move eases
  // in real time. An index outside the list does nothing, and onComplete does not run.
  void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, bool useSpacing = true,
                       Ease ease = Ease::Linear, float duration = 0, std::function<void()> onComplete = {});

  int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
  // The first and last rows that touch the viewport; -1 when there are none.
  int StartDataIndex() const;
  int EndDataIndex() const;
  // The rows that have cells.
  int ActiveCellStart() const { return activeStart_; }
  int ActiveCellEnd() const { return activeEnd_; }
  std::vector<ListCell*> ActiveCells() const;
  // The cell of a row, when it has one.
  ListCell* CellAtDataIndex(int dataIndex) const;
  // Where a row starts along the content, padding included.
  float CellStart(int dataIndex) const;

  float ScrollPosition() const;
  void SetScrollPosition(float position);
  // The scroll range: the content's length less the viewport's.
  float ScrollSize() const;
  // 0 at the start, 1 at the end (0 when nothing scrolls).
  float NormalizedScrollPosition() const;
  void SetNormalizedScrollPosition(float normalized);
  float ViewportSize() const;
  RectTransform* Container() const;
  ScrollRect* GetScrollRect() const;
  bool IsScrolling() const { return scrolling_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<RecyclingListView>& type);

 private:
  // The content's anchored position for a scroll position along the list's axis.
  void WriteContentPosition(RectTransform& content, float position);
  int Axis() const { return direction_ == ListDirection::Vertical ? 1 : 0; }
  float PaddingStart() const;
  float PaddingEnd() const;
  void SetupContent();
  void SizeContent();
  // Makes and recycles cells so that the active range covers the view.
  void UpdateCells(bool force);
  void Place(ListCell& cell, int dataIndex);
  void Recycle(ListCell& cell);
  void RecycleAll();
  int FirstEndingAfter(float position) const;

  ListDirection direction_ = ListDirection::Vertical;
  float spacing_ = 0;
  RectOffset padding_;
  int extraCells_ = 1;

  Ref<Object> source_;
  std::vector<float> sizes_;
  std::vector<float> starts_;  // each row's start along the content
  float contentLength_ = 0;
  std::vector<Ref<ListCell>> active_;  // by data index order
  std::map<uint64_t, std::vector<Ref<ListCell>>> recycled_;
  int activeStart_ = -1, activeEnd_ = -1;
  int scrollListener_ = 0;
  Tween jump_;
  bool jumping_ = false;
  bool scrolling_ = false;
  float lastPosition_ = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ListDirection> {
  static constexpr engine::EnumName<engine::ListDirection> kNames[] = {
      {engine::ListDirection::Vertical, "Vertical"}, {engine::ListDirection::Horizontal, "Horizontal"}};
};

/*
 * Shows a long list with cells only for the rows near the viewport. ReloadData asks the data
 * source for each row's length and builds the row starts and content length that later lookups
 * use, so it must run after the data, spacing or padding changes. The scroll position is not
 * stored here: it is read from the content's anchored position, and UpdateCells turns it into a
 * range of rows. Cells go round a loop: the source takes one with GetCell, Place positions it, and
 * Recycle switches it off and pools it under its template's key.
 */
#include "engine/ui/recycling_list_view.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

// The rows, pools, listener id and jump tween also start fresh, so the copy cannot recycle cells
// or stop a jump that belong to the other list. It shows nothing until it gets a source and a
// ReloadData.
RecyclingListView::RecyclingListView(const RecyclingListView& other)
    : Component(other),
      onScrollingChanged(other.onScrollingChanged),
      direction_(other.direction_),
      spacing_(other.spacing_),
      padding_(other.padding_),
      extraCells_(other.extraCells_) {}

void RecyclingListView::Describe(TypeBuilder<RecyclingListView>& type) {
  type.Field("direction", &RecyclingListView::direction_)
      .Field("spacing", &RecyclingListView::spacing_)
      .Field("padding", &RecyclingListView::padding_)
      .Field("extraCells", &RecyclingListView::extraCells_)
      .Field("onScrollingChanged", &RecyclingListView::onScrollingChanged)
      .Operation<bool>("ReloadData", &RecyclingListView::ReloadData)
      .Operation("RefreshActiveCells", &RecyclingListView::RefreshActiveCells)
      .Operation("ClearRecycled", &RecyclingListView::ClearRecycled)
      .Operation<float>("SetScrollPosition", &RecyclingListView::SetScrollPosition);
}

// ListDataSource is not an Object, so the dynamic_cast looks sideways for the Object part of the
// same instance. A refused source also clears the one held before. Nothing reloads here; call
// ReloadData afterwards.
void RecyclingListView::SetDataSource(ListDataSource* source) {
  Object* object = dynamic_cast<Object*>(source);
  if (source && !object)
    Log::Error("RecyclingListView: " + ToString() + " needs a component as its data source");
  source_ = object;
}

ListDataSource* RecyclingListView::DataSource() const {
  return dynamic_cast<ListDataSource*>(source_.Get());
}

ScrollRect* RecyclingListView::GetScrollRect() const {
  return GetComponent<ScrollRect>();
}

RectTransform* RecyclingListView::Container() const {
  const ScrollRect* scroll = GetScrollRect();
  return scroll ? scroll->Content() : nullptr;
}

void RecyclingListView::Awake() {
  GetGameObject()->GetOrAddComponent<ScrollRect>();
}

// The listener id is kept because OnDisable needs it to remove this same listener.
void RecyclingListView::OnEnable() {
  if (ScrollRect* scroll = GetScrollRect())
    scrollListener_ = scroll->onValueChanged.AddListener([this](Vector2) { UpdateCells(false); });
}

void RecyclingListView::OnDisable() {
  if (ScrollRect* scroll = GetScrollRect()) scroll->onValueChanged.RemoveListener(scrollListener_);
  scrollListener_ = 0;
}

// The tween's callbacks capture a raw `this`, so the jump must end with the list.
void RecyclingListView::OnDestroy() {
  jump_.Kill();
}

float RecyclingListView::PaddingStart() const {
  return static_cast<float>(direction_ == ListDirection::Vertical ? padding_.top : padding_.left);
}

float RecyclingListView::PaddingEnd() const {
  return static_cast<float>(direction_ == ListDirection::Vertical ? padding_.bottom : padding_.right);
}

// Pins the content to the list's start edge and stretches it across the other axis. With the pivot
// on that edge, an anchored position of 0 means scroll position 0, which ScrollPosition and
// WriteContentPosition rely on.
void RecyclingListView::SetupContent() {
  ScrollRect* scroll = GetScrollRect();
  if (!scroll) return;
  scroll->SetHorizontal(direction_ == ListDirection::Horizontal);
  scroll->SetVertical(direction_ == ListDirection::Vertical);
  RectTransform* content = scroll->Content();
  if (!content) {
    RectTransform* view = scroll->ViewRect();
    content = CreateUiObject("Container", view ? view->GetTransform() : GetTransform())
                  ->GetComponent<RectTransform>();
    scroll->SetContent(content);
  }
  if (direction_ == ListDirection::Vertical) {
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // With stretched anchors, a cross size of 0 makes the content as wide as its parent. The
    // length along the list is left for SizeContent.
    content->SetSizeDelta({0, content->SizeDelta().y});
  } else {
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({content->SizeDelta().x, 0});
  }
}

void RecyclingListView::SizeContent() {
  if (RectTransform* content = Container())
    content->SetSizeWithCurrentAnchors(
        direction_ == ListDirection::Vertical ? RectAxis::Vertical : RectAxis::Horizontal, contentLength_);
}

float RecyclingListView::ViewportSize() const {
  const ScrollRect* scroll = GetScrollRect();
  const RectTransform* view = scroll ? scroll->ViewRect() : nullptr;
  return view ? AxisOf(view->Size(), Axis()) : 0;
}

// Never negative, so the clamps to 0..ScrollSize() always get bounds in order, even when the
// content is shorter than the viewport.
float RecyclingListView::ScrollSize() const {
  return std::max(0.0f, contentLength_ - ViewportSize());
}

float RecyclingListView::ScrollPosition() const {
  const RectTransform* content = Container();
  if (!content) return 0;
  const Vector2 p = content->AnchoredPosition();
  // Scrolling on moves vertical content up (positive y) but horizontal content left, so an x of
  // -300 is position 300. The value is not clamped and can lie outside the scroll range.
  return direction_ == ListDirection::Vertical ? p.y : -p.x;
}

// Stops the scroll rect so leftover inertia does not carry the content on from the new position. A
// running jump is left alone, since it moves the list through this method.
void RecyclingListView::SetScrollPosition(float position) {
  RectTransform* content = Container();
  if (!content) return;
  WriteContentPosition(*content, std::clamp(position, 0.0f, ScrollSize()));
  if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
  UpdateCells(false);
}

void RecyclingListView::WriteContentPosition(RectTransform& content, float position) {
  Vector2 p = content.AnchoredPosition();
  if (direction_ == ListDirection::Vertical)
    p.y = position;
  else
    p.x = -position;
  content.SetAnchoredPosition(p);
}

float RecyclingListView::NormalizedScrollPosition() const {
  const float size = ScrollSize();
  return size > 0 ? ScrollPosition() / size : 0;
}

void RecyclingListView::SetNormalizedScrollPosition(float normalized) {
  SetScrollPosition(std::clamp(normalized, 0.0f, 1.0f) * ScrollSize());
}

float RecyclingListView::CellStart(int dataIndex) const {
  return dataIndex >= 0 && dataIndex < NumberOfCells() ? starts_[dataIndex] : 0;
}

// With starts 10, 65, 120 and sizes of 50, the ends are 60, 115, 170. Position 60 gives row 1,
// because a row ending exactly there is out of view, and 62, in the gap, also gives row 1. Past
// 170 the result is held at the last row, 2. An empty list would give -1.
int RecyclingListView::FirstEndingAfter(float position) const {
  // Row ends grow with the index, so the first one past `position` is found by halving.
  int lo = 0, hi = NumberOfCells();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (starts_[mid] + sizes_[mid] <= position)
      lo = mid + 1;
    else
      hi = mid;
  }
  return std::min(lo, NumberOfCells() - 1);
}

int RecyclingListView::StartDataIndex() const {
  return sizes_.empty() ? -1 : FirstEndingAfter(ScrollPosition());
}

int RecyclingListView::EndDataIndex() const {
  if (sizes_.empty()) return -1;
  const float end = ScrollPosition() + ViewportSize();
  // The last row starting before the viewport's end. With starts 10, 65, 120 and an end of 120,
  // lower_bound gives 2, so the result is row 1: a row that starts right at the end is not in
  // view.
  const int last =
      static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), end) - starts_.begin()) - 1;
  // If the viewport ends within the leading padding, `last` is -1, and the start row is used
  // instead.
  return std::max(last, StartDataIndex());
}

std::vector<ListCell*> RecyclingListView::ActiveCells() const {
  std::vector<ListCell*> out;
  for (const Ref<ListCell>& c : active_)
    if (ListCell* cell = c.Get()) out.push_back(cell);
  return out;
}

// Can be null even for a row inside the active range, when the source gave no cell for it.
ListCell* RecyclingListView::CellAtDataIndex(int dataIndex) const {
  for (const Ref<ListCell>& c : active_)
    if (ListCell* cell = c.Get(); cell && cell->dataIndex_ == dataIndex) return cell;
  return nullptr;
}

// Meant to be called from CellView: the cell joins `active_` only when UpdateCells gets it back
// from the source. Pool entries whose cell is gone are dropped on the way.
ListCell* RecyclingListView::GetCell(const ListCell* cellTemplate) {
  RectTransform* content = Container();
  if (!cellTemplate || !content) return nullptr;
  const uint64_t key = cellTemplate->Key().Packed();
  auto& pool = recycled_[key];
  while (!pool.empty()) {
    ListCell* cell = pool.back().Get();
    pool.pop_back();
    if (!cell) continue;
    cell->GetGameObject()->SetActive(true);
    return cell;
  }
  ListCell* cell = Instantiate(cellTemplate, content->GetTransform());
  if (!cell) return nullptr;
  // Recycle files the cell by this key, and copying a cell does not carry it over.
  cell->templateKey_ = key;
  cell->GetGameObject()->SetActive(true);
  return cell;
}

// Cross padding becomes a smaller size and a shifted centre. With left 10 and right 30 in content
// 200 wide, the size delta is -40 and the offset -10, so the cell spans 10 to 170. Vertical starts
// are negated because y grows upwards.
void RecyclingListView::Place(ListCell& cell, int dataIndex) {
  cell.dataIndex_ = dataIndex;
  cell.cellIndex_ = dataIndex;
  RectTransform* rect = cell.GetGameObject()->GetOrAddComponent<RectTransform>();
  const float size = sizes_[dataIndex];
  const float start = starts_[dataIndex];
  if (direction_ == ListDirection::Vertical) {
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({-static_cast<float>(padding_.left + padding_.right), size});
    rect->SetAnchoredPosition({static_cast<float>(padding_.left - padding_.right) / 2, -start});
  } else {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 1});
    rect->SetPivot({0, 0.5f});
    rect->SetSizeDelta({size, -static_cast<float>(padding_.top + padding_.bottom)});
    rect->SetAnchoredPosition({start, static_cast<float>(padding_.bottom - padding_.top) / 2});
  }
}

// Does not touch `active_`; the caller must drop the cell from it.
void RecyclingListView::Recycle(ListCell& cell) {
  cell.dataIndex_ = -1;
  cell.cellIndex_ = -1;
  cell.GetGameObject()->SetActive(false);
  recycled_[cell.templateKey_].emplace_back(&cell);
}

void RecyclingListView::RecycleAll() {
  for (const Ref<ListCell>& c : active_)
    if (ListCell* cell = c.Get()) Recycle(*cell);
  active_.clear();
  activeStart_ = activeEnd_ = -1;
}

// Runs on scroll events and every LateUpdate, so an unforced call returns early while the range is
// unchanged. With rows 4 to 9 in view and one extra cell, the range is 3 to 10, cut to the list's
// ends.
void RecyclingListView::UpdateCells(bool force) {
  ListDataSource* source = DataSource();
  if (!source || sizes_.empty()) {
    RecycleAll();
    return;
  }
  const int last = NumberOfCells() - 1;
  const int start = std::max(0, StartDataIndex() - extraCells_);
  const int end = std::min(last, EndDataIndex() + extraCells_);
  if (!force && start == activeStart_ && end == activeEnd_) return;

  // Cells that left the range are recycled before new ones are asked for, so GetCell can reuse
  // them in this same pass.
  std::vector<Ref<ListCell>> kept;
  for (const Ref<ListCell>& c : active_) {
    ListCell* cell = c.Get();
    if (!cell) continue;
    if (force || cell->dataIndex_ < start || cell->dataIndex_ > end)
      Recycle(*cell);
    else
      kept.push_back(c);
  }
  activeStart_ = start;
  activeEnd_ = end;
  std::vector<Ref<ListCell>> next;
  // `kept` is in row order like `active_`, so one index walks it in step with the rows. Going from
  // 3..10 to 4..11 recycles 3, keeps 4 to 10 and asks the source only for 11.
  size_t k = 0;
  for (int i = start; i <= end; ++i) {
    if (k < kept.size() && kept[k]->dataIndex_ == i) {
      next.push_back(kept[k++]);
      continue;
    }
    ListCell* cell = source->CellView(*this, i, i);
    // The row stays blank, and since the range is already recorded, the source is asked again only
    // when the range changes or the list reloads.
    if (!cell) {
      Log::Warning("RecyclingListView: " + ToString() + " got no cell for row " + std::to_string(i));
      continue;
    }
    Place(*cell, i);
    next.emplace_back(cell);
  }
  active_ = std::move(next);
}

// The order matters: the content is set up before its position is read, and the new length is
// known before the old position is clamped to it. Negative counts and sizes are taken as 0.
void RecyclingListView::ReloadData(bool keepPosition) {
  SetupContent();
  const float old = ScrollPosition();
  ListDataSource* source = DataSource();
  const int count = source ? std::max(0, source->CellCount()) : 0;
  sizes_.assign(static_cast<size_t>(count), 0);
  starts_.assign(static_cast<size_t>(count), 0);
  float running = PaddingStart();
  for (int i = 0; i < count; ++i) {
    sizes_[i] = std::max(0.0f, source->CellSize(i));
    starts_[i] = running;
    // No spacing follows the last row. Three rows of 50 with spacing 5 and padding 10 at both ends
    // start at 10, 65 and 120, and the content is 180 long.
    running += sizes_[i] + (i + 1 < count ? spacing_ : 0);
  }
  contentLength_ = running + PaddingEnd();
  SizeContent();
  RecycleAll();
  // A running jump aims at a target worked out from the old row lengths.
  jump_.Kill();
  jumping_ = false;
  // Writes the position without the cell update SetScrollPosition would make: the one below is forced.
  if (RectTransform* content = Container())
    WriteContentPosition(*content, keepPosition ? std::clamp(old, 0.0f, ScrollSize()) : 0.0f);
  if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
  UpdateCells(true);
}

// ActiveCells returns a separate vector, so a RefreshCell that scrolls the list does not change
// the one being looped over.
void RecyclingListView::RefreshActiveCells() {
  for (ListCell* cell : ActiveCells()) Guarded("ListCell::RefreshCell", [&] { cell->RefreshCell(); });
}

// Active cells are untouched and return to a pool under their old key when they scroll out.
void RecyclingListView::ClearRecycled() {
  for (auto& [key, pool] : recycled_)
    for (const Ref<ListCell>& c : pool)
      if (ListCell* cell = c.Get()) Destroy(cell->GetGameObject());
  recycled_.clear();
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        bool useSpacing, Ease ease, float duration,
                                        std::function<void()> onComplete) {
  if (dataIndex < 0 || dataIndex >= NumberOfCells()) return;
  // The first cell's lead-in is the list's leading padding (the last one's trailing padding comes through the
  // clamp), so a jump to either end never leaves that cell against the viewport's edge.
  const float gap = dataIndex == 0 ? PaddingStart() : useSpacing ? spacing_ : 0;
  const float start = starts_[dataIndex] - gap;
  const float length = sizes_[dataIndex] + gap;
  // With rows of 50 starting at 10, 65 and 120, spacing 5, a viewport of 100 and a range of 80,
  // row 1 with both offsets 0 gives 60. With both at 0.5 it gives 60 + 27.5 - 50 = 37.5, which
  // centres it. Row 2 at 0 would give 115 and is held at 80.
  const float target =
      std::clamp(start + cellOffset * length - scrollerOffset * ViewportSize(), 0.0f, ScrollSize());
  jump_.Kill();
  jumping_ = false;
  if (duration <= 0) {
    SetScrollPosition(target);
    if (onComplete) Guarded("list jump completion", onComplete);
    return;
  }
  // Set only after the old jump is killed, because that tween's OnKill clears the flag.
  jumping_ = true;
  jump_ = Tweens::To([this] { return ScrollPosition(); }, [this](float p) { SetScrollPosition(p); }, target,
                     duration)
              .SetEase(ease)
              .SetUnscaledTime(true)
              .SetTarget(Ref<Object>(this))
              .OnComplete([this, done = std::move(onComplete)] {
                // Cleared before `done` runs, so this line cannot undo the flag of a new jump
                // started there.
                jumping_ = false;
                if (done) done();
              })
              .OnKill([this] { jumping_ = false; });
}

// Compares the position with the last frame's, so even an instant jump counts as moving for one
// frame and as at rest in the next.
void RecyclingListView::LateUpdate() {
  const ScrollRect* scroll = GetScrollRect();
  const float position = ScrollPosition();
  const bool moving = jumping_ || position != lastPosition_ ||
                      (scroll && (scroll->IsDragging() || scroll->Velocity() != Vector2{}));
  lastPosition_ = position;
  if (moving != scrolling_) {
    // Stored before the event, so listeners that ask IsScrolling get the new state.
    scrolling_ = moving;
    onScrollingChanged.Invoke(moving);
  }
  // Also catches moves of the content that did not come through the scroll rect.
  UpdateCells(false);
}

}  // namespace engine

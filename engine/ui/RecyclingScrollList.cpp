/*
 * Lays out a long list of variable-size cells along one axis and keeps cell objects only for the
 * stretch in and around the view. ReloadData asks the delegate for the count and sizes and builds
 * the two parallel arrays, sizes and starts, that the position queries read. A content move
 * through SetContentAnchoredPosition leads to RefreshVisible, which pools the cells that left the
 * window and asks the delegate for those that entered; the delegate in turn calls back into
 * GetCellView for a pooled or new cell. Spacing and padding changes reach the cell starts only at
 * the next ReloadData.
 */
#include "engine/ui/RecyclingScrollList.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/IRecyclingScrollListDelegate.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RecyclingScrollList::Awake() {
    SetupContent();
}

// Only the content is set up again here. Shown cells, sizes and starts stay as they were measured
// for the earlier direction until ReloadData runs.
void RecyclingScrollList::SetScrollDirection(ScrollDirection direction) {
    _direction = direction;
    SetupContent();
}

// Pins the content to the leading edge of the view with a top-left pivot, so its anchored position
// along the scroll axis is the scroll distance itself. That coordinate is kept while the cross one
// is zeroed. Repeated calls reuse the existing content.
void RecyclingScrollList::SetupContent() {
    RectTransform::Ensure(gameObject());
    SetHorizontal(!Vertical());
    SetVertical(Vertical());
    if (!content()) {
        GameObject* object = GameObject::Create("Content", &gameObject());
        SetContent(&RectTransform::Ensure(*object));
    }
    RectTransform* c = content();
    if (Vertical()) {
        c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        c->SetPivot({0.0f, 1.0f});
        c->SetAnchoredPosition({0.0f, c->anchoredPosition().y});
        // The vertical anchors coincide, so this delta is the full height, while 0 across means as
        // wide as the parent. A 300 unit list in a 500 unit view gets 500.
        c->SetSizeDelta({0.0f, std::max(ContentSize(), ViewSize())});
    } else {
        c->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        c->SetPivot({0.0f, 1.0f});
        c->SetAnchoredPosition({c->anchoredPosition().x, 0.0f});
        c->SetSizeDelta({std::max(ContentSize(), ViewSize()), 0.0f});
    }
}

float RecyclingScrollList::LeadingPadding() const {
    return static_cast<float>(Vertical() ? _padding.top : _padding.left);
}

float RecyclingScrollList::TrailingPadding() const {
    return static_cast<float>(Vertical() ? _padding.bottom : _padding.right);
}

float RecyclingScrollList::ViewSize() const {
    const Rect view = ViewBounds();
    return Vertical() ? view.height : view.width;
}

// Spacing counts only between cells. Paddings of 10 and 10, three cells of 100 and a spacing of 5
// give 20 + 300 + 10 = 330.
float RecyclingScrollList::ContentSize() const {
    float total = LeadingPadding() + TrailingPadding() + _trailingPadder;
    for (float s : _sizes)
        total += s;
    if (_sizes.size() > 1)
        total += _spacing * static_cast<float>(_sizes.size() - 1);
    return total;
}

float RecyclingScrollList::ScrollSize() const {
    return std::max(0.0f, ContentSize() - ViewSize());
}

// Scrolling down moves the content up (positive y), but scrolling right moves it left (negative
// x), hence the sign change. The result is not clamped, unlike what SetScrollPosition writes.
float RecyclingScrollList::ScrollPosition() const {
    const RectTransform* c = content();
    if (!c)
        return 0.0f;
    return Vertical() ? c->anchoredPosition().y : -c->anchoredPosition().x;
}

void RecyclingScrollList::SetScrollPosition(float position) {
    RectTransform* c = content();
    if (!c)
        return;
    position = std::clamp(position, 0.0f, ScrollSize());
    if (Vertical())
        SetContentAnchoredPosition({c->anchoredPosition().x, position});
    else
        SetContentAnchoredPosition({-position, c->anchoredPosition().y});
    // The cells already match the new position here, because SetContentAnchoredPosition refreshes
    // them first.
    NotifyIfMoved();
}

float RecyclingScrollList::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    // A list that fits its view has a scroll size of 0, which must not become a divisor.
    return size > 0.0f ? std::clamp(ScrollPosition() / size, 0.0f, 1.0f) : 0.0f;
}

float RecyclingScrollList::GetCellStart(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells())
        return 0.0f;
    return _starts[static_cast<size_t>(dataIndex)];
}

float RecyclingScrollList::GetCellSize(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= NumberOfCells())
        return 0.0f;
    return _sizes[static_cast<size_t>(dataIndex)];
}

// With starts 0, 105 and 210, position 102 gives cell 0. The small tolerance absorbs rounding:
// 104.9995 gives cell 1. A position in the leading padding yields -1 before the clamp and so ends
// as cell 0.
int RecyclingScrollList::GetCellIndexAtPosition(float position) const {
    const int n = NumberOfCells();
    if (n == 0)
        return -1;
    // The spacing after a cell belongs to it; the upper bound finds the last cell starting at or before.
    auto it = std::upper_bound(_starts.begin(), _starts.end(), position + 0.001f);
    const int index = static_cast<int>(it - _starts.begin()) - 1;
    return std::clamp(index, 0, n - 1);
}

int RecyclingScrollList::StartDataIndex() const {
    return GetCellIndexAtPosition(ScrollPosition());
}

int RecyclingScrollList::EndDataIndex() const {
    const int n = NumberOfCells();
    if (n == 0)
        return -1;
    const float end = ScrollPosition() + ViewSize();
    int last = StartDataIndex();
    // The tolerance leaves out a cell that only touches the end of the view: with starts 0, 100,
    // 200, a view of 200 and position 0, the last index is 1.
    while (last + 1 < n && _starts[static_cast<size_t>(last + 1)] < end - 0.001f)
        ++last;
    return last;
}

RecyclingCellView* RecyclingScrollList::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& h : _active)
        if (RecyclingCellView* cell = h.Get(); cell && cell->_dataIndex == dataIndex)
            return cell;
    return nullptr;
}

std::vector<RecyclingCellView*> RecyclingScrollList::ActiveCellViews() const {
    std::vector<RecyclingCellView*> out;
    for (const auto& h : _active)
        if (RecyclingCellView* cell = h.Get())
            out.push_back(cell);
    return out;
}

int RecyclingScrollList::PooledCellCount() const {
    int count = 0;
    for (const auto& [id, cells] : _pool)
        for (const auto& h : cells)
            if (h.Get())
                ++count;
    return count;
}

// A reused cell still holds its earlier content and data index while the delegate fills it;
// RefreshVisible sets the new index only afterwards. The delegate must therefore work from the
// index it was passed.
RecyclingCellView* RecyclingScrollList::GetCellView(const std::string& identifier, const CellBuilder& build) {
    RectTransform* c = content();
    if (!c)
        return nullptr;
    auto& pool = _pool[identifier];
    while (!pool.empty()) {
        RecyclingCellView* cell = pool.back().Get();
        // Popped before the check, so handles of destroyed cells drop out of the pool as they are
        // met.
        pool.pop_back();
        if (cell && cell->IsAlive()) {
            cell->gameObject().SetActive(true);
            return cell;
        }
    }
    if (!build)
        return nullptr;
    RecyclingCellView* cell = build(c->gameObject());
    if (!cell)
        return nullptr;
    // PlaceCell's anchors are fractions of the parent, so the cell has to sit directly under the
    // content.
    if (cell->gameObject().Parent() != &c->gameObject())
        cell->gameObject().SetParent(&c->gameObject(), false);
    // Recycle files the cell under this identifier, which must match the pool searched above.
    cell->SetCellIdentifier(identifier);
    ++_created;
    return cell;
}

// Does not remove the cell from the active list; the callers do that. The callback sees the cell
// as inactive but still with the data index it last showed.
void RecyclingScrollList::Recycle(RecyclingCellView* cell) {
    if (!cell)
        return;
    cell->_active = false;
    if (cell->IsAlive()) {
        cell->gameObject().SetActive(false);
        _pool[cell->cellIdentifier()].emplace_back(cell);
    }
    if (cellViewVisibilityChanged)
        cellViewVisibilityChanged(*cell);
}

void RecyclingScrollList::RecycleAll() {
    // Taken out first, so callbacks run by Recycle find no active cells and cannot disturb this
    // loop.
    auto active = std::move(_active);
    _active.clear();
    for (auto& h : active)
        Recycle(h.Get());
}

// Stretches the cell across the content and sets its start along the scroll axis. The cross offset
// is half the difference of the paddings, because the pivot is centred there: left 20 and right
// 10, with 30 taken off the width, shift the centre by 5, so the left edge lands at 20. The start
// is negated for a vertical list because y grows upwards.
void RecyclingScrollList::PlaceCell(RecyclingCellView& cell, int dataIndex) {
    RectTransform& rt = RectTransform::Ensure(cell.gameObject());
    const float start = GetCellStart(dataIndex);
    const float size = GetCellSize(dataIndex);
    if (Vertical()) {
        rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rt.SetPivot({0.5f, 1.0f});
        rt.SetSizeDelta({-static_cast<float>(_padding.horizontal()), size});
        rt.SetAnchoredPosition({static_cast<float>(_padding.left - _padding.right) * 0.5f, -start});
    } else {
        rt.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        rt.SetPivot({0.0f, 0.5f});
        rt.SetSizeDelta({size, -static_cast<float>(_padding.vertical())});
        rt.SetAnchoredPosition({start, static_cast<float>(_padding.bottom - _padding.top) * 0.5f});
    }
}

void RecyclingScrollList::RefreshVisible() {
    // The delegate and the visibility callback may move the content, which leads back here; the
    // nested call returns at once and leaves the cell list to the outer one.
    if (_refreshing || !_delegate || !content())
        return;
    _refreshing = true;
    const int n = NumberOfCells();
    const float position = ScrollPosition();
    const float lo = position - _lookAheadBefore;
    const float hi = position + ViewSize() + _lookAheadAfter;
    // These values form an empty range: if no cell meets the window, every shown cell counts as
    // outside and the fetch loop does not run. With cells of 100, no spacing or look-ahead, a view
    // of 200 and position 250, the window 250 to 450 gives cells 2 to 4.
    int first = n;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        const float start = _starts[static_cast<size_t>(i)];
        const float end = start + _sizes[static_cast<size_t>(i)];
        if (end > lo && start < hi) {
            first = std::min(first, i);
            last = i;
        }
    }
    // Out of view first, so their cells can be handed out again at once.
    std::vector<Handle<RecyclingCellView>> keep;
    for (auto& h : _active) {
        RecyclingCellView* cell = h.Get();
        if (!cell)
            continue;
        if (cell->_dataIndex < first || cell->_dataIndex > last)
            Recycle(cell);
        else
            keep.push_back(h);
    }
    _active = std::move(keep);
    for (int i = first; i <= last; ++i) {
        // A cell that stays in range is not fetched again, so changed data shows only after
        // RefreshActiveCellViews or ReloadData.
        if (GetCellViewAtDataIndex(i))
            continue;
        RecyclingCellView* cell = _delegate->GetCellView(*this, i, i);
        // An index without a cell stays a gap and is asked for again at the next refresh.
        if (!cell)
            continue;
        cell->_dataIndex = i;
        cell->_cellIndex = i;
        cell->_active = true;
        PlaceCell(*cell, i);
        _active.emplace_back(cell);
        if (cellViewVisibilityChanged)
            cellViewVisibilityChanged(*cell);
    }
    // New cells were appended, so after scrolling back low indices follow high ones. Destroyed
    // cells count as -1 and sort to the front.
    std::sort(_active.begin(), _active.end(), [](const auto& a, const auto& b) {
        const RecyclingCellView* ca = a.Get();
        const RecyclingCellView* cb = b.Get();
        return (ca ? ca->_dataIndex : -1) < (cb ? cb->_dataIndex : -1);
    });
    _refreshing = false;
}

// Tween, snap and movement are stopped first, so that nothing left from the old list moves the new
// one. The sizes must be complete before SetupContent, which derives the content size from them.
void RecyclingScrollList::ReloadData(float scrollPositionFactor) {
    _tween.Kill(false);
    _tween = Tween();
    _tweening = false;
    _snapArmed = false;
    StopMovement();
    RecycleAll();
    _sizes.clear();
    _starts.clear();
    const int n = _delegate ? std::max(0, _delegate->GetNumberOfCells(*this)) : 0;
    float position = LeadingPadding();
    for (int i = 0; i < n; ++i) {
        // With a leading padding of 10, sizes 100 and 50 and a spacing of 5, the starts are 10 and
        // 115. Negative sizes count as 0.
        const float size = std::max(0.0f, _delegate->GetCellViewSize(*this, i));
        _starts.push_back(position);
        _sizes.push_back(size);
        position += size + _spacing;
    }
    SetupContent();
    // Clamping alone would let NaN through.
    const float factor = std::isfinite(scrollPositionFactor) ? std::clamp(scrollPositionFactor, 0.0f, 1.0f) : 0.0f;
    SetScrollPosition(factor * ScrollSize());
    RefreshVisible();
}

// Keeps the fraction, not the cell: halfway through a scroll size of 1000 is 500, and becomes 1000
// if the size grows to 2000.
void RecyclingScrollList::ReloadDataKeepingPosition() {
    ReloadData(NormalizedScrollPosition());
}

void RecyclingScrollList::RefreshActiveCellViews() {
    for (RecyclingCellView* cell : ActiveCellViews())
        cell->RefreshCellView();
}

void RecyclingScrollList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset, bool useSpacing,
                                          Ease tweenType, float tweenTime, std::function<void()> jumpComplete) {
    if (dataIndex < 0 || dataIndex >= NumberOfCells())
        return;
    float cellStart = GetCellStart(dataIndex);
    float cellSize = GetCellSize(dataIndex);
    if (useSpacing) {
        cellStart -= _spacing * 0.5f;
        cellSize += _spacing;
    }
    // For a cell at 330 of size 100 with spacing 10, the widened cell starts at 325 and is 110
    // long. Offsets of 0.5 in a view of 300 give 325 + 55 - 150 = 230, which centres the cell.
    // Near the ends the clamp wins over the requested offsets.
    const float target =
        std::clamp(cellStart + cellSize * cellOffset - ViewSize() * scrollerOffset, 0.0f, ScrollSize());
    // Must come before the flag is set below, since the old tween's kill handler clears it.
    _tween.Kill(false);
    _tween = Tween();
    StopMovement();
    if (tweenTime <= 0.0f) {
        _tweening = false;
        SetScrollPosition(target);
        if (jumpComplete)
            jumpComplete();
        return;
    }
    _tweening = true;
    // The callbacks hold a handle rather than a bare pointer, so they do nothing once the list is
    // gone.
    Handle<RecyclingScrollList> self(this);
    _tween = Tween::To([self] { return self ? self->ScrollPosition() : 0.0f; },
                       [self](float v) {
                           if (self)
                               self->SetScrollPosition(v);
                       },
                       target, tweenTime)
                 .SetEase(tweenType)
                 .SetUnscaled(true)
                 .SetTarget(&gameObject())
                 .OnKill([self] {
                     if (self)
                         self->_tweening = false;
                 })
                 .OnComplete([self, jumpComplete] {
                     // Cleared first, so jumpComplete sees the list as no longer tweening.
                     if (self)
                         self->_tweening = false;
                     if (self && jumpComplete)
                         jumpComplete();
                 });
}

void RecyclingScrollList::SetContentAnchoredPosition(Vector2 position) {
    ScrollRect::SetContentAnchoredPosition(position);
    RefreshVisible();
}

void RecyclingScrollList::OnBeginDrag(PointerEventData& eventData) {
    // A drag that starts during a jump is not passed on, so the tween keeps control of the
    // position.
    if (_tweening)
        return;
    _snapArmed = false;
    ScrollRect::OnBeginDrag(eventData);
}

void RecyclingScrollList::OnDrag(PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
}

void RecyclingScrollList::OnEndDrag(PointerEventData& eventData) {
    // Read before the base class ends the drag; a release without a drag must not arm the snap.
    const bool wasDragging = IsDragging();
    ScrollRect::OnEndDrag(eventData);
    if (wasDragging)
        _snapArmed = _snapping;
}

void RecyclingScrollList::CheckSnap() {
    if (!_snapArmed || !_snapping || IsDragging() || _tweening || NumberOfCells() == 0)
        return;
    const float speed = Vertical() ? velocity().y : velocity().x;
    if (std::fabs(speed) >= _snapVelocityThreshold)
        return;
    // Disarmed before the jump, so each drag snaps at most once, even when a tween time of 0
    // finishes the jump inside the call below.
    _snapArmed = false;
    const int index = GetCellIndexAtPosition(ScrollPosition() + ViewSize() * _snapWatchOffset);
    Handle<RecyclingScrollList> self(this);
    JumpToDataIndex(index, _snapJumpToOffset, _snapCellCenterOffset, _snapUseCellSpacing, _snapTweenType,
                    _snapTweenTime, [self, index] {
                        if (self && self->scrollerSnapped)
                            self->scrollerSnapped(index);
                    });
}

void RecyclingScrollList::LateUpdate() {
    // A running tween sets the position itself, so the inertial movement must not write it as
    // well.
    if (!_tweening)
        UpdateMovement(Time::UnscaledDeltaTime());
    CheckSnap();
}

void RecyclingScrollList::OnDestroy() {
    _tween.Kill(false);
    _tween = Tween();
}

} // namespace engine

#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/ScrollRect.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class IRecyclingScrollListDelegate;

// A scroll view over a long list that keeps only the cells in view (plus the look-ahead) alive: cells that scroll
// out go back to a pool and are handed out again for the cells that scroll in. The delegate gives the number of
// cells, the size of each and the cell for an index. Scroll positions are canvas units from the top (vertical) or
// left (horizontal); the normalised position is 0 at the top (left) and 1 at the end. Cells are laid out after
// the leading padding, `spacing` apart, then the trailing padding and the trailing padder; the content is never
// shorter than the view, so a short list sits at the top. With snapping, once a drag or flick slows below the
// threshold, the cell under the watch point is brought to the jump point with a tween (paged lists).
class RecyclingScrollList : public ScrollRect {
public:
    enum class ScrollDirection { Vertical, Horizontal };
    // Makes a new cell under `parent` (the content) from the list's template.
    using CellBuilder = std::function<RecyclingCellView*(GameObject& parent)>;

    IRecyclingScrollListDelegate* Delegate() const { return _delegate; }
    // The delegate must outlive the list or be cleared first.
    void SetDelegate(IRecyclingScrollListDelegate* listDelegate) { _delegate = listDelegate; }

    ScrollDirection scrollDirection() const { return _direction; }
    void SetScrollDirection(ScrollDirection direction);
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // top and bottom for a vertical list, left and right for a horizontal one.
    const RectOffset& padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    // Extra room after the last cell and the padding.
    float trailingPadder() const { return _trailingPadder; }
    void SetTrailingPadder(float size) { _trailingPadder = size; }
    // Canvas units before and after the view in which cells are kept alive as well.
    float lookAheadBefore() const { return _lookAheadBefore; }
    void SetLookAheadBefore(float units) { _lookAheadBefore = units; }
    float lookAheadAfter() const { return _lookAheadAfter; }
    void SetLookAheadAfter(float units) { _lookAheadAfter = units; }

    // Snapping of paged lists.
    bool snapping() const { return _snapping; }
    void SetSnapping(bool snapping) { _snapping = snapping; }
    // Below this speed (canvas units per second) the list snaps.
    float snapVelocityThreshold() const { return _snapVelocityThreshold; }
    void SetSnapVelocityThreshold(float threshold) { _snapVelocityThreshold = threshold; }
    // The point of the view (0 start .. 1 end) whose cell is snapped, where it goes, and which point of that cell.
    float snapWatchOffset() const { return _snapWatchOffset; }
    void SetSnapWatchOffset(float offset) { _snapWatchOffset = offset; }
    float snapJumpToOffset() const { return _snapJumpToOffset; }
    void SetSnapJumpToOffset(float offset) { _snapJumpToOffset = offset; }
    float snapCellCenterOffset() const { return _snapCellCenterOffset; }
    void SetSnapCellCenterOffset(float offset) { _snapCellCenterOffset = offset; }
    bool snapUseCellSpacing() const { return _snapUseCellSpacing; }
    void SetSnapUseCellSpacing(bool use) { _snapUseCellSpacing = use; }
    Ease snapTweenType() const { return _snapTweenType; }
    void SetSnapTweenType(Ease ease) { _snapTweenType = ease; }
    float snapTweenTime() const { return _snapTweenTime; }
    void SetSnapTweenTime(float seconds) { _snapTweenTime = seconds; }
    // Called with the data index of the cell snapped to.
    std::function<void(int dataIndex)> scrollerSnapped;
    // Called for a cell as it is shown or taken out of view.
    std::function<void(RecyclingCellView& cell)> cellViewVisibilityChanged;

    // A cell for the delegate to fill: one from the pool of `identifier`, or a new one made by `build`. None when
    // the list has no content or the builder makes none.
    RecyclingCellView* GetCellView(const std::string& identifier, const CellBuilder& build);

    // Asks the delegate again for everything and shows the list at normalised position `scrollPositionFactor`.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Reloads at the normalised position the list has now.
    void ReloadDataKeepingPosition();
    // Calls RefreshCellView on every shown cell.
    void RefreshActiveCellViews();
    // Brings cell `dataIndex` into view: its point `cellOffset` (0 start .. 1 end; with `useSpacing` the spacing
    // around it counts as part of it) to the point `scrollerOffset` of the view, at once for a tween time of 0 or
    // less, else with a tween of `tweenType` over `tweenTime` unscaled seconds. The position is kept within the
    // list. `jumpComplete` runs when it is there. An index outside the list does nothing.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f, bool useSpacing = true,
                         Ease tweenType = Ease::Linear, float tweenTime = 0.0f,
                         std::function<void()> jumpComplete = {});
    bool IsTweening() const { return _tweening; }

    int NumberOfCells() const { return static_cast<int>(_sizes.size()); }
    float ScrollPosition() const;
    // Kept within 0 and ScrollSize.
    void SetScrollPosition(float position);
    // How far the list scrolls: content size minus view size, at least 0.
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    float ViewSize() const;
    float ContentSize() const;
    // Where cell `dataIndex` starts and its size.
    float GetCellStart(int dataIndex) const;
    float GetCellSize(int dataIndex) const;
    // The data index of the cell at a scroll position (the nearest one at the ends); -1 for an empty list.
    int GetCellIndexAtPosition(float position) const;
    // The first and last data index in view (without look-ahead); -1 for an empty list.
    int StartDataIndex() const;
    int EndDataIndex() const;
    // The shown cell of `dataIndex`, or none.
    RecyclingCellView* GetCellViewAtDataIndex(int dataIndex) const;
    std::vector<RecyclingCellView*> ActiveCellViews() const;
    int PooledCellCount() const;
    int CreatedCellCount() const { return _created; }

    void Awake() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void SetContentAnchoredPosition(Vector2 position) override;

private:
    bool Vertical() const { return _direction == ScrollDirection::Vertical; }
    void SetupContent();
    void Recycle(RecyclingCellView* cell);
    void RecycleAll();
    void RefreshVisible();
    void PlaceCell(RecyclingCellView& cell, int dataIndex);
    void CheckSnap();
    float LeadingPadding() const;
    float TrailingPadding() const;

    IRecyclingScrollListDelegate* _delegate = nullptr;
    ScrollDirection _direction = ScrollDirection::Vertical;
    float _spacing = 0.0f;
    RectOffset _padding;
    float _trailingPadder = 0.0f;
    float _lookAheadBefore = 0.0f;
    float _lookAheadAfter = 0.0f;
    bool _snapping = false;
    float _snapVelocityThreshold = 100.0f;
    float _snapWatchOffset = 0.5f;
    float _snapJumpToOffset = 0.5f;
    float _snapCellCenterOffset = 0.5f;
    bool _snapUseCellSpacing = true;
    Ease _snapTweenType = Ease::Linear;
    float _snapTweenTime = 0.2f;
    bool _snapArmed = false;

    std::vector<float> _sizes;
    std::vector<float> _starts;
    // Shown cells by data index, and the pooled ones by identifier; handles, as a cell may be destroyed by others.
    std::vector<Handle<RecyclingCellView>> _active;
    std::map<std::string, std::vector<Handle<RecyclingCellView>>> _pool;
    int _created = 0;
    bool _tweening = false;
    Tween _tween;
    bool _refreshing = false;
};

} // namespace engine

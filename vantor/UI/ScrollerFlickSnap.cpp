/*
 * Snaps a recycling list to whole pages after a drag or a flick call and marks the page with a row
 * of dots. OnBeginDrag records the pointer and page, OnEndDrag picks a neighbour from the
 * direction of movement, and a tweened jump goes there. The dots are updated together with the
 * jump.
 */
#include "vantor/UI/ScrollerFlickSnap.h"

#include <algorithm>

void ScrollerFlickSnap::Start() {
    SetCountDot(0);
    // Surplus dots are hidden and dropped from the list: with five dots and three elements, the
    // last two go.
    while (static_cast<int>(countDot.size()) > _maxDataElements) {
        if (Vantor::UI::UISwitchColor* dot = countDot.back().Get())
            dot->gameObject().SetActive(false);
        countDot.pop_back();
    }
}

int ScrollerFlickSnap::ClampPage(int index) const {
    // The inner max keeps the upper bound at 0 or more, since std::clamp needs bounds in order
    // even when there are no elements.
    return std::clamp(index, 0, std::max(_maxDataElements - 1, 0));
}

void ScrollerFlickSnap::JumpAtOnce(int index) {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->JumpToDataIndex(index, 0.0f, 0.0f, true, engine::Ease::Linear, 0.0f);
}

void ScrollerFlickSnap::JumpWithTween(int index) {
    if (engine::RecyclingScrollList* list = scroller.Get())
        list->JumpToDataIndex(index, 0.0f, 0.0f, true, snapTweenType, snapTweenTime);
}

void ScrollerFlickSnap::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::RecyclingScrollList* list = scroller.Get();
    // A drag begun during a running jump is not recorded, so _isDragging stays false and OnEndDrag
    // settles on the page in view.
    if (!list || list->IsTweening())
        return;
    _isDragging = true;
    _dragStartPosition = eventData.position;
    _currentIndex = list->StartDataIndex();
}

void ScrollerFlickSnap::OnEndDrag(engine::PointerEventData& eventData) {
    engine::RecyclingScrollList* list = scroller.Get();
    if (!list)
        return;
    if (!_isDragging) {
        const int start = list->StartDataIndex();
        JumpAtOnce(start);
        SetCountDot(start);
        return;
    }
    _isDragging = false;

    const engine::Vector2 end = eventData.position;
    bool moved = false;
    int target = -1;
    if (scrollerType == ScrollerType::Horizontal && end.x != _dragStartPosition.x) {
        moved = true;
        // Dragging left goes forward: from x 300 to 200 on page 2 gives page 3. The distance does
        // not matter, just the direction.
        target = end.x < _dragStartPosition.x ? _currentIndex + 1 : _currentIndex - 1;
    } else if (scrollerType == ScrollerType::Vertical && end.y != _dragStartPosition.y) {
        moved = true;
        // The vertical case counts from the page in view at release, the horizontal one from the
        // page where the drag began.
        const int start = list->StartDataIndex();
        target = end.y < _dragStartPosition.y ? start - 1 : start + 1;
    }
    // A backward drag on page 0 also gives -1 and so returns to the page in view. A forward drag
    // on the last page passes this test and is held there by ClampPage.
    if (!moved || target == -1 || _maxDataElements <= 0) {
        // Back to the page in view, with its own dot marked.
        const int start = list->StartDataIndex();
        JumpAtOnce(start);
        SetCountDot(std::max(start, 0));
        return;
    }
    const int page = ClampPage(target);
    JumpWithTween(page);
    SetCountDot(page);
}

void ScrollerFlickSnap::FlickLeft() {
    engine::RecyclingScrollList* list = scroller.Get();
    if (!list || _maxDataElements <= 0)
        return;
    const int page = ClampPage(list->StartDataIndex() - 1);
    JumpWithTween(page);
    SetCountDot(page);
}

void ScrollerFlickSnap::FlickRight() {
    engine::RecyclingScrollList* list = scroller.Get();
    if (!list || _maxDataElements <= 0)
        return;
    const int page = ClampPage(list->StartDataIndex() + 1);
    JumpWithTween(page);
    SetCountDot(page);
}

void ScrollerFlickSnap::SetCountDot(int index) {
    if (countDot.empty())
        return;
    // All dots go off before one goes on, so no earlier mark has to be remembered.
    for (auto& handle : countDot)
        if (Vantor::UI::UISwitchColor* dot = handle.Get())
            dot->Switch(false);
    // With fewer dots than pages the last dot stands for the rest: page 4 with three dots lights
    // dot 2.
    const int clamped = std::clamp(index, 0, static_cast<int>(countDot.size()) - 1);
    if (Vantor::UI::UISwitchColor* dot = countDot[static_cast<std::size_t>(clamped)].Get())
        dot->Switch(true);
}

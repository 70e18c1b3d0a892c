#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RecyclingScrollList.h"
#include "vantor/UI/UISwitchColor.h"

#include <cstdint>
#include <vector>

// Turns a drag on a recycling scroll list into a step of one page, with a dot per page (put it on the list's
// object, so that it receives the list's drags).
class ScrollerFlickSnap : public engine::Component, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    enum class ScrollerType : std::int32_t { None = 0, Horizontal = 1, Vertical = 2 };

    engine::Handle<engine::RecyclingScrollList> scroller;
    engine::Ease snapTweenType = engine::Ease::Linear;
    float snapTweenTime = 0.2f;
    ScrollerType scrollerType = ScrollerType::None;
    std::vector<engine::Handle<Vantor::UI::UISwitchColor>> countDot;

    int MaxDataElements() const { return _maxDataElements; }
    // Set by the owner after each reload.
    void SetMaxDataElements(int count) { _maxDataElements = count; }

    // Marks the first dot and drops the dots beyond the number of pages.
    void Start() override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void FlickLeft();
    void FlickRight();
    void SetCountDot(int index);

    bool IsDragging() const { return _isDragging; }
    int CurrentIndex() const { return _currentIndex; }

private:
    void JumpAtOnce(int index);
    void JumpWithTween(int index);
    int ClampPage(int index) const;

    int _maxDataElements = 0;
    bool _isDragging = false;
    engine::Vector2 _dragStartPosition{};
    int _currentIndex = -1;
};

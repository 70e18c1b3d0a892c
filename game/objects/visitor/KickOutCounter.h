#pragma once

#include "engine/core/Handle.h"

namespace Vantor::UI {
class UIGuage;
}

// The kicks that turn a bad visitor out, the player's taps and a security guard's pushes alike, shown on the gauge
// over its head. Kicks count until the row's number is reached; after that the visitor takes no more.
class KickOutCounter {
public:
    // An empty gauge of the row's number of kicks; none without a gauge.
    void Initialize(Vantor::UI::UIGuage* gauge, int exitTouchCount);
    // The kicks counted so far, on the gauge as well; answers whether kicks still count.
    bool SetCount(int count);

    int Count() const { return _count; }
    bool IsCounting() const { return _isCounting; }
    int ExitTouchCount() const { return _exitTouchCount; }

private:
    engine::Handle<Vantor::UI::UIGuage> _gauge;
    int _exitTouchCount = 0;
    int _count = 0;
    bool _isCounting = false;
};

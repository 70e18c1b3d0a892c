/*
 * Compares a kick count with a limit and mirrors it on a gauge; counting opens only through
 * SetCount, not Initialize.
 */
#include "game/objects/visitor/KickOutCounter.h"

#include "vantor/UI/UIGuage.h"

void KickOutCounter::Initialize(Vantor::UI::UIGuage* gauge, int exitTouchCount) {
    _gauge = gauge;
    _exitTouchCount = exitTouchCount;
    if (gauge != nullptr)
        gauge->Initialize(static_cast<float>(exitTouchCount), 0.0f, "");
}

bool KickOutCounter::SetCount(int count) {
    _count = count;
    if (Vantor::UI::UIGuage* gauge = _gauge.Get())
        gauge->UpdateGuage(static_cast<float>(_exitTouchCount), static_cast<float>(count), "");
    // With a limit of 3, counts 0 to 2 answer true and 3 answers false.
    _isCounting = count < _exitTouchCount;
    return _isCounting;
}

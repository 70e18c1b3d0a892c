/*
 * Shows, moves and retires the mark; clearing the shown flag before the callback keeps a repeated
 * hide from finishing twice.
 */
#include "game/objects/facility/OverheadMark.h"

#include "engine/core/GameObject.h"

#include <utility>

void OverheadMark::Show(engine::Vector3 position, FinishCallback cbFinish) {
    transform().SetPosition(position);
    _cbFinish = std::move(cbFinish);
    _isShown = true;
    gameObject().SetActive(true);
}

void OverheadMark::MoveTo(engine::Vector3 position) {
    transform().SetPosition(position);
}

void OverheadMark::Hide() {
    if (!_isShown)
        return;
    _isShown = false;
    gameObject().SetActive(false);
    // The member is emptied first, so the callback may show the mark again.
    FinishCallback cbFinish = std::move(_cbFinish);
    _cbFinish = nullptr;
    if (cbFinish)
        cbFinish(InstanceID());
}

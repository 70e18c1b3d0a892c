#pragma once

#include "engine/physics/Collider2D.h"
#include "vantor/Input/ITouchable.h"

// A staff kind that the player taps (the couriers and the anglers): its own touch collider, switched by the kind, and
// a tap that clicks its balloon. Presses, holds and drags do nothing.
template <class Base> class TouchableStaff : public Base, public ITouchable {
public:
    // Authored with the template.
    engine::Collider2D* touchCollider = nullptr;

    virtual void OnClickBalloon() = 0;

    int TouchableID() const override { return this->InstanceID(); }
    int SortingLayerID() const override { return this->MainSortingLayerID(); }
    void EnableTouchColliders(bool enable) override {
        if (touchCollider != nullptr)
            touchCollider->SetEnabled(enable);
    }
    bool IsTouchableState() const override { return true; }
    void OnInputPressed(engine::Vector2) override {}
    void OnInputReleased() override {}
    void OnInputTap(engine::Vector2) override { OnClickBalloon(); }
    void OnInputHold(engine::Vector2) override {}
    void OnInputDrag(engine::Vector2, engine::Vector2) override {}
};

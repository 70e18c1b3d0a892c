#pragma once

#include "engine/core/Component.h"
#include "vantor/Domain/Staff.h"

// The gauge standing in the world for one delivery staff member while out on a delivery. So far only its place in
// the world: it files itself with the world manager when it starts and is initialised with the world.
class DeliveryTimerObject : public engine::Component {
public:
    // Authored.
    Staff::Code staffCode = Staff::Code::None;

    Staff::Code StaffCode() const { return staffCode; }
    bool IsInitialized() const { return _initialized; }

    void Start() override;
    virtual void Initialize() { _initialized = true; }

private:
    bool _initialized = false;
};

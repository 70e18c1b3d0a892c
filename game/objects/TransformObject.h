#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <string_view>

// The base of everything that stands or walks in the world and returns to a pool: begun at a start position with
// the callback that hands it back, ended once.
class TransformObject : public engine::Component {
public:
    static constexpr std::string_view TypeName = "TransformObject";
    // Receives the object's instance id when it ends.
    using EndCallback = std::function<void(int instanceID)>;

    int InstanceID() const { return static_cast<int>(gameObject().GetInstanceID()); }
    engine::Vector3 Position() const;

    // Activated at `position`; the callback is kept until the object ends.
    virtual void Begin(engine::Vector3 position, EndCallback cbEnd);
    // Deactivated and handed back through the callback of Begin; a second end before the next Begin does nothing.
    virtual void End();
    bool IsBegun() const { return _isBegun; }

private:
    EndCallback _cbEnd;
    bool _isBegun = false;
};

#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/Vector3.h"

#include <functional>
#include <string_view>

// The mark shown over a facility while the player moves it. Taken from its pool for one move and handed back
// through its finish callback when hidden.
class OverheadMark : public TransformObject {
public:
    static constexpr std::string_view ClassName = "OverheadMark";
    using FinishCallback = std::function<void(int instanceID)>;

    void Show(engine::Vector3 position, FinishCallback cbFinish);
    // Deactivates the mark and calls the finish callback once; nothing when it is not shown.
    void Hide();
    void MoveTo(engine::Vector3 position);
    bool IsShown() const { return _isShown; }

private:
    FinishCallback _cbFinish;
    bool _isShown = false;
};

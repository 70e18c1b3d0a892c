#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "vantor/UI/CameraFacingBillboard.h"
#include "vantor/UI/UIGuage.h"

#include <string>

namespace Vantor::UI {

// A gauge over a world object that faces the camera through the billboard on its object.
class UIBillboardGuage : public UIGuage {
public:
    using UIGuage::Initialize;

    void Awake() override;

    void Initialize(float maxValue, float value, engine::Transform* trCamera, const std::string& text);
    void SetBillboardCamera(engine::Transform* trCamera);
    engine::Vector3 Position() const { return transform().Position(); }

private:
    engine::Handle<CameraFacingBillboard> _billboard;
};

} // namespace Vantor::UI

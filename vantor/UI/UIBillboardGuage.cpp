/*
 * Adds a camera to a gauge by handing it to the billboard that Awake looked up on the same object;
 * without a billboard, the camera is ignored.
 */
#include "vantor/UI/UIBillboardGuage.h"

namespace Vantor::UI {

void UIBillboardGuage::Awake() {
    _billboard = GetComponent<CameraFacingBillboard>();
}

void UIBillboardGuage::Initialize(float maxValue, float value, engine::Transform* trCamera, const std::string& text) {
    SetGuage(maxValue, value, text, false);
    SetBillboardCamera(trCamera);
}

void UIBillboardGuage::SetBillboardCamera(engine::Transform* trCamera) {
    if (CameraFacingBillboard* billboard = _billboard.Get())
        billboard->SetCamera(trCamera);
}

} // namespace Vantor::UI

#include "vantor/Input/InputControl.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace {

void Fail(std::string_view reason) {
    engine::Log::Error(engine::Format("InputControl::Create: {0}", reason));
}

} // namespace

std::unique_ptr<InputControl> InputControl::Create(std::string_view definition) {
    std::unique_ptr<InputControl> control(new InputControl());
    control->_asset = engine::InputActionAsset::FromJson(definition);
    if (!control->_asset) {
        Fail("the action definition cannot be read");
        return nullptr;
    }
    control->_play = control->_asset->FindActionMap(MapName);
    if (!control->_play) {
        Fail(engine::Format("the action asset {0} has no map {1}", control->_asset->Name(), MapName));
        return nullptr;
    }
    const auto find = [&control](std::string_view name, engine::InputAction*& slot) {
        slot = control->_play->FindAction(name);
        if (!slot)
            Fail(engine::Format("the map {0} has no action {1}", MapName, name));
        return slot != nullptr;
    };
    // Every missing action is named before giving up, so one look at the log shows the whole gap.
    bool complete = find(PrimaryContactName, control->_primaryContact);
    complete = find(PrimaryPositionName, control->_primaryPosition) && complete;
    complete = find(SecondaryPositionName, control->_secondaryPosition) && complete;
    complete = find(PrimaryTapName, control->_primaryTap) && complete;
    complete = find(PrimaryHoldName, control->_primaryHold) && complete;
    if (!complete)
        return nullptr;
    return control;
}

void InputControl::Enable() {
    _asset->Enable();
    // The input system updates actions in the order they were enabled. The contact goes last, so that its started
    // and canceled handlers read a position already updated in the same frame.
    _primaryContact->Disable();
    _primaryContact->Enable();
}

void InputControl::Disable() {
    _asset->Disable();
}

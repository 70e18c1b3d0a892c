#pragma once

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"

#include <memory>
#include <string_view>

// The touch controls of the world: the action asset "InputControl" built from its definition text, its map "Play"
// and that map's five actions, looked up once by name.
class InputControl {
public:
    static constexpr std::string_view MapName = "Play";
    static constexpr std::string_view PrimaryContactName = "Primary Contact";
    static constexpr std::string_view PrimaryPositionName = "PrimaryPosition";
    static constexpr std::string_view SecondaryPositionName = "SecondaryPosition";
    static constexpr std::string_view PrimaryTapName = "Primary Tap";
    static constexpr std::string_view PrimaryHoldName = "Primary Hold";

    // None when the definition cannot be read or lacks the map or one of the actions (logged as an error).
    static std::unique_ptr<InputControl>
    Create(std::string_view definition = engine::InputActionAsset::PlayDefinition());

    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    engine::InputActionAsset& Asset() const { return *_asset; }
    engine::InputActionMap& Play() const { return *_play; }
    engine::InputAction& PrimaryContact() const { return *_primaryContact; }
    engine::InputAction& PrimaryPosition() const { return *_primaryPosition; }
    engine::InputAction& SecondaryPosition() const { return *_secondaryPosition; }
    engine::InputAction& PrimaryTap() const { return *_primaryTap; }
    engine::InputAction& PrimaryHold() const { return *_primaryHold; }

    void Enable();
    void Disable();

private:
    InputControl() = default;

    std::unique_ptr<engine::InputActionAsset> _asset;
    engine::InputActionMap* _play = nullptr;
    engine::InputAction* _primaryContact = nullptr;
    engine::InputAction* _primaryPosition = nullptr;
    engine::InputAction* _secondaryPosition = nullptr;
    engine::InputAction* _primaryTap = nullptr;
    engine::InputAction* _primaryHold = nullptr;
};

#pragma once

#include "game/objects/staff/StandingStaff.h"

#include <string_view>

namespace engine {
class GameObject;
}

// The aquarium's information stand: shows its menu (hidden while visiting a friend) and works its stand during its
// work time; it never takes on any work of its own.
class AquariumInformationStaff : public StandingStaff {
public:
    static constexpr std::string_view TypeName = "AquariumInformationStaff";

    // Authored: the information menu with its buttons.
    engine::GameObject* goMenu = nullptr;

    CharacterBehavior::Type WorkBehaviorType() const override { return CharacterBehavior::Type::None; }
    void Initialize(std::shared_ptr<StaffTableUnit> tbUnit, int dressID) override;

protected:
    void WaitingInWorkTime_Enter() override { PlayAnimation(ANIM_WORK); }
};

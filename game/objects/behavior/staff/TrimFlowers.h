#pragma once

#include "game/objects/behavior/staff/StaffWorkBehavior.h"

#include <cstdint>
#include <string_view>

class FlowerWorkbenchStaff;

// A workbench florist's work: trims the flower lying on its seat over the florist's trimming time for that flower,
// with the work animation playing.
class TrimFlowers : public StaffWorkBehavior {
public:
    static constexpr std::string_view TypeName = "TrimFlowers";
    static constexpr std::int32_t HANDLE_ID = static_cast<std::int32_t>(CharacterBehavior::Type::TrimFlowers);

    void InitializeHandleID() override { _handleID = HANDLE_ID; }
    FlowerWorkbenchStaff* Owner() const { return _florist; }

protected:
    void SetOwner(TransformObject* owner) override;
    void Work() override;

private:
    FlowerWorkbenchStaff* _florist = nullptr;
};

/*
 * Has a florist trim its current flower, with the work animation running until the trim's callback
 * stops it and moves the flow on.
 */
#include "game/objects/behavior/staff/TrimFlowers.h"

#include "game/objects/facility/FSProduct.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

void TrimFlowers::SetOwner(TransformObject* owner) {
    _florist = dynamic_cast<FlowerWorkbenchStaff*>(owner);
}

void TrimFlowers::Work() {
    // A failed cast in SetOwner leaves _florist null, so an owner of the wrong type ends as
    // InvalidTarget just as a missing flower does.
    FSProduct* flower = _florist != nullptr ? _florist->FlowerProduct() : nullptr;
    if (flower == nullptr) {
        engine::Log::Warning(engine::Format("{0}::Work: 타겟이 유효하지 않음.", gameObject().Name()));
        End(CharacterBehavior::Result::InvalidTarget);
        return;
    }
    _florist->PlayAnimation(FlowerWorkbenchStaff::ANIM_WORK);
    const float requiredTime = flower->GetParameterValue(AreaProduct::Parameter::Code::RequiredTime);
    flower->BeginTrim(_florist->GetTrimmingTime(requiredTime), WhileLive([this] {
                          _florist->StopAnimation(FlowerWorkbenchStaff::ANIM_WORK);
                          NextFlow();
                      }));
}

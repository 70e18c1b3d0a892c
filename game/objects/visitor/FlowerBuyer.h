#pragma once

#include "game/objects/visitor/VisitorObject.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/EmotionalBalloonTableCodes.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class AccessoryObject;
class VisitorBalloon;

// The flower shop's customer: it queues at the entrance line, buys its flower at a sale stand and pays in coins
// (through BuyFlowers), may drop a visitor or staff item, then tries after-payment facilities anywhere in the world
// (through VisitFacility) and leaves through the flower shop's exit. Its stored call is removed when its purchase
// ends, whatever the outcome.
class FlowerBuyer : public VisitorObject {
public:
    static constexpr std::string_view TypeName = "FlowerBuyer";

    enum class State : std::int32_t {
        None = 0,
        BuyFlower = 1,
        ExitWorld = 2,
        FindAfterpaymentState = 3,
        MoveToTarget = 4,
        VisitFacility = 5,
    };

    // Where the buyer goes next and the state it enters on arrival.
    struct AfterpaymentInformation {
        State state = State::None;
        Managed::AreaCode areaCode = Managed::AreaCode::None;
        FacilityLayout::Code facilityLayoutCode = FacilityLayout::Code::None;
        engine::Vector2 position{};

        void Clear() { *this = AfterpaymentInformation{}; }
        void Set(State nextState, Managed::AreaCode area, FacilityLayout::Code layout, engine::Vector2 at) {
            state = nextState;
            areaCode = area;
            facilityLayoutCode = layout;
            position = at;
        }
    };

    // Authored: the badge of a buyer called by an advert or by staff.
    AccessoryObject* callBadge = nullptr;

    void Awake() override;

    using VisitorObject::Initialize;
    void Initialize(std::shared_ptr<VisitorTableUnit> tbUnit, Visitor::CallType callType) override;
    void Spawn(Managed::AreaCode areaCode) override;
    void FlipX(bool flip) override;
    void Fade(float endValue, float duration) override;

    bool IsTouchableState() const override;
    void OnInputTap(engine::Vector2 screenPosition) override;

    // The way out: a walk to the flower shop's exit, then out of the world.
    void ExitWorld();
    // One after-payment try: a random facility not tried yet, reserving a visitor seat there.
    State TryGetAfterpaymentState();

    State CurrentState() const;
    const FlowerBuyerTableUnit* TableUnit() const;
    int AfterpaymentCount() const { return _afterpaymentCount; }
    const std::vector<FacilityLayout::Code>& RemainingAfterpaymentLayouts() const {
        return _remainingAfterpaymentLayouts;
    }
    const AfterpaymentInformation& AfterpaymentInfo() const { return _afterpaymentInfo; }

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();
    VisitorBalloon* OrderBalloon() const;
    void ShowEmotion(EmotionalBalloon::Code code);

    void BuyFlower_Enter();
    void BuyFlower_Exit();
    void OnEndBuyFlowers(std::int32_t resultCode, const std::any& resultParams);
    void FindAfterpaymentState_Enter();
    void MoveToTarget_Enter();
    void VisitFacility_Enter();

    std::unique_ptr<Frame> _frame;
    int _afterpaymentCount = 0;
    std::vector<FacilityLayout::Code> _remainingAfterpaymentLayouts;
    AfterpaymentInformation _afterpaymentInfo;
};

#pragma once

#include "game/objects/visitor/AdvertVisitor.h"
#include "game/objects/visitor/VisitorStateFrame.h"
#include "game/tables/ADSalesmanTableUnit.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string_view>

// A salesman who stands at his spot in the flower shop for `businessTime` seconds; a tap (or a click on his balloon)
// opens his popup, which offers his reward for watching a rewarded advert and pays it itself. He leaves when the
// popup closes, whatever its result, or when his time is up.
class ADSalesman : public AdvertVisitor {
public:
    static constexpr std::string_view TypeName = "ADSalesman";

    enum class State : std::int32_t {
        None = 0,
        MoveToTarget = 1,
        Business = 2,
        RequestAD = 3,
        ReadyToExit = 4,
        ExitWorld = 5,
    };

    void Awake() override;

    void Spawn(Managed::AreaCode areaCode) override;

    // Only while he offers at his spot.
    bool IsTouchableState() const override;
    void OnInputTap(engine::Vector2 screenPosition) override;

    State CurrentState() const;
    const ADSalesmanTableUnit* TableUnit() const;

private:
    using Frame = VisitorStateFrame<State>;

    Frame& Machine();
    void Business_Enter();
    void Business_Exit();
    void RequestAD_Enter();
    void OnClosePopup(const std::any& results);

    std::unique_ptr<Frame> _frame;
};

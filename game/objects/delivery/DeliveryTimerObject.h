#pragma once

#include "game/objects/TransformObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Task.h"
#include "vantor/Domain/DeliveryOrder.h"
#include "vantor/Domain/Staff.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Button;
}
namespace Vantor::UI {
class UIGuage;
}

// The gauge over the farm that stands for one delivery staff member while it is out on a delivery: it fills with the
// time passed, opens the delivery popup when pressed, and when the time is up sends the staff member back, whose
// return completes the order. It follows the staff member's pending order through the storage's delivery updates
// and refreshes from the clock at every check of the delivery board. It files itself with the world manager on its
// first frame and is initialised with the world, after the hired staff spawn.
class DeliveryTimerObject : public TransformObject {
public:
    static constexpr std::string_view ClassName = "DeliveryTimerObject";

    // Authored; the farm's deliveries are all bouquets.
    DeliveryOrder::Category category = DeliveryOrder::Category::Bouquet;
    Staff::Code staffCode = Staff::Code::None;
    // The gauge's canvas (shown while a delivery runs), its fill and its button; made on the timer's own object
    // when they are not authored.
    engine::Handle<engine::GameObject> goCanvas;
    engine::Handle<Vantor::UI::UIGuage> guage;
    engine::Handle<engine::Button> timerBtn;

    Staff::Code StaffCode() const { return staffCode; }
    bool IsInitialized() const { return _initialized; }
    // A delivery of its staff member is being followed (also once the countdown has finished and hidden it).
    bool IsActive() const { return _isActive; }
    bool IsShown() const;
    bool IsCountingDown() const { return _countdown.IsRunning(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize();
    // Follows the staff member's pending order: shows and counts down one on delivery, hides otherwise.
    void UpdateTimer();
    void Show();
    void Hide();

private:
    void BuildGauge();
    engine::Routine WaitForWarterning(float maxTime, float remaining, std::int32_t orderID);
    void SendStaffBack(std::int32_t orderID);

    std::int32_t _staffID = 0;
    bool _isActive = false;
    bool _initialized = false;
    engine::RoutineHandle _countdown;
    std::vector<engine::Subscription> _subscriptions;
    engine::Subscription _click;
};

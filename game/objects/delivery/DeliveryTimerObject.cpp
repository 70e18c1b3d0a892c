/*
 * Shows a gauge for one staff member's delivery and sends the member back when its time runs out.
 * Storage and delivery board events both lead to UpdateTimer, which looks the pending order up
 * afresh each time. It starts a countdown when it first sees a running delivery, only refreshes
 * the gauge after that, and clears up once no delivery is running. Initialize has to run first, as
 * it sets the staff ID used by the lookup and the event filter.
 */
#include "game/objects/delivery/DeliveryTimerObject.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/delivery/IDeliveryStaff.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/TableContainer.h"

#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/UI/UIBillboardGuage.h"

#include <cmath>

namespace {

// The gauge shows whole seconds passed.
float WholeSeconds(float seconds) {
    // Cuts towards zero: 59.9 becomes 59, and -0.5 becomes zero where rounding down would give -1.
    return std::trunc(seconds);
}

} // namespace

void DeliveryTimerObject::Awake() {
    TransformObject::Awake();
    // An authored canvas skips the whole build, so the gauge and button must then be authored as
    // well.
    if (!goCanvas)
        BuildGauge();
    if (engine::Button* button = timerBtn.Get())
        _click = engine::Subscription(button->onClick, [] {
            if (IPlayUIManager* ui = IPlayUIManager::Instance())
                ui->OpenDeliveryPopup(nullptr);
        });
    // Hidden until a delivery shows it.
    if (engine::GameObject* canvas = goCanvas.Get())
        canvas->SetActive(false);
}

void DeliveryTimerObject::BuildGauge() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", &gameObject());
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* fill = engine::GameObject::Create("Guage", canvas);
    fill->AddComponent<engine::RectTransform>();
    auto* gauge = fill->AddComponent<Vantor::UI::UIBillboardGuage>();
    gauge->imgGuage = fill->AddComponent<engine::Image>();
    goCanvas = canvas;
    guage = gauge;
    timerBtn = fill->AddComponent<engine::Button>();
}

void DeliveryTimerObject::Start() {
    if (WorldManager* world = WorldManager::Instance())
        world->AddDeliveryTimer(this);
}

void DeliveryTimerObject::OnEnable() {
    // Cleared first, so that enabling twice in a row does not leave two subscriptions per event.
    _subscriptions.clear();
    _subscriptions.emplace_back(
        DeliveryOrderStorage::OnUpdateDelivery,
        [this](DeliveryOrder::Category, std::int32_t, std::int32_t staffID, DeliveryOrder::State) {
            if (staffID == _staffID)
                UpdateTimer();
        });
    _subscriptions.emplace_back(DeliveryManager::OnUpdateTimer, [this] {
        // Board checks refresh only a visible gauge; a hidden one is brought up by the storage
        // event above or by Initialize.
        if (IsShown())
            UpdateTimer();
    });
}

void DeliveryTimerObject::OnDisable() {
    _subscriptions.clear();
}

void DeliveryTimerObject::Initialize() {
    AppDataManager* data = AppDataManager::Instance();
    _staffID = data != nullptr ? data->GetStaffID(staffCode) : 0;
    _initialized = true;
    UpdateTimer();
}

bool DeliveryTimerObject::IsShown() const {
    const engine::GameObject* canvas = goCanvas.Get();
    return canvas != nullptr && canvas->activeSelf();
}

void DeliveryTimerObject::Show() {
    if (engine::GameObject* canvas = goCanvas.Get())
        canvas->SetActive(true);
}

void DeliveryTimerObject::Hide() {
    if (engine::GameObject* canvas = goCanvas.Get())
        canvas->SetActive(false);
}

void DeliveryTimerObject::UpdateTimer() {
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    const TableContainer* tables = data != nullptr ? data->Tables() : nullptr;
    const DeliveryOrderStorage::OrderData* order =
        storages != nullptr ? storages->DeliveryOrder().GetNoRewardedOrderByStaffID(category, _staffID) : nullptr;
    if (order != nullptr && order->state == DeliveryOrder::State::OnDelivery) {
        const auto row = tables != nullptr ? tables->DeliveryOrder().GetUnit(category, order->orderID) : nullptr;
        const float requiredTime = row ? static_cast<float>(row->requiredTime) : 0.0f;
        // Taken from the order's stored time stamp, so a delivery already under way is picked up
        // where it stands: with 60 seconds required and 45 passed, the countdown starts at 15.
        const float elapsed =
            static_cast<float>(Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec() - order->timeStamp);
        // The flag stays set after the countdown has finished, so later updates for the same
        // delivery neither show the gauge again nor send the member back twice.
        if (_isActive) {
            if (Vantor::UI::UIGuage* gauge = guage.Get())
                gauge->UpdateGuage(requiredTime, elapsed, "");
        } else {
            Show();
            StopRoutine(_countdown);
            _countdown = StartRoutine(WaitForWarterning(requiredTime, requiredTime - elapsed, order->orderID));
        }
        _isActive = true;
        return;
    }
    if (_isActive)
        Hide();
    // No delivery to follow any more: a countdown still running would send the staff member off for nothing.
    StopRoutine(_countdown);
    _countdown = {};
    _isActive = false;
}

engine::Routine DeliveryTimerObject::WaitForWarterning(float maxTime, float remaining, std::int32_t orderID) {
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->Initialize(maxTime, WholeSeconds(maxTime - remaining), "");
    engine::WaitForSeconds second{1.0f};
    // With maxTime 60 and remaining 2.5, the gauge starts at 57 and shows 58, 59 and 60 after one,
    // two and three seconds, when remaining is -0.5 and the loop ends. A delivery already overdue
    // skips the loop and sends the member back at once.
    while (remaining > 0.0f) {
        co_await second;
        remaining -= 1.0f;
        if (Vantor::UI::UIGuage* gauge = guage.Get())
            gauge->UpdateGuage(maxTime, WholeSeconds(maxTime - remaining), "");
    }
    SendStaffBack(orderID);
    Hide();
}

void DeliveryTimerObject::SendStaffBack(std::int32_t orderID) {
    // The member is looked up only when the time is up; if none is found, nothing is sent.
    if (IDeliveryStaff* member = DeliveryManager::FindDeliveryStaff(staffCode))
        member->MoveToTarget(false, orderID);
}

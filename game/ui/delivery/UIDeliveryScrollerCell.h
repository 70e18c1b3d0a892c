#pragma once

#include "game/tables/DeliveryOrderTableUnit.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingCellView.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <memory>

class UIManagedItem;

// One delivery order: the visitor who ordered it, the ordered bouquet with the amount held against the amount asked,
// the delivery time, the reward, and the button of the order's state (send, out on delivery, take the reward) with
// the renewal button while it can be sent.
class UIDeliveryScrollerCell : public engine::RecyclingCellView {
public:
    using UpdateDelivery = engine::Event<>;
    // Raised after every action of a cell that changed an order.
    static inline UpdateDelivery OnUpdateDeliveryCells;

    engine::Handle<engine::Image> _customerIcon;
    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _amount;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::Text> _time;
    engine::Handle<UIManagedItem> _reward;
    engine::Handle<engine::Button> _Btn;
    engine::Handle<engine::Text> _BtnText;
    engine::Handle<engine::Button> _refreshBtn;
    Vantor::Localization::LocalizationData _timeLocalizationData;
    Vantor::Localization::LocalizationData _ableLocalizationData;
    Vantor::Localization::LocalizationData _onLocalizationData;
    Vantor::Localization::LocalizationData _waitRewardLocalizationData;
    Vantor::Localization::LocalizationData _noStaffLocalizationData;
    Vantor::Localization::LocalizationData _localNoMoreOrder;

    const std::shared_ptr<DeliveryOrderTableUnit>& TableUnit() const { return tbUnit; }

    void Awake() override;
    void SetInfoData(const std::shared_ptr<DeliveryOrderTableUnit>& row);
    void SetButtons(DeliveryOrder::State state);
    void OnClickDeliveryBtn(DeliveryOrder::Category category, int orderID, DeliveryOrder::State state);
    void OnClickRefresh();
    void OnUpdateDelivery(DeliveryOrder::Category category, int orderID, int staffID, DeliveryOrder::State state);

    // The cell template of the delivery list, `width` x `height`.
    static UIDeliveryScrollerCell* Build(engine::GameObject& parent, float width, float height);

private:
    void TakeReward(DeliveryOrder::Category category, int orderID);
    void StartDelivery(DeliveryOrder::Category category, int orderID);
    DeliveryOrder::State StoredState() const;

    std::shared_ptr<DeliveryOrderTableUnit> tbUnit;
};

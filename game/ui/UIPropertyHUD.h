#pragma once

#include "game/ui/UIReactedItem.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/CurrencyCode.h"

#include <cstdint>
#include <string_view>

// The currencies of the top bar: coins always, and the current area's own currency when it has one.
class UIPropertyHUD : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UIPropertyHUD";

    // Authored.
    engine::Handle<UIReactedItem> mainCurrency;
    engine::Handle<UIReactedItem> areaCurrency;

    void Awake() override;

    void Refresh(Managed::AreaCode areaCode);
    void Initialize(Managed::AreaCode areaCode) { Refresh(areaCode); }
    void SetAreaCurrency(Managed::AreaCode areaCode);
    void OnUpdateCurrency(Managed::CurrencyCode currencyCode, std::int64_t total, std::int64_t amount);
    // The counter that shows the currency (the hidden area counter too), or none.
    UIReactedItem* GetUICurrency(Managed::CurrencyCode currencyCode) const;
};

#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <memory>
#include <vector>

class UIStorePriceButton;

// One item of a store section: its name, icon, label, limit texts and price. A locked item (out of season or sold
// out) is darkened; its price answers with the not-available notice instead of buying.
class UIStoreScrollerCell : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Text> itemName;
    engine::Handle<engine::Image> labelImage;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> limitPeriodText;
    engine::Handle<engine::Text> limitRemainText;
    engine::Handle<UIStorePriceButton> uiPrice;
    std::vector<engine::Handle<engine::GameObject>> lockBlackImage;
    Vantor::Localization::LocalizationData localRemain;
    Vantor::Localization::LocalizationData localDaily;
    Vantor::Localization::LocalizationData localPeriod;

    void Awake() override;
    void OnDestroy() override;

    void SetItem(std::shared_ptr<const StoreTableItemUnit> tbUnit);
    void OnClickBtn();
    engine::GameObject* GetTransform() { return &gameObject(); }

    bool IsPurchasable() const { return isPurchasable; }
    const std::shared_ptr<const StoreTableItemUnit>& Row() const { return _tbUnit; }

    // What store cells and package cards share: the lock from the item's state, the texts of its limits and its
    // label. True when the item can be bought.
    static bool DrawLock(int id, const std::vector<engine::Handle<engine::GameObject>>& lockImages);
    static void DrawLimits(const StoreTableItemUnit& row, engine::Text* remainText, engine::Text* periodText,
                           const Vantor::Localization::LocalizationData& remain,
                           const Vantor::Localization::LocalizationData& daily,
                           const Vantor::Localization::LocalizationData& period);
    static void DrawLabel(const StoreTableItemUnit& row, engine::Image* label);
    // Hands the row to the purchase flow when it can be bought, else shows the not-available notice.
    static void Purchase(int id, bool purchasable);

private:
    std::shared_ptr<const StoreTableItemUnit> _tbUnit;
    Store::Category _categoryCode = Store::Category::None;
    bool isPurchasable = false;
    engine::EventToken _clickToken = 0;
};

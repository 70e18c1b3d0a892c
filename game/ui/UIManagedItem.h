#pragma once

#include "game/tables/ManagedTableUnit.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/sprite/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <string>

// Shows one managed item: its icon, its localised name and its amount. Panels set it up and call it; it holds no game
// state. The widget keeps its own copy of the item it shows, never the caller's.
class UIManagedItem : public engine::Component {
public:
    // Preset before the widget wakes: an item with a code shows itself at once.
    Managed::Item item;
    engine::Handle<engine::Image> icon;
    // Optional: a widget may show no name.
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::Text> txtAmount;
    // Whether the amount is grouped by thousands.
    bool showComma = true;

    void Awake() override;
    // While enabled the name follows a change of language.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool SetItem(const Managed::Item& managedItem) {
        return SetItem(managedItem.code, managedItem.id, managedItem.amount);
    }
    // Shows the item of that row; false, logged and changing nothing, when the row does not exist.
    virtual bool SetItem(Managed::Code code, int id, std::int64_t amount);
    // The amount in the widget's format ("1,234,567", or "1234567" without grouping).
    virtual void SetAmount(std::int64_t value);
    // This text as it stands in place of the amount.
    void SetAmount(const std::string& text);
    // The amount owned against the amount required ("12/30"), the owned part green when enough and red when short.
    void SetOwnedAndRequired(std::int64_t owned, std::int64_t required);

    // Replaces the icon alone (a sprite key of the catalogue).
    void SetIcon(const std::string& sprite);
    // Writes the name when the widget shows one.
    void SetName(const std::string& text);

    engine::Color GetAmountColor() const;
    void SetAmountColor(engine::Color color);
    // Fades the tint of the icon, the name and the amount to `targetColor` over `duration` seconds of real time; the
    // tint multiplies each graphic's own colour, so an amount colour set here or by a price button shows through.
    void CrossFadeColor(engine::Color targetColor, float duration);

    const Managed::Item& Item() const { return item; }
    // The row of the item shown, or none before the first item.
    const ManagedTableUnit* TableUnit() const { return _tbUnit; }
    // Whether an item is shown (its code is not None).
    bool HasItem() const { return item.code != Managed::Code::None; }

    // The amount as the widget writes it.
    static std::string FormatAmount(std::int64_t value, bool showComma = true);
    // "owned/required" with the owned part in a colour tag: green when enough, red when short.
    static std::string OwnedAgainstRequired(std::int64_t owned, std::int64_t required, bool showComma = true);

protected:
    // The class name in the widget's log lines.
    virtual const char* WidgetName() const { return "UIManagedItem"; }

    const ManagedTableUnit* _tbUnit = nullptr;

private:
    engine::EventToken _localeToken = 0;
};

/*
 * Draws one managed item as icon, name and amount. SetItem looks up the table row, keeps a pointer
 * to it and fills the three graphics through the smaller setters, each of which skips a graphic
 * that is not assigned. The kept row lets the name be written again when the language changes
 * while the widget is enabled. Setting an amount, icon or name directly changes the display alone,
 * not the stored item.
 */
#include "game/ui/UIManagedItem.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIStyle.h"

#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Managed/CodeName.h"
#include "vantor/Utility/UtilFunctions.h"

#include <algorithm>

namespace {

// Builds "#RRGGBB" for a text colour tag; alpha is dropped. Each channel is clamped to 0..1,
// scaled and rounded, so 0.5 gives 128 and "80", and 1.0 gives 255 and "FF". The clamp also keeps
// both digit indices within 0..15.
std::string HexOf(engine::Color color) {
    auto channel = [](float v) {
        const int value = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        static constexpr char digits[] = "0123456789ABCDEF";
        return std::string{digits[value >> 4], digits[value & 15]};
    };
    return "#" + channel(color.r) + channel(color.g) + channel(color.b);
}

} // namespace

void UIManagedItem::Awake() {
    if (item.code != Managed::Code::None)
        SetItem(item);
}

void UIManagedItem::OnEnable() {
    // A zero token means not subscribed. The test keeps a repeated enable from subscribing twice
    // and losing the first token.
    if (_localeToken == 0)
        _localeToken = engine::Localization::OnSelectedLocaleChanged.Subscribe([this](const std::string&) {
            // Before the first successful SetItem there is no row to read a name from.
            if (_tbUnit != nullptr)
                SetName(_tbUnit->localName.GetLocalizedString());
        });
}

void UIManagedItem::OnDisable() {
    // The callback captures this widget, so it must be removed before the widget goes away.
    // Clearing the token lets the next enable subscribe again and makes a second call do nothing.
    if (_localeToken != 0)
        engine::Localization::OnSelectedLocaleChanged.Unsubscribe(_localeToken);
    _localeToken = 0;
}

void UIManagedItem::OnDestroy() {
    // The qualified call runs this class's version alone, not an override in a derived widget. It
    // is harmless if the widget was already disabled, as the token is then zero.
    UIManagedItem::OnDisable();
}

// The row is looked up before anything is written, so a failed call leaves the previous item on
// display and in the fields. The row is kept as a pointer, not copied, so it must outlive its use
// here.
bool UIManagedItem::SetItem(Managed::Code code, int id, std::int64_t amount) {
    AppDataManager* data = AppDataManager::Instance();
    const ManagedTableUnit* unit = data != nullptr ? data->GetManagedTableUnit(code, id) : nullptr;
    if (unit == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: Can't find item. code({2}), id({3})", WidgetName(), "SetItem",
                                          Managed::CodeName(code), id));
        return false;
    }
    _tbUnit = unit;
    item.code = code;
    item.id = id;
    item.amount = amount;
    SetIcon(unit->icon);
    SetName(unit->localName.GetLocalizedString());
    SetAmount(amount);
    return true;
}

void UIManagedItem::SetAmount(std::int64_t value) {
    // Passes a string, which selects the text overload. The item's stored amount is left alone.
    SetAmount(FormatAmount(value, showComma));
}

void UIManagedItem::SetAmount(const std::string& text) {
    if (engine::Text* amount = txtAmount.Get())
        amount->SetText(text);
}

// Display only: item.amount keeps its value, and the colour comes from a tag in the text, not from
// the text's own colour.
void UIManagedItem::SetOwnedAndRequired(std::int64_t owned, std::int64_t required) {
    SetAmount(OwnedAgainstRequired(owned, required, showComma));
}

void UIManagedItem::SetIcon(const std::string& sprite) {
    if (engine::Image* image = icon.Get())
        image->SetSprite(sprite);
}

void UIManagedItem::SetName(const std::string& text) {
    if (engine::Text* name = txtName.Get())
        name->SetText(text);
}

engine::Color UIManagedItem::GetAmountColor() const {
    const engine::Text* amount = txtAmount.Get();
    // A widget without an amount text reports a default colour, which SetAmountColor would then
    // ignore.
    return amount != nullptr ? amount->color() : engine::Color{};
}

void UIManagedItem::SetAmountColor(engine::Color color) {
    if (engine::Text* amount = txtAmount.Get())
        amount->SetColor(color);
}

void UIManagedItem::CrossFadeColor(engine::Color targetColor, float duration) {
    if (engine::Image* image = icon.Get())
        image->CrossFadeColor(targetColor, duration, true);
    if (engine::Text* name = txtName.Get())
        name->CrossFadeColor(targetColor, duration, true);
    if (engine::Text* amount = txtAmount.Get())
        amount->CrossFadeColor(targetColor, duration, true);
}

std::string UIManagedItem::FormatAmount(std::int64_t value, bool showComma) {
    return showComma ? Vantor::Utility::UtilFunctions::CommaNumberFormat(value) : std::to_string(value);
}

std::string UIManagedItem::OwnedAgainstRequired(std::int64_t owned, std::int64_t required, bool showComma) {
    const UIStyle::Colors& colors = UIStyle::Shipped().colors;
    // Having exactly the required amount counts as enough: 30 of 30 gets the enough colour, 29 of
    // 30 the insufficient one. Just the owned part is wrapped in the tag, so "/30" keeps the
    // text's own colour.
    const engine::Color tag = owned < required ? colors.insufficient : colors.enough;
    return "<color=" + HexOf(tag) + ">" + FormatAmount(owned, showComma) + "</color>/" +
           FormatAmount(required, showComma);
}

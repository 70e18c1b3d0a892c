/*
 * Looks its key up again each time it is enabled and on each language change while enabled. A
 * hidden label holds no subscription and catches up in OnEnable. Refresh overwrites the text
 * unconditionally, so other code should not write to the same text.
 */
#include "game/ui/UILocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"

#include <string>

UILocalizedLabel* UILocalizedLabel::Attach(engine::Text& text, std::string_view key) {
    auto* label = text.gameObject().AddComponent<UILocalizedLabel>();
    label->data = Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, std::string(key));
    // The key is set only after the component has been added, so the text has to be written
    // explicitly here.
    label->Refresh();
    return label;
}

void UILocalizedLabel::OnEnable() {
    Refresh();
    // Token 0 means not subscribed; the check prevents a second subscription.
    if (_localeToken == 0)
        _localeToken =
            engine::Localization::OnSelectedLocaleChanged.Subscribe([this](const std::string&) { Refresh(); });
}

void UILocalizedLabel::OnDisable() {
    if (_localeToken != 0)
        engine::Localization::OnSelectedLocaleChanged.Unsubscribe(_localeToken);
    _localeToken = 0;
}

void UILocalizedLabel::OnDestroy() {
    // Repeating OnDisable is harmless, since it resets the token to 0.
    OnDisable();
}

void UILocalizedLabel::Refresh() {
    if (engine::Text* text = GetComponent<engine::Text>())
        text->SetText(data.GetLocalizedString());
}

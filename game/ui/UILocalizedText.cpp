/*
 * Writes a label at once and repeats the lookup on language changes, for as long as the component
 * lives and not only while it is enabled. Each write remembers its string, and a later change goes
 * ahead only if the text still shows that string. Attaching again to the same text reuses the
 * component and its one subscription.
 */
#include "game/ui/UILocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"

UILocalizedText* UILocalizedText::Attach(engine::Text& text, const Vantor::Localization::LocalizationData& data) {
    // An unset reference leaves the text, and any label already attached to it, as they are.
    if (data.IsEmpty())
        return nullptr;
    if (auto* kept = text.gameObject().GetComponent<UILocalizedText>(); kept != nullptr && kept->_text.Get() == &text) {
        kept->_data = data;
        kept->Write();
        return kept;
    }
    auto* component = text.gameObject().AddComponent<UILocalizedText>();
    component->_data = data;
    component->_text = &text;
    component->Write();
    // Held by handle: a component gone with its object hears nothing.
    engine::Handle<UILocalizedText> self = component;
    component->_localeToken = engine::Localization::OnSelectedLocaleChanged.Subscribe([self](const std::string&) {
        UILocalizedText* kept = self.Get();
        engine::Text* shown = kept != nullptr ? kept->_text.Get() : nullptr;
        // If the label wrote "Shop" and the panel has since set "Roses", the two differ and the
        // panel's text survives the language change.
        if (shown != nullptr && shown->text() == kept->_written)
            kept->Write();
    });
    return component;
}

void UILocalizedText::Write() {
    if (engine::Text* shown = _text.Get()) {
        _written = _data.GetLocalizedString();
        shown->SetText(_written);
    }
}

void UILocalizedText::OnDestroy() {
    // The subscription was made in Attach, so it is released only here; a component that never
    // subscribed has token 0.
    if (_localeToken != 0)
        engine::Localization::OnSelectedLocaleChanged.Unsubscribe(_localeToken);
    _localeToken = 0;
}

UILocalizedText* UILocalizedText::Attach(engine::Text& text, std::string_view uiKey) {
    return Attach(text, Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI,
                                                                std::string(uiKey)));
}

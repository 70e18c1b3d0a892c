/*
 * Shows the language buttons and applies the one clicked. Awake gives each button a handler with
 * its own copy of the language code, and Open recolours the buttons each time the selector
 * appears. Refresh compares with the language in use, while a click compares with the stored
 * preference, so the two can disagree until a first choice is stored.
 */
#include "game/ui/option/UILanguageSelector.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIStyle.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Localization/LocalizationUtility.h"
#include "vantor/Network/APIConnector.h"

void UILanguageSelector::Awake() {
    engine::Handle<UILanguageSelector> self(this);
    if (engine::Button* close = btnClose.Get())
        close->onClick.Subscribe([self] {
            if (UILanguageSelector* selector = self.Get())
                selector->Close();
        });
    // Only entries present when this runs get a handler, so the list must be filled before Awake.
    for (const LanguageButton& entry : buttons)
        if (engine::Button* button = entry.button.Get())
            button->onClick.Subscribe([self, code = entry.languageCode] {
                if (UILanguageSelector* selector = self.Get())
                    selector->OnClickLanguage(code);
            });
}

void UILanguageSelector::Open() {
    gameObject().SetActive(true);
    Refresh();
}

void UILanguageSelector::Close() {
    gameObject().SetActive(false);
}

bool UILanguageSelector::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void UILanguageSelector::Refresh() {
    const UIStyle& style = UIStyle::Shipped();
    const std::string current = Vantor::Localization::LocalizationUtility::GetCurrentLanguageCode();
    // Codes are matched as whole strings; if none equals the current one, no button is lit.
    for (const LanguageButton& entry : buttons)
        if (engine::Image* image = entry.image.Get())
            image->SetColor(entry.languageCode == current ? style.colors.tabOn : style.colors.tab);
}

void UILanguageSelector::OnClickLanguage(const std::string& languageCode) {
    engine::Log::Warning(engine::Format("{0}::{1} - {2}", ClassName, "OnClickLanguage", languageCode));
    AppDataManager* data = AppDataManager::Instance();
    StorageContainer* storages = data != nullptr ? data->Storages() : nullptr;
    // The stored code is empty until the first choice, so the first choice is applied even for the shown language.
    if (storages != nullptr && storages->Preferences().GetLanguageCode() != languageCode) {
        Vantor::Localization::LocalizationUtility::SetLanguage(languageCode);
        storages->Preferences().SetLanguageCode(languageCode);
        // The server is told only after the choice has been applied and stored locally, so a
        // missing session or connector does not hold the change back.
        if (data->IsServerLogined())
            if (auto* api = Vantor::Network::APIConnector::Instance())
                api->UpdatePreference(languageCode);
    }
    // Reached for an unchanged language and for missing storage as well, so each click ends the
    // selection.
    Close();
}

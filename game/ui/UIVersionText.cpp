/*
 * Writes the version into its label at the start and again whenever the selected language changes.
 * The localised text serves as the format string: a text "Ver. {0}" with version 0.0.0 would give
 * "Ver. 0.0.0".
 */
#include "game/ui/UIVersionText.h"

#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "vantor/Localization/LocalizationData.h"

#ifndef PETALTOWN_VERSION
// Stands in when the build defines no version, so the file still compiles.
#define PETALTOWN_VERSION "0.0.0"
#endif

std::string UIVersionText::ApplicationVersion() {
    return PETALTOWN_VERSION;
}

void UIVersionText::Awake() {
    BindWhileEnabled(engine::Localization::OnSelectedLocaleChanged, [this](const std::string&) { Write(); });
}

void UIVersionText::Start() {
    Write();
}

void UIVersionText::Write() {
    engine::Text* text = uiText.Get();
    if (text == nullptr)
        return;
    const Vantor::Localization::LocalizationData label(Vantor::Localization::LocalizationTable::UI, "Main/Version");
    text->SetText(engine::Format(label.GetLocalizedString(), ApplicationVersion()));
}

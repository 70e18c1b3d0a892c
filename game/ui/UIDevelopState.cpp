/*
 * Writes a two-part coloured label, the server and then the login state, and hides its object
 * outside developer builds. Initialize decides the visibility and writes the first text; after
 * that a language change writes it again. Each write reads the login state afresh.
 */
#include "game/ui/UIDevelopState.h"

#include "game/data/AppDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "vantor/Localization/LocalizationData.h"

namespace {

std::string Text(const char* key) {
    return Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, key)
        .GetLocalizedString();
}

} // namespace

void UIDevelopState::Awake() {
    // The binding holds only while the component is enabled, so a label hidden by Initialize does
    // no work on a language change.
    BindWhileEnabled(engine::Localization::OnSelectedLocaleChanged, [this](const std::string&) { Write(); });
}

void UIDevelopState::Initialize() {
    const AppDataManager* data = AppDataManager::Instance();
    // Missing app data or settings count as a build that is not for developers, so the label stays
    // hidden.
    const bool developOnly = data != nullptr && data->Settings() != nullptr && data->Settings()->System().DevelopOnly();
    gameObject().SetActive(developOnly);
    if (developOnly)
        Write();
}

void UIDevelopState::Write() {
    const AppDataManager* data = AppDataManager::Instance();
    engine::Text* text = uiText.Get();
    if (data == nullptr || text == nullptr)
        return;
    // A developer build always talks to the development server.
    std::string state = "<color=#008000>" + Text("Main/Develop/Server") + "</color> ";
    state += data->IsServerLogined() ? "<color=#008000>" + Text("Main/Develop/Online") + "</color>"
                                     : "<color=red>" + Text("Main/Develop/Offline") + "</color>";
    text->SetText(state);
}

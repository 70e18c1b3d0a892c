/*
 * Shows the host user's name, experience and icon from the storage. Initialize writes all three;
 * later only the name is written again, on a change of locale, because its format and the
 * developer name used when the nickname is empty are localized.
 */
#include "game/ui/visit/UIHostUserHUD.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/HostUserStorage.h"

#include "engine/localization/Localization.h"
#include "engine/log/Format.h"
#include "engine/ui/RichText.h"

namespace {

// Null until both the data manager and its storages exist, so callers have to check.
HostUserStorage* Host() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->HostUser() : nullptr;
}

} // namespace

void UIHostUserHUD::Awake() {
    BindWhileEnabled(engine::Localization::OnSelectedLocaleChanged, [this](const std::string&) { WriteNickname(); });
}

std::string UIHostUserHUD::ShownName() const {
    const HostUserStorage* host = Host();
    if (host == nullptr || host->Nickname().empty())
        return localDeveloper.GetLocalizedString();
    return host->Nickname();
}

void UIHostUserHUD::WriteNickname() {
    // A friend's name is shown as written, never read as colour or size tags.
    if (engine::Text* text = txtNickname.Get())
        text->SetText(engine::Format(localNickname.GetLocalizedString(), engine::RichText::Escape(ShownName())));
}

void UIHostUserHUD::Initialize() {
    AppDataManager* data = AppDataManager::Instance();
    HostUserStorage* host = Host();
    if (data == nullptr || host == nullptr)
        return;
    WriteNickname();
    // When SetItem reports failure, the amount alone is still written.
    if (UIReactedItem* exp = uiExp.Get())
        if (!exp->SetItem(Managed::Code::Exp, ExpRowID, host->Exp()))
            exp->SetAmount(host->Exp());
    // The startup icon is written into the storage, not merely shown, so later reads of UserIcon
    // get it as well.
    if (host->UserIcon().code == Managed::Code::None) {
        const Managed::Identity& fallback = data->Storages()->StartupData().HostUser().userIcon;
        host->SetUserIcon(fallback.code, fallback.id);
    }
    if (engine::Image* image = icon.Get()) {
        const ManagedTableUnit* row = data->GetManagedTableUnit(host->UserIcon().code, host->UserIcon().id);
        // Without a table row the sprite name is emptied, so an icon shown earlier does not stay
        // up.
        image->SetSprite(row != nullptr ? row->icon : std::string());
    }
}

/*
 * Draws the nickname, icon and experience from the user storage and then follows the storage's
 * events. Awake binds the handlers, Initialize draws all three parts, and each handler redraws
 * only its own. Both ways to a nickname end in SetNickname, so the escaping there covers them
 * both.
 */
#include "game/ui/UIUserHUD.h"

#include "game/data/AppDataManager.h"
#include "game/data/storages/UserStorage.h"

#include "engine/ui/RichText.h"
#include "vantor/Localization/LocalizationData.h"

namespace {

// Null until the data manager and its storages exist; callers check for that and leave the widgets
// as they are.
UserStorage* User() {
    AppDataManager* data = AppDataManager::Instance();
    return data != nullptr && data->Storages() != nullptr ? &data->Storages()->User() : nullptr;
}

} // namespace

void UIUserHUD::Awake() {
    BindWhileEnabled(UserStorage::OnUpdateExp,
                     [this](std::int64_t exp, std::int64_t amount) { OnUpdateExp(exp, amount); });
    BindWhileEnabled(UserStorage::OnUpdateUserIcon, [this] { OnUpdateUserIcon(); });
    BindWhileEnabled(UserStorage::OnUpdateNickname,
                     [this](const std::string& nickname) { OnUpdateNickname(nickname); });
}

void UIUserHUD::SetNickname(const std::string& nickname) {
    // A player's name is shown as written, never read as colour or size tags.
    if (engine::Text* text = txtNickname.Get())
        text->SetText(engine::RichText::Escape(nickname));
}

void UIUserHUD::Initialize() {
    AppDataManager* data = AppDataManager::Instance();
    UserStorage* user = User();
    if (data == nullptr || user == nullptr)
        return;
    const std::string& nickname = user->Nickname();
    SetNickname(nickname.empty() ? Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI,
                                                                          "Main/User/DefaultNickname")
                                       .GetLocalizedString()
                                 : nickname);
    // The experience row gives the counter its picture; its amount is drawn without a reaction.
    if (UIReactedItem* exp = uiExp.Get())
        if (!exp->SetItem(Managed::Code::Exp, ExpRowID, user->Exp()))
            exp->SetAmount(user->Exp());
    // The default is written to the storage before the icon is drawn below, so the lookup there
    // already finds it.
    if (user->UserIcon().code == Managed::Code::None) {
        const StorageContainer& storages = *data->Storages();
        // Missing settings count as a regular build and take the regular start-up data.
        const bool sample = data->Settings() != nullptr && data->Settings()->System().SampleBuild();
        const Managed::Identity& fallback =
            (sample ? storages.StartupDataForSampleBuild() : storages.StartupData()).User().userIcon;
        user->SetUserIcon(fallback.code, fallback.id);
    }
    if (engine::Image* image = icon.Get()) {
        // An icon without a table row clears the sprite key, so no earlier picture stays on.
        const ManagedTableUnit* row = data->GetManagedTableUnit(user->UserIcon().code, user->UserIcon().id);
        image->SetSprite(row != nullptr ? row->icon : std::string());
    }
}

// The first value is drawn as the whole amount, not added to the shown one, so the second is not
// needed.
void UIUserHUD::OnUpdateExp(std::int64_t exp, std::int64_t) {
    if (UIReactedItem* item = uiExp.Get())
        item->SetAmountWithReaction(exp, true, true);
}

void UIUserHUD::OnUpdateUserIcon() {
    if (engine::Image* image = icon.Get())
        if (const UserStorage* user = User())
            image->SetSprite(user->GetUserIcon());
}

void UIUserHUD::OnUpdateNickname(const std::string& nickname) {
    SetNickname(nickname);
}

/*
 * Stateless helpers that turn player data into the icons and texts the social screens display. The
 * text helpers look up their format in the UI localisation table at the moment of the call and
 * return a finished string, so a text made earlier does not follow a later change of language.
 */
#include "game/ui/social/UISocialParts.h"

#include "game/data/AppDataManager.h"
#include "game/tables/ManagedTableUnit.h"

#include "engine/log/Format.h"
#include "engine/ui/RichText.h"
#include "vantor/UI/CommonUIManager.h"

#include <cstdio>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

LocalizationData UISocialParts::Local(std::string_view key) {
    return LocalizationData(LocalizationTable::UI, std::string(key));
}

// The result is empty when there is no data manager, or when neither the identity's row nor the
// fallback row exists.
std::string UISocialParts::IconOf(const Managed::Identity& identity) {
    const AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return {};
    if (const ManagedTableUnit* row = data->GetManagedTableUnit(identity.code, identity.id); row != nullptr)
        return row->icon;
    const ManagedTableUnit* fallback = data->GetManagedTableUnit(FallbackIconCode, FallbackIconId);
    return fallback != nullptr ? fallback->icon : std::string();
}

std::string UISocialParts::ExpText(double exp) {
    char digits[64];
    // %.15g drops trailing zeros, so 1500.0 gives 1500, but from 1e15 upwards it switches to the
    // exponent form 1e+15.
    std::snprintf(digits, sizeof digits, "%.15g", exp);
    return engine::Format(Local("Social/Exp").GetLocalizedString(), std::string(digits));
}

std::string UISocialParts::ExpText(std::int64_t exp) {
    return engine::Format(Local("Social/Exp").GetLocalizedString(), std::to_string(exp));
}

// Only the label and the count are passed in, so the limit of 50 has to stand in the localised
// format itself.
std::string UISocialParts::AmountText(const LocalizationData& label, std::size_t count) {
    return engine::Format(Local("Social/AmountFormat").GetLocalizedString(), label.GetLocalizedString(),
                          std::to_string(count));
}

std::string UISocialParts::WithNickname(const LocalizationData& format, const std::string& nickname) {
    return engine::Format(format.GetLocalizedString(), Nickname(nickname));
}

std::string UISocialParts::Nickname(const std::string& nickname) {
    return engine::RichText::Escape(nickname);
}

void UISocialParts::SetWaiting(bool on) {
    if (CommonUIManager* common = CommonUIManager::Instance())
        on ? common->OpenWaiting() : common->CloseWaiting();
}

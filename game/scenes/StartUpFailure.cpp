/*
 * Sorts a failed start into shipped data or saved data by looking at how far the data manager got,
 * and supplies the matching texts. Describe relies on Of for the split, and Notice takes the cause
 * that Of returned.
 */
#include "game/scenes/StartUpFailure.h"

#include "game/data/AppDataManager.h"
#include "game/tables/TableContainer.h"

#include "vantor/Localization/LocalizationData.h"

namespace {

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;

} // namespace

StartUpFailure::Cause StartUpFailure::Of(const AppDataManager* data) {
    // Settings are tested before IsInitialized, so a manager that reports itself initialized but
    // has no settings still counts as a failure.
    if (data == nullptr || data->Settings() == nullptr)
        return Cause::GameData;
    if (data->IsInitialized())
        return Cause::None;
    const TableContainer* tables = data->Tables();
    // Saved data is blamed only when the tables passed and the storages exist; with validated
    // tables but no storages the cause is GameData.
    return tables != nullptr && tables->IsValidated() && data->Storages() != nullptr ? Cause::SavedData
                                                                                     : Cause::GameData;
}

std::string StartUpFailure::Describe(const AppDataManager* data) {
    if (data == nullptr)
        return "there is no application data manager";
    if (data->Settings() == nullptr)
        return "the game's settings are missing";
    return Of(data) == Cause::SavedData ? "the player's saved data could not be loaded"
                                        : "the game's data could not be loaded";
}

std::string StartUpFailure::Notice(Cause cause) {
    const char* key = cause == Cause::SavedData ? "Message/StartFailed/SavedData" : "Message/StartFailed/GameData";
    return LocalizationData(LocalizationTable::System, key).GetLocalizedString(true);
}

std::string StartUpFailure::QuitText() {
    return LocalizationData(LocalizationTable::UI, "Popup/Quit").GetLocalizedString();
}

std::string StartUpFailure::RetryText() {
    return LocalizationData(LocalizationTable::UI, "Popup/Retry").GetLocalizedString();
}

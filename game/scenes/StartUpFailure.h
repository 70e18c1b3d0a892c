#pragma once

#include <string>
#include <string_view>

class AppDataManager;

// What kept a scene main from bringing the game's data up, and the notice that tells the player. The notice's texts
// come from the string tables directly: the game's own tables may be what failed.
class StartUpFailure {
public:
    enum class Cause {
        None,
        // The shipped data: no data manager or settings, or tables that failed their checks.
        GameData,
        // The player's saved data on this device: the tables passed, a storage failed to load or to set up.
        SavedData,
    };

    // After AppDataManager::Initialize: None once the data is loaded and the settings are there.
    static Cause Of(const AppDataManager* data);
    // What failed, for the scene's error line ("the game's data could not be loaded", ...); for a failed start only.
    static std::string Describe(const AppDataManager* data);
    // The localised notice, its line breaks expanded.
    static std::string Notice(Cause cause);
    // The localised texts of the notice's buttons.
    static std::string QuitText();
    static std::string RetryText();
};

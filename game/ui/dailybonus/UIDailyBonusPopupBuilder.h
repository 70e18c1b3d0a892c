#pragma once

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
class UIDailiyBonusPopup;

// Builds the daily bonus popup "DailyBonusPopup" on the play canvas, hidden: one cell per day of the shipped table,
// four to a row.
class UIDailyBonusPopupBuilder {
public:
    static UIDailiyBonusPopup* Build(engine::GameObject* canvas);
    // The keys of the table "UI" the popup shows.
    static std::vector<std::string_view> TextKeys();

private:
    static UIDailiyBonusPopup* Assemble(engine::GameObject* canvas);
};

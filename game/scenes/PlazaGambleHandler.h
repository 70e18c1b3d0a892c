#pragma once

#include "game/tables/PlazaGambleTableCodes.h"

#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/Item.h"

#include <string_view>
#include <vector>

namespace PlazaGamble {
enum class GambleResult : int { Success = 0, InvalidCount = 1, NotEnough = 2 };
} // namespace PlazaGamble

// The plaza gamble: the table's stake once per chance, one prize drawn by weight per chance, a number of chances a
// day that the player's facilities and staff add up to. A piece of something the player owns already, or of which
// a full set is held, is given as its consolation item instead.
class PlazaGambleHandler : public Vantor::Framework::Singleton<PlazaGambleHandler> {
public:
    static constexpr std::string_view ClassName = "PlazaGambleHandler";

    struct Outcome {
        PlazaGamble::GambleResult result = PlazaGamble::GambleResult::Success;
        // Chances left before this gamble.
        int remaining = 0;
        // Only on Success: the prizes given, in draw order.
        std::vector<Managed::Item> rewards;
    };

    // Starts a new day's count at the first look after local midnight. Negative when the daily chances fell below
    // what was played today.
    int GetRemainingNumberToday();
    Outcome TryGamble(int count);

private:
    static int DailyChances();
};

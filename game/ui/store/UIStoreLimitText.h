#pragma once

#include "game/tables/StoreTableItemUnit.h"

#include <string>

// The two limit lines that store cells and package cards write under an item: how often it may still be bought
// (its period, then the count left), and the season window it is sold in.
class UIStoreLimitText {
public:
    UIStoreLimitText() = delete;

    // Empty without the purchase-count limit. `remain` and `daily` are the localised words; `month` and `day` the
    // table's. `purchased` is how many the player has bought in the current period.
    static std::string Remain(const StoreTableItemUnit& row, int purchased, const std::string& remain,
                              const std::string& daily, const std::string& month, const std::string& day);
    // The season's dates; with a period too, a second line with the period's days (`period` holds "{0}").
    static std::string Period(const StoreTableItemUnit& row, const std::string& period);
    // Both, read from the player's purchases and the shipped tables.
    static std::string Remain(const StoreTableItemUnit& row, const std::string& remain, const std::string& daily);
};

#pragma once

#include "game/tables/DropItemTableCodes.h"
#include "vantor/Managed/CurrencyCode.h"

#include <cstdint>
#include <string>
#include <string_view>

// The inline-sprite tags of the text renderer: currency icons, the arrow towards the next level and the other small
// pictures that messages embed. The renderer's sprite asset holds one sprite named after each Code.
class SpriteTag {
public:
    enum class Code : std::int32_t {
        None = 0,
        BulletPoint = 1,
        NextSymbol = 2,
        Coin = 3,
        Acorn = 4,
        Shell = 5,
        Gem = 6,
        StaffDress = 7,
        StaffStory = 8,
        VisitorStory = 9,
        FishingBait = 10,
    };

    // The sprite's name in the renderer's asset; a value without a name is written as its number.
    static std::string CodeName(Code code);

    // "<sprite name=Coin>".
    static std::string GetTag(Code code);
    // "<sprite=3>": the sprite at that position of the asset.
    static std::string GetTag(int index);
    // The icon of Coin, Acorn, Shell or Gem; empty for any other currency.
    static std::string GetTag(Managed::CurrencyCode currencyCode);
    // The icon of a dropped currency, dress, story or bait; empty for anything else (garbage among them).
    static std::string GetTag(DropItem::Code dropCode);
};

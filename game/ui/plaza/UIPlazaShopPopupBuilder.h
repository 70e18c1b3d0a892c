#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIPlazaShopConfirmPopup;
class UIPlazaShopPopup;

// Builds the plaza shop's popup (two tabs, the offer's cells and the refresh button) and its trade confirmation on
// the play canvas, both hidden.
class UIPlazaShopPopupBuilder {
public:
    UIPlazaShopPopupBuilder() = delete;

    // More than the largest offer of either tab.
    static constexpr int CellCount = 6;

    static UIPlazaShopPopup* Build(engine::GameObject* canvas);
    static UIPlazaShopConfirmPopup* BuildConfirm(engine::GameObject* canvas);
    static std::vector<std::string_view> TextKeys();
};

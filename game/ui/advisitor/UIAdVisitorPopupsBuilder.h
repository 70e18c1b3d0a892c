#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIADMusicianPopup;
class UIADSalesmanPopup;
class UIADPromotionPopup;
class UIAquariumMenu;

// Builds the advert visitors' popups and the promotion popup under the play canvas, hidden, through the panel kit,
// and the aquarium menu on the main panel.
class UIAdVisitorPopupsBuilder {
public:
    static UIADMusicianPopup* BuildMusician(engine::GameObject* canvas);
    static UIADSalesmanPopup* BuildSalesman(engine::GameObject* canvas);
    static UIADPromotionPopup* BuildPromotion(engine::GameObject* canvas);
    // Under `mainPanel` (the main panel's object), drawn over its other parts.
    static UIAquariumMenu* BuildAquariumMenu(engine::GameObject* mainPanel);
    // The keys of the table "UI" these show.
    static std::vector<std::string_view> TextKeys();
};

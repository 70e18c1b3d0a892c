#pragma once

#include "engine/core/GameObject.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UILoadingPanel.h"

#include <string>
#include <vector>

// Builds the loading panel: a background picture covering the screen and the day count near its bottom edge.
class UILoadingPanelBuilder {
public:
    struct Options {
        std::string name = "UILoadingPanel";
        // Sprite keys of the background pictures.
        std::vector<std::string> backgroundSprites;
        Vantor::Localization::LocalizationData localDays{Vantor::Localization::LocalizationTable::UI, "Loading/Days"};
        bool animated = true;
    };

    // The panel under `parent` (a screen canvas or a widget of one), hidden.
    static UILoadingPanel* Build(engine::GameObject* parent, const Options& options);
    static UILoadingPanel* Build(engine::GameObject* parent) { return Build(parent, Options{}); }
};

#pragma once

#include "engine/core/GameObject.h"
#include "vantor/UI/CommonUIManager.h"
#include "vantor/UI/UILoadingPanelBuilder.h"

#include <string>

// Builds the run-wide manager on a screen canvas of its own: the loading panel and, over it, the waiting indicator
// (a dimmed layer that takes every touch, with a spinner in the middle). Both start hidden.
class CommonUIManagerBuilder {
public:
    struct Options {
        int sortingOrder = 900;
        std::string spinnerSprite = "UI/Waiting";
        UILoadingPanelBuilder::Options loading;
    };

    static CommonUIManager* Build(const Options& options);
    static CommonUIManager* Build() { return Build(Options{}); }
};

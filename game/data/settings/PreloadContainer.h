#pragma once

#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

// The pooled objects the play scene creates ahead of play, one entry per kind.
// Authored in content/settings/PreloadContainer.json; nothing in the game writes it.
struct PreloadContainer {
    enum class Code {
        None = 0,
        FSProduct = 1,
        FishInTank = 2,
        FloatingCollectText = 1001,
        MovableMark = 1002,
        LayoutMenu = 1003,
    };

    struct Data {
        // The pool's name.
        std::string name;
        Code code = Code::None;
        // The asset key of the object template the pool copies.
        std::string objectTemplate;
        // How many copies are made ahead.
        int preloadNum = 0;

        ENGINE_RECORD(Data, name, code, objectTemplate, preloadNum)
    };

    std::vector<Data> list;

    // The first entry of that code, or null; the pointer lives as long as this container's list is unchanged.
    const Data* GetPreloadData(Code preloadCode) const;

    ENGINE_RECORD(PreloadContainer, list)
};

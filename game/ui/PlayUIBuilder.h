#pragma once

#include <string_view>
#include <vector>

class PlayUIManager;

// Builds the play scene's interface: its canvas with every panel the hub holds, hidden, and the hub on the object
// "PlayUIManager".
class PlayUIBuilder {
public:
    static constexpr int CanvasSortingOrder = 100;

    static PlayUIManager* Build();
    // The keys of the table "UI" that the built panels show.
    static std::vector<std::string_view> TextKeys();
};

#pragma once

#include <array>
#include <string_view>

// The object-template builders of the world's pooled objects. Each builds the object's root with its base object
// (a TransformObject) until the kind's own class takes its place.
class WorldObjectBuilders {
public:
    static constexpr std::array<std::string_view, 9> Names{
        "Staff",       "Visitor",   "Animal", "DropItem", "FSProduct", "FishInTank", "FloatingCollectText",
        "MovableMark", "LayoutMenu"};

    static void Register();
    // The kinds that are shown with a finish callback rather than begun: their base is a TransformObject.
    static bool IsShownKind(std::string_view builder) {
        return builder == "FloatingCollectText" || builder == "MovableMark" || builder == "LayoutMenu";
    }
};

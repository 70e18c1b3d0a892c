#pragma once

#include <string>
#include <string_view>

class BaseBalloon;
class FacilityObject;
namespace engine {
class GameObject;
}

// The farm's facility kinds as a slot of the world's layout holds them, each with its parts: the growing plant with
// its balloon and watering can, the harvester with its balloon (and the crop's icon in it), gauge, watering can and
// flying crop, and the food bowl with its gauge. The parts start hidden; the kinds show them.
class FarmFacilityBuilders {
public:
    // The facility component of the layout's class name on `go`; none when the name is no farm kind.
    static FacilityObject* AddFacility(engine::GameObject& go, std::string_view className);
    // A clickable balloon at `height` over the object, hidden.
    static BaseBalloon* AddBalloon(engine::GameObject& parent, float height);
};

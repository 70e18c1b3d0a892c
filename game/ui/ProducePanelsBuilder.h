#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class PlayUIManager;
class UIDeliveryPopup;
class UIFactoryPopup;
class UIHarvesterPopup;
class UIInventoryPanel;
class UIInventoryItemPopup;
class UIInventoryItemDropPopup;

// The production panels of the farm: the delivery board, the factory, the harvester's crop choice and the inventory
// with its item and throw-away popups, built hidden under the play canvas and handed to the hub.
class ProducePanelsBuilder {
public:
    struct Panels {
        UIDeliveryPopup* delivery = nullptr;
        UIFactoryPopup* factory = nullptr;
        UIHarvesterPopup* harvest = nullptr;
        UIInventoryPanel* inventory = nullptr;
        UIInventoryItemPopup* inventoryItem = nullptr;
        UIInventoryItemDropPopup* inventoryItemDrop = nullptr;
    };

    // Later siblings draw on top: the item popup over the inventory, the throw-away popup over both.
    static Panels Build(engine::GameObject* canvas);
    static void Assign(PlayUIManager& hub, const Panels& panels);
    // The keys of the table "UI" the panels show.
    static std::vector<std::string_view> TextKeys();
};

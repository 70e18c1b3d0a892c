/*
 * Builds the six production panels under one canvas, hands their pointers to the play hub and
 * gathers the text keys of four of them. The Panels struct carries the pointers from Build to
 * Assign, so a new panel has to be added to the struct and to both methods. Assign overwrites the
 * hub's six fields even with null.
 */
#include "game/ui/ProducePanelsBuilder.h"

#include "game/ui/PlayUIManager.h"
#include "game/ui/delivery/UIDeliveryPopup.h"
#include "game/ui/factory/UIFactoryPopup.h"
#include "game/ui/harvest/UIHarvesterPopup.h"
#include "game/ui/inventory/UIInventoryItemDropPopup.h"
#include "game/ui/inventory/UIInventoryItemPopup.h"
#include "game/ui/inventory/UIInventoryPanel.h"

ProducePanelsBuilder::Panels ProducePanelsBuilder::Build(engine::GameObject* canvas) {
    Panels panels;
    panels.delivery = UIDeliveryPopup::Build(canvas);
    panels.factory = UIFactoryPopup::Build(canvas);
    panels.harvest = UIHarvesterPopup::Build(canvas);
    panels.inventory = UIInventoryPanel::Build(canvas);
    panels.inventoryItem = UIInventoryItemPopup::Build(canvas);
    panels.inventoryItemDrop = UIInventoryItemDropPopup::Build(canvas);
    return panels;
}

void ProducePanelsBuilder::Assign(PlayUIManager& hub, const Panels& panels) {
    hub.delivery = panels.delivery;
    hub.factory = panels.factory;
    hub.harvestPopup = panels.harvest;
    hub.inventory = panels.inventory;
    hub.inventoryItemPopup = panels.inventoryItem;
    hub.inventoryItemDropPopup = panels.inventoryItemDrop;
}

std::vector<std::string_view> ProducePanelsBuilder::TextKeys() {
    std::vector<std::string_view> keys;
    // The braced list keeps the four returned containers alive for the whole loop. Only views are
    // copied into the result, so the characters behind each key must outlive the call, as string
    // literals do.
    for (const auto& family : {UIDeliveryPopup::TextKeys(), UIFactoryPopup::TextKeys(), UIHarvesterPopup::TextKeys(),
                               UIInventoryPanel::TextKeys()})
        keys.insert(keys.end(), family.begin(), family.end());
    return keys;
}

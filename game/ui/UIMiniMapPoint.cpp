/*
 * Refreshes a map point each time it is enabled, from two managers that may be absent, and sends a
 * tap to the world before closing the map.
 */
#include "game/ui/UIMiniMapPoint.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/ui/PlayUIManager.h"

void UIMiniMapPoint::Awake() {
    if (engine::Button* button = btn.Get())
        button->onClick.Subscribe([this] { OnClick(); });
}

void UIMiniMapPoint::OnEnable() {
    const WorldManager* world = WorldManager::Instance();
    // Set before the row lookup, so an area without a row still gets its mark; without a world
    // manager the mark is hidden.
    if (engine::GameObject* mark = imgCurrent.Get())
        mark->SetActive(world != nullptr && world->CurrentArea() == areaCode);
    const AppDataManager* data = AppDataManager::Instance();
    const AreaTable::Row row =
        data != nullptr && data->Tables() != nullptr ? data->Tables()->Area().GetUnit(areaCode) : nullptr;
    // The authored name and picture stay.
    if (!row)
        return;
    if (engine::Text* text = txtName.Get())
        text->SetText(row->localName.GetLocalizedString());
    if (engine::Image* image = imgIcon.Get())
        image->SetSprite(row->icon);
}

void UIMiniMapPoint::OnClick() {
    if (WorldManager* world = WorldManager::Instance())
        world->JumpToTargetArea(areaCode);
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->CloseMiniMapPopup();
}

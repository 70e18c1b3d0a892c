/*
 * Steers the camera between neighbouring areas. A click asks WorldManager for the current area,
 * follows that area's layout to the linked area on the clicked side and moves there. The same
 * lookup decides whether each button can be pressed, so the buttons and the clicks follow one
 * rule; no neighbour is stored between calls.
 */
#include "game/ui/UIMainAreaMoveMenu.h"

#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/scenes/world/area/AreaLayout.h"

void UIMainAreaMoveMenu::Awake() {
    if (engine::Button* button = btnLeft.Get())
        button->onClick.Subscribe([this] { OnClickLeft(); });
    if (engine::Button* button = btnRight.Get())
        button->onClick.Subscribe([this] { OnClickRight(); });
    BindWhileEnabled(WorldManager::OnUpdateArea, [this](Managed::AreaCode) { Refresh(); });
}

// The area passed in is not used, since Refresh looks up the current one.
void UIMainAreaMoveMenu::Initialize(Managed::AreaCode) {
    Refresh();
}

// A missing world, area or layout gives None, the same answer as a side without a link, so callers
// test one value.
Managed::AreaCode UIMainAreaMoveMenu::Neighbour(bool left) {
    const WorldManager* world = WorldManager::Instance();
    const Area* area = world != nullptr ? world->GetArea(world->CurrentArea()) : nullptr;
    const AreaLayout* layout = area != nullptr ? area->Layout() : nullptr;
    if (layout == nullptr)
        return Managed::AreaCode::None;
    return left ? layout->LinkedArea().left : layout->LinkedArea().right;
}

void UIMainAreaMoveMenu::Refresh() {
    if (engine::Button* button = btnLeft.Get())
        button->SetInteractable(Neighbour(true) != Managed::AreaCode::None);
    if (engine::Button* button = btnRight.Get())
        button->SetInteractable(Neighbour(false) != Managed::AreaCode::None);
}

void UIMainAreaMoveMenu::OnClickLeft() {
    // Looked up again at the click, so the move starts from the area that is current now.
    const Managed::AreaCode target = Neighbour(true);
    if (WorldManager* world = WorldManager::Instance(); world != nullptr && target != Managed::AreaCode::None)
        world->MoveToArea(target);
}

void UIMainAreaMoveMenu::OnClickRight() {
    const Managed::AreaCode target = Neighbour(false);
    if (WorldManager* world = WorldManager::Instance(); world != nullptr && target != Managed::AreaCode::None)
        world->MoveToArea(target);
}

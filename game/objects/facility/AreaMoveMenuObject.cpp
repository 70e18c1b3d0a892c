/*
 * Answers a tap with a question that names the target area, and jumps there once the player
 * confirms.
 */
#include "game/objects/facility/AreaMoveMenuObject.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/AreaMoveFacilityTableUnit.h"

#include "engine/log/Format.h"
#include "vantor/Sound/MusicBox.h"

#include <string>

void AreaMoveMenuObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    const auto* row = dynamic_cast<const AreaMoveFacilityTableUnit*>(TableUnit().get());
    if (!row)
        return;
    const Managed::AreaCode targetArea = row->targetArea;
    // Stays empty when the tables or the area's row are not found; the question is asked all the
    // same.
    std::string areaName;
    AppDataManager* app = AppDataManager::Instance();
    if (app && app->Tables())
        if (auto area = app->Tables()->Area().GetUnit(targetArea))
            areaName = area->localName.GetLocalizedString();
    const std::string text = engine::Format(row->localAsk.GetLocalizedString(), areaName);
    // Only the area code is captured, so the answer does not depend on this object or its row, and
    // the world is looked up when the answer comes.
    OpenConfirm(text, [targetArea] {
        if (WorldManager* world = WorldManager::Instance())
            world->JumpToTargetArea(targetArea);
    });
}

/*
 * Answers a tap with a sound, then opens the inventory on its category if a UI manager exists.
 */
#include "game/objects/facility/InventoryObject.h"

#include "game/scenes/IPlayUIManager.h"

#include "vantor/Sound/MusicBox.h"

void InventoryObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    PlaySound(Vantor::Sound::MusicBox::SfxType::TouchInventory);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenInventoryPanel(category, nullptr);
}

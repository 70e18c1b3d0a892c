/*
 * Plays the tap sound first, so it does not depend on a UI manager being there for the panel.
 */
#include "game/objects/facility/FactoryObject.h"

#include "game/scenes/IPlayUIManager.h"

#include "vantor/Sound/MusicBox.h"

void FactoryObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    PlaySound(Vantor::Sound::MusicBox::SfxType::TouchFactory);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenFactoryPanel(category, nullptr);
}

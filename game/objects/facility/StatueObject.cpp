/*
 * Answers a tap with the touch sound, then the gamble panel if a UI manager exists.
 */
#include "game/objects/facility/StatueObject.h"

#include "game/scenes/IPlayUIManager.h"

#include "vantor/Sound/MusicBox.h"

void StatueObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenGamblePanel(nullptr);
}

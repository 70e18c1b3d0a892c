/*
 * Answers a tap with the touch sound, then the popup; without a UI manager only the sound plays.
 */
#include "game/objects/facility/PlazaShopObject.h"

#include "game/scenes/IPlayUIManager.h"

#include "vantor/Sound/MusicBox.h"

void PlazaShopObject::OnInputTap(engine::Vector2 /*screenPosition*/) {
    PlaySound(Vantor::Sound::MusicBox::SfxType::DefaultTouch);
    if (IPlayUIManager* ui = IPlayUIManager::Instance())
        ui->OpenPlazaShopPopup(PlazaShop::Category::Buy, nullptr);
}

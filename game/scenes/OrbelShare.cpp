/*
 * Connects the share button to the publisher SDK and shows the red mark while PlayerPrefs lacks
 * the shared key.
 */
#include "game/scenes/OrbelShare.h"

#include "services/PublisherSdk.h"

#include "engine/prefs/PlayerPrefs.h"

void OrbelShare::Start() {
    if (engine::Button* button = shareBtn.Get()) {
        // Captured instead of this, so a click after the component is gone does nothing.
        engine::Handle<OrbelShare> self(this);
        button->onClick.Subscribe([self] {
            if (OrbelShare* share = self.Get())
                share->OnClickShare();
        });
    }
    if (engine::GameObject* mark = redObj.Get())
        mark->SetActive(!engine::PlayerPrefs::HasKey(SharedKey));
}

void OrbelShare::OnClickShare() {
    Services::PublisherSdk::Get().CallSpecialFunction("Share");
    engine::PlayerPrefs::SetString(SharedKey, "");
    if (engine::GameObject* mark = redObj.Get())
        mark->SetActive(false);
}

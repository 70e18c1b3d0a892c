#pragma once

#include "game/scenes/UIADMusicianPopupTypes.h"

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <string_view>

// The street musician's offer: after a rewarded advert (or a spent skip-advert ticket) his crowd of `callAmount`
// visitors is called into the flower shop and he plays. A full shop is refused with a notice before any advert.
class UIADMusicianPopup : public Vantor::UI::UIPanel, public UIADMusicianPopupTypes {
public:
    static constexpr std::string_view ClassName = "UIADMusicianPopup";

    // Authored.
    engine::Handle<engine::Button> btnNo;
    engine::Handle<engine::Button> btnYes;
    engine::Handle<engine::Text> txtMusicianName;
    engine::Handle<engine::Text> txtComment;
    // "{0}" is the number of visitors he draws.
    Vantor::Localization::LocalizationData localComment;
    Vantor::Localization::LocalizationData localOverflowVisitors;

    void Awake() override;
    void Open(const std::string& musicianName, int callAmount, CloseCallback cbClose);
    using UIPanel::Open;
    // Closes without the advert.
    void Close() override;
    void Close(bool isOpenAD);
    void CallVIsitor();

    int CallAmount() const { return callAmount; }
    bool IsWaitingForAdvert() const { return _waitingForAdvert; }

private:
    void OnAdvert(int session, int amount);

    int callAmount = 0;
    // Counts the openings, so an advert that ends after its popup closed does not close a later one.
    int _session = 0;
    bool _waitingForAdvert = false;
};

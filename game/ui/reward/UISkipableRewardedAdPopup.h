#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"

#include <cstdint>

class UIManagedItem;
struct ConsumablesTableUnit;

// Asks whether to watch an advert or spend a skip-advert ticket instead, showing the ticket and how many the player
// holds. It only reports the choice; whoever opened it plays the advert or spends the ticket.
class UISkipableRewardedAdPopup : public Vantor::UI::UIPanel {
public:
    enum class Result : std::int32_t {
        None = 0,
        ShowAd = 1,
        SkipAd = 2,
    };
    struct Results {
        Result result = Result::None;
    };

    // Authored. Either button may be absent.
    engine::Handle<UIManagedItem> uiItem;
    engine::Handle<engine::Button> btnShowAd;
    engine::Handle<engine::Button> btnSkipAd;
    engine::Handle<engine::Text> txtNotification;

    void Awake() override;
    void Open(const ConsumablesTableUnit& tbTicketUnit, std::int64_t amount, CloseCallback cbClose);
    using UIPanel::Open;
    // Closes with None.
    void Close() override;
    void Close(Result result);
};

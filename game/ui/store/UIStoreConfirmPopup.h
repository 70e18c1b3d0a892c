#pragma once

#include "game/ui/UIStoreConfirmPopupTypes.h"

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"

#include <vector>

class UIStorePriceButton;

// Shows one store row with its price and reports whether the player confirmed: the price button confirms, every
// cancel button declines.
class UIStoreConfirmPopup : public Vantor::UI::UIPanel, public UIStoreConfirmPopupTypes {
public:
    // Authored.
    engine::Handle<UIStorePriceButton> btnPrice;
    std::vector<engine::Handle<engine::Button>> btnCancels;
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Image> icon;

    void Awake() override;
    void OnDestroy() override;

    void Open(int storeProductId, CloseCallback cbClose);
    void SetData(int storeProductId);
    void Close(bool isOK);
    void OnClickOK();
    void OnClickCancel();

private:
    using Vantor::UI::UIPanel::Close;
    using Vantor::UI::UIPanel::Open;

    engine::EventToken _okToken = 0;
    std::vector<engine::EventToken> _cancelTokens;
};

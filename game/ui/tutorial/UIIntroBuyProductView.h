#pragma once

#include "game/ui/dialogue/UIDialogueBaseView.h"

#include <string_view>

// The step that asks the player to get a flower: the item panel's product list points at `areaProductID`; every
// product gained closes the item panel and the step goes on.
class UIIntroBuyProductView : public UIDialogueBaseView {
public:
    static constexpr std::string_view ClassName = "UIIntroBuyProductView";

    // Authored.
    int areaProductID = 0;

    void Awake() override;
    void Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) override;

protected:
    std::string_view TypeName() const override { return ClassName; }

private:
    void OnCollect(int id);
};

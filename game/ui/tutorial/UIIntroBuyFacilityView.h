#pragma once

#include "game/ui/dialogue/UIDialogueBaseView.h"

#include "vantor/Managed/CollectHow.h"

#include <string_view>

// The step that asks the player to buy a facility: the item panel's facility list points at `facilityID`, and the
// step goes on as soon as any facility is gained.
class UIIntroBuyFacilityView : public UIDialogueBaseView {
public:
    static constexpr std::string_view ClassName = "UIIntroBuyFacilityView";

    // Authored.
    int facilityID = 0;

    void Awake() override;
    void Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) override;

protected:
    std::string_view TypeName() const override { return ClassName; }

private:
    void OnCollectFacility(int id, Managed::CollectHow how);
};

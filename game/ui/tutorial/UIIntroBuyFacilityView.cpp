/*
 * Waits for a facility to be gained while the view is enabled. Show starts the phase in the base
 * view and then has the dialogue manager point at the wanted facility; the event bound in Awake
 * ends the wait.
 */
#include "game/ui/tutorial/UIIntroBuyFacilityView.h"

#include "game/data/storages/FacilityStorage.h"
#include "game/scenes/DialogueManager.h"

void UIIntroBuyFacilityView::Awake() {
    BindWhileEnabled(FacilityStorage::OnCollectFacility,
                     [this](int id, Managed::CollectHow how) { OnCollectFacility(id, how); });
}

void UIIntroBuyFacilityView::Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) {
    UIDialogueBaseView::Show(phase, std::move(cbEndPhase), std::move(cbSkipDialog));
    // Without a manager there is no pointer, but the step still ends in the same way.
    if (DialogueManager* dialogues = DialogueManager::Instance())
        dialogues->FocusFacility(facilityID);
}

void UIIntroBuyFacilityView::OnCollectFacility(int id, Managed::CollectHow) {
    // Another facility also ends the wait; only the one pointed at takes the pointer away.
    if (id == facilityID)
        if (DialogueManager* dialogues = DialogueManager::Instance())
            dialogues->FocusFacility(0);
    NextOrEnd();
}

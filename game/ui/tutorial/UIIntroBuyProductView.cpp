/*
 * Waits for a product to be gained while the view is enabled. Show points at the wanted product;
 * OnCollect clears the pointer on a match, closes the item panel and moves the dialogue on.
 */
#include "game/ui/tutorial/UIIntroBuyProductView.h"

#include "game/data/storages/AreaProductStorage.h"
#include "game/scenes/DialogueManager.h"
#include "game/ui/PlayUIManager.h"

void UIIntroBuyProductView::Awake() {
    BindWhileEnabled(AreaProductStorage::OnCollect, [this](int id) { OnCollect(id); });
}

void UIIntroBuyProductView::Show(const Dialogue::Phase& phase, Callback cbEndPhase, Callback cbSkipDialog) {
    UIDialogueBaseView::Show(phase, std::move(cbEndPhase), std::move(cbSkipDialog));
    if (DialogueManager* dialogues = DialogueManager::Instance())
        dialogues->FocusAreaProduct(areaProductID);
}

void UIIntroBuyProductView::OnCollect(int id) {
    if (id == areaProductID)
        if (DialogueManager* dialogues = DialogueManager::Instance())
            dialogues->FocusAreaProduct(0);
    // Comes before NextOrEnd, so the panel is told to close before the next step begins.
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->CloseItem();
    NextOrEnd();
}

#pragma once

#include "game/ui/UIItemBaseView.h"
#include "game/ui/quest/UIQuestScrollerController.h"

#include "engine/core/Handle.h"

// One tab of the quest popup: the list of one quest category.
class UIQuestScrollerView : public UIItemBaseView {
public:
    // Authored.
    Quest::Category _category = Quest::Category::None;
    engine::Handle<UIQuestScrollerController> uiDeliveryScrollerController;

    using UIItemBaseView::Show;
    void Preload() override;
    // Shows the view with the list of that category.
    void Show(Quest::Category category);
    void Show(Managed::AreaCode, int) override {}
    // Loads the view's own category again.
    void Reload();
};

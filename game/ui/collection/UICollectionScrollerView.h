#pragma once

#include "game/ui/UIBaseView.h"
#include "game/ui/UICollectionPanelTypes.h"

#include "engine/core/Handle.h"
#include "engine/routine/Task.h"

#include <vector>

class UICollectionScrollerController;

// The collection book's grid view: its lists are built at preload; showing a tab lists it from the top and, with a
// focus, jumps to that entry one frame later, once the rows are laid out.
class UICollectionScrollerView : public UIBaseView {
public:
    using Category = UICollectionPanelTypes::Category;

    engine::Handle<UICollectionScrollerController> uiVisitorCollectionScrollerController;

    void Preload() override;
    void Show(Category category, int focusID);
    // Another tab, without focus.
    void OnUpdateCategory(Category type);
    // Focuses the entry one frame from now; 0 or less does nothing.
    void FocusNextFrame(int focusID);
    // The tabs after None, in value order.
    static std::vector<Category> GetCollectionType();

private:
    engine::Routine FocusAfterAFrame(int focusID);
};

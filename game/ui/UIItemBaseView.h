#pragma once

#include "game/ui/UIBaseView.h"

#include "vantor/Managed/AreaCode.h"

// A view of a panel's tab that lists an area's things and can focus one of them (0: none).
class UIItemBaseView : public UIBaseView {
public:
    using UIBaseView::Show;
    virtual void Show(Managed::AreaCode areaCode, int focusID) = 0;
};

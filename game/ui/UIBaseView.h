#pragma once

#include "engine/core/Component.h"

// The base of the tab and list views: a view is prepared once with its panel and shown and hidden with it. Showing
// activates the view's object, so the subscriptions a view makes while enabled start then and end when it hides.
class UIBaseView : public engine::Component {
public:
    virtual void Preload() {}
    virtual void Show();
    virtual void Hide();
};

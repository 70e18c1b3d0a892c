#pragma once

class LoginUIManager;

// Builds the login scene's interface on a screen canvas of its own: the title screen behind everything, the provider
// panel, the nickname panel, the mapping popup and the confirmation and notification boxes, all hidden at first, and
// the manager that opens them. Sizes are reference units of the screen canvas (1080 x 2160).
class LoginUIBuilder {
public:
    static constexpr int CanvasSortingOrder = 100;

    static LoginUIManager* Build();
};

#pragma once

#include "game/scenes/UIMailPopupTypes.h"
#include "game/ui/UIItemBaseView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"
#include "vantor/UI/UIToggleSwitch.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The mailbox of a player with a server session: a gift tab, whose gifts are collected from their rows, and a
// message tab, whose messages open the message popup. Every tab shown reloads its list from the server.
class UIMailPopup : public Vantor::UI::UIPanel, public UIMailPopupTypes {
public:
    static constexpr std::string_view ClassName = "UIMailPopup";

    struct Category {
        engine::Handle<UIItemBaseView> Tap;
        engine::Handle<Vantor::UI::UIToggleSwitch> uiToggle;
        engine::Handle<engine::GameObject> notification;
    };

    // Authored: entry 0 is the gift tab, entry 1 the message tab.
    std::vector<Category> categories;
    engine::Handle<engine::Text> emptyText;

    // Raised by a list after it loaded: whether it is empty.
    static inline engine::Event<bool> EmptyScrollerAction;

    void OnEnable() override;
    void OnDisable() override;
    void Preload() override;
    void Open(CloseCallback cbClose) override;
    void OnToggleValueChanged(int id, bool isOn);
    void SetEmptyText(bool isEmpty);
    void SetNotification(int giftAmount, int messageAmount);

    // The time left of a mail created at `createdAt` (Unix milliseconds) at `nowMs`: "<days><day> <hours><hour>".
    static std::string ExpirateText(std::int64_t createdAt, std::int64_t nowMs);

private:
    // Binds the tabs; done at preload with a session, else at the first opening with one.
    void Prepare();

    bool _prepared = false;
    engine::EventToken _emptyToken = 0;
    engine::EventToken _countToken = 0;
};

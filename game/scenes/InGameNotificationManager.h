#pragma once

#include "game/scenes/ManagerStandIn.h"
#include "game/tables/shared/UIInventoryPopup.h"

#include "engine/events/Event.h"
#include "vantor/Managed/Code.h"

#include <string_view>

// The menu marks of the play scene, standing in until they are built: it keeps no mark, and every removal the
// panels ask for only raises the one event on which the views re-read their marks.
class InGameNotificationManager : public ManagerStandIn<InGameNotificationManager> {
public:
    static constexpr std::string_view ClassName = "InGameNotificationManager";

    static inline engine::Event<> OnUpdateInGameNotification;

    void RemoveVisitor(int) { OnUpdateInGameNotification.Invoke(); }
    void SetVisitorStory(int, bool) { OnUpdateInGameNotification.Invoke(); }
    void RemoveAnimal(int) { OnUpdateInGameNotification.Invoke(); }
    void RemoveStaffContents(int, int, int) { OnUpdateInGameNotification.Invoke(); }
    void RemoveInventoryItem(UIInventoryPopup::Category, Managed::Code, int) { OnUpdateInGameNotification.Invoke(); }
};

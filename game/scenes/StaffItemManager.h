#pragma once

#include "game/scenes/UnlockHandler.h"

#include "engine/events/Event.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/Code.h"

#include <string_view>
#include <vector>

// Whether a staff dress or story may drop from a visitor: only once its unlock conditions hold, only while the player
// does not own it and only while the same item does not already lie on the field. It keeps one locked list of dresses
// and one of stories, both built with the conditions tested at start; unlocking grants nothing, the item only leaves
// its list so that it can drop.
class StaffItemManager : public Vantor::Framework::Singleton<StaffItemManager, UnlockHandler> {
public:
    static constexpr std::string_view ClassName = "StaffItemManager";

    void Initialize() override;
    void InitLockedStaffItems();

    static bool IsStaffItem(Managed::Code code) {
        return code == Managed::Code::StaffDress || code == Managed::Code::StaffStory;
    }
    // Any other code is only tested against the field.
    bool IsDropable(Managed::Code code, int id) const;

    const std::vector<int>& LockedDressIDs() const { return _lockedDressIDs; }
    const std::vector<int>& LockedStoryIDs() const { return _lockedStoryIDs; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Unused: the pass works on the two lists of its own.
    std::optional<Conditions::Data> GetConditions(int) override { return std::nullopt; }
    void Unlock(int) override {}
    void UnlockPass() override;

private:
    void Refuse(const char* reason, Managed::Code code, int id) const;

    std::vector<int> _lockedDressIDs;
    std::vector<int> _lockedStoryIDs;
    std::vector<engine::Subscription> _subscriptions;
};

#pragma once

#include "game/tables/shared/UIInventoryPopup.h"

#include "engine/events/Event.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/Code.h"
#include "vantor/Managed/Identity.h"

#include <string_view>
#include <vector>

// The marks that tell the player, on the play scene's menus, that something new waits: visitors and animals in the
// collection, items by inventory tab, staff stories and dresses, rewardable daily quests and achievements, the
// daily bonus, the passes, friend requests and mail. It learns only from the storages' and handlers' events, keeps
// its marks for the life of the scene, and raises OnUpdateInGameNotification whenever a mark may have changed; the
// views re-read the properties then. The panels clear the per-item marks when the player looks at the item.
class InGameNotificationManager : public Vantor::Framework::Singleton<InGameNotificationManager> {
public:
    static constexpr std::string_view ClassName = "InGameNotificationManager";

    using UpdateMenuNotificationEvent = engine::Event<>;
    static inline UpdateMenuNotificationEvent OnUpdateInGameNotification;

    struct VisitorNotification {
        int id = 0;
        bool isStory = false;
    };
    struct StaffNotification {
        int id = 0;
        std::vector<int> storyIDs;
        std::vector<int> dressIDs;
    };

    void OnEnable() override;
    void OnDisable() override;

    // The daily bonus, pass and quest flags from the data, without raising.
    void Initialize();

    bool IsCollectionOn() const { return IsVisitorOn() || IsAnimalOn(); }
    bool IsVisitorOn() const { return !_visitorNotifications.empty(); }
    bool IsAnimalOn() const { return !_newAnimalIDs.empty(); }
    bool IsInventoryItemOn() const { return IsHarvestItemOn() || IsFishingItemOn() || IsEtcItemOn(); }
    bool IsHarvestItemOn() const { return !_collectedHarvestItems.empty(); }
    bool IsFishingItemOn() const { return !_collectedFishingItems.empty(); }
    bool IsEtcItemOn() const { return !_collectedEtcItems.empty(); }
    bool IsQuestOn() const { return _dailyQuestRewardable || _achievementRewardable; }
    bool IsDailyQuestOn() const { return _dailyQuestRewardable; }
    bool IsAchievementOn() const { return _achievementRewardable; }
    bool IsDailyBonusOn() const { return _dailyBonusRewardable; }
    bool IsPassOn() const { return _passRewardable; }
    bool isFirstPassOn() const { return _firstPassRewardable; }
    bool isSecondPassOn() const { return _secondPassRewardable; }
    bool IsSocialOn() const { return _requestFrindNumber > 0; }
    bool IsMailOn() const { return _recieveMailNumber > 0; }
    bool IsStaffOn() const { return !_staffNotifications.empty(); }

    const VisitorNotification* GetVisitorNotification(int visitorID) const;
    bool IsVisitorExists(int visitorID) const { return GetVisitorNotification(visitorID) != nullptr; }
    bool IsVisitorStoryExists(int visitorID) const;
    bool IsAnimalExists(int animalID) const;
    const StaffNotification* GetStaffNotification(int staffID) const;
    bool IsStaffExists(int staffID) const { return GetStaffNotification(staffID) != nullptr; }
    bool IsStaffStoryOn(int staffID) const;
    bool IsStaffDressOn(int staffID) const;
    bool IsStaffStoryExists(int staffID, int storyID) const;
    bool IsStaffDressExists(int staffID, int dressID) const;
    bool IsInventoryItemExists(UIInventoryPopup::Category category, Managed::Code code, int id) const;

    void AddVisitor(int visitorID, bool isStory);
    void RemoveVisitor(int visitorID);
    void SetVisitorStory(int visitorID, bool on);
    void AddAnimal(int animalID);
    void RemoveAnimal(int animalID);
    void AddStaffContents(int staffID, int storyID, int dressID);
    void RemoveStaffContents(int staffID, int storyID, int dressID);
    void AddInventoryItem(UIInventoryPopup::Category category, Managed::Code code, int id);
    void RemoveInventoryItem(UIInventoryPopup::Category category, Managed::Code code, int id);

    void UpdateDailyBonus(bool callEvent);
    void UpdatePass(bool callEvent);
    void UpdateDailyQuest(bool callEvent);
    void UpdateAchievement(bool callEvent);
    // The friend and mail marks follow whether anything is pending, not the count: a count that stays on the same
    // side of 0 is not even stored.
    void UpdateRequestFriend(int number);
    void UpdateRecieveMail(int giftAmount, int messageAmount);

private:
    std::vector<Managed::Identity>* InventoryList(UIInventoryPopup::Category category);
    const std::vector<Managed::Identity>* InventoryList(UIInventoryPopup::Category category) const;
    static void Raise() { OnUpdateInGameNotification.Invoke(); }

    std::vector<VisitorNotification> _visitorNotifications;
    std::vector<StaffNotification> _staffNotifications;
    std::vector<int> _newAnimalIDs;
    std::vector<Managed::Identity> _collectedHarvestItems;
    std::vector<Managed::Identity> _collectedFishingItems;
    std::vector<Managed::Identity> _collectedEtcItems;
    bool _dailyBonusRewardable = false;
    bool _passRewardable = false;
    bool _firstPassRewardable = false;
    bool _secondPassRewardable = false;
    bool _dailyQuestRewardable = false;
    bool _achievementRewardable = false;
    int _requestFrindNumber = 0;
    int _recieveMailNumber = 0;
    std::vector<engine::Subscription> _subscriptions;
};

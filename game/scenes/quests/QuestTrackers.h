#pragma once

#include "game/scenes/quests/BaseQuest.h"

#include "vantor/Managed/ConsumeWhere.h"
#include <string>
#include <string_view>

// The trackers, one per quest condition, each named "Quest_" and the condition's name: each subscribes one handler
// to one game event and decides what an event adds. Item trackers count the thing of the row's itemValue id, the
// others count events. Quest_ConsumeConsumablesWithSpecificActions counts spends made for one of the reasons listed
// in the row's stringValue ({"consumeWhereList":[5,13]}); no condition names it.

class Quest_OpenArea : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_OpenArea";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectCurrency : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectCurrency";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectFacility : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectFacility";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectStaff : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectStaff";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectVisitor : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectVisitor";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectStaffDress : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectStaffDress";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectStaffStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectStaffStory";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectVisitorStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectVisitorStory";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectAreaProduct : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectAreaProduct";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CollectConsumables : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CollectConsumables";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_KickOutVisitor : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_KickOutVisitor";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CallFlowerBuyers : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CallFlowerBuyers";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_Harvest : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_Harvest";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_DeliveryBouquet : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_DeliveryBouquet";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_MakingBouquet : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_MakingBouquet";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_MakingFishingBait : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_MakingFishingBait";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_Fishing : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_Fishing";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_PuttingFishInTank : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_PuttingFishInTank";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_BuyingAtPlazaShop : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_BuyingAtPlazaShop";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_GainExp : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_GainExp";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_BuyFacility : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_BuyFacility";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CallFlowerBuyersByAd : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CallFlowerBuyersByAd";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_CallFlowerBuyersByPromotionalTicket : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_CallFlowerBuyersByPromotionalTicket";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_ShowRewardedAd : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ShowRewardedAd";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_AcquireStaffDress : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_AcquireStaffDress";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_AcquireStaffStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_AcquireStaffStory";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_AcquireVisitorStory : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_AcquireVisitorStory";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_ReceiveDailyBonus : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ReceiveDailyBonus";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_ReceiveBasicPassReward : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ReceiveBasicPassReward";

protected:
    engine::Subscription Subscribe() override;
};

class Quest_ConsumeConsumablesWithSpecificActions : public BaseQuest {
public:
    static constexpr std::string_view ClassName = "Quest_ConsumeConsumablesWithSpecificActions";

protected:
    engine::Subscription Subscribe() override;
};

// Whether a spend's reason is among those of the row's stringValue; false when the text is not that object.
bool IsListedWhere(const std::string& stringValue, Managed::ConsumeWhere where);

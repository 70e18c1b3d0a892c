#pragma once

// The trackers, one per quest condition, each named "Quest_" and the condition's name: each subscribes one handler
// to one game event and decides what an event adds. Item trackers count the thing of the row's itemValue id, the
// others count events. Quest_ConsumeConsumablesWithListedActions counts spends made for one of the reasons listed
// in the row's stringValue ({"consumeWhereList":[5,13]}); no condition names it.

#include "game/scenes/quests/Quest_AcquireStaffDress.h"
#include "game/scenes/quests/Quest_AcquireStaffStory.h"
#include "game/scenes/quests/Quest_AcquireVisitorStory.h"
#include "game/scenes/quests/Quest_BuyFacility.h"
#include "game/scenes/quests/Quest_BuyingAtPlazaShop.h"
#include "game/scenes/quests/Quest_CallFlowerBuyers.h"
#include "game/scenes/quests/Quest_CallFlowerBuyersByAd.h"
#include "game/scenes/quests/Quest_CallFlowerBuyersByPromotionalTicket.h"
#include "game/scenes/quests/Quest_CollectAreaProduct.h"
#include "game/scenes/quests/Quest_CollectConsumables.h"
#include "game/scenes/quests/Quest_CollectCurrency.h"
#include "game/scenes/quests/Quest_CollectFacility.h"
#include "game/scenes/quests/Quest_CollectStaff.h"
#include "game/scenes/quests/Quest_CollectStaffDress.h"
#include "game/scenes/quests/Quest_CollectStaffStory.h"
#include "game/scenes/quests/Quest_CollectVisitor.h"
#include "game/scenes/quests/Quest_CollectVisitorStory.h"
#include "game/scenes/quests/Quest_ConsumeConsumablesWithListedActions.h"
#include "game/scenes/quests/Quest_DeliveryBouquet.h"
#include "game/scenes/quests/Quest_Fishing.h"
#include "game/scenes/quests/Quest_GainExp.h"
#include "game/scenes/quests/Quest_Harvest.h"
#include "game/scenes/quests/Quest_KickOutVisitor.h"
#include "game/scenes/quests/Quest_MakingBouquet.h"
#include "game/scenes/quests/Quest_MakingFishingBait.h"
#include "game/scenes/quests/Quest_OpenArea.h"
#include "game/scenes/quests/Quest_PuttingFishInTank.h"
#include "game/scenes/quests/Quest_ReceiveBasicPassReward.h"
#include "game/scenes/quests/Quest_ReceiveDailyBonus.h"
#include "game/scenes/quests/Quest_ShowRewardedAd.h"

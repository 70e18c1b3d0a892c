#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Framework/BaseTable.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <vector>

// The come-back reward: one reward per round, round 1 first, each `hourInterval` hours after the one before.
class ReconnectionRewardTable : public Vantor::Framework::BaseTable {
public:
    bool LoadTable() override;
    // Every reward names a thing: a code other than None and an id other than 0.
    bool Initialize() override;

    const std::vector<Managed::Item>& GetList() const { return list; }
    // The reward of that round (from 1), or null past either end.
    const Managed::Item* GetUnit(int round) const;
    int GetUnitCount() const { return static_cast<int>(list.size()); }
    int GetHourInterval() const { return hourInterval; }

    std::int32_t hourInterval = 0;
    std::vector<Managed::Item> list;

    ENGINE_RECORD(ReconnectionRewardTable, hourInterval, list)
};

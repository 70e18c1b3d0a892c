/*
 * Picks the reward of a garbage row by the player's experience and reports a row that has no
 * rewards to pick from.
 */
#include "game/tables/GarbageTableUnit.h"

#include "game/tables/ExperienceBand.h"

#include "vantor/Framework/ClassName.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <optional>
#include <typeinfo>

const Managed::Item* GarbageTableUnit::GetReward(std::int64_t exp) const {
    // Below the first entry there is no reward at all.
    const std::optional<std::size_t> index = ExperienceBand::Find(
        rewardInfos, exp, [](const RewardInformation& info) { return std::optional<std::int64_t>(info.minimumExp); });
    // The pointer leads into rewardInfos, so it must not outlive the row or a change to that
    // vector.
    return index ? &rewardInfos[*index].reward : nullptr;
}

bool GarbageTableUnit::IsValid() const {
    if (!rewardInfos.empty())
        return true;
    engine::Log::Error(engine::Format("{0}::{1}: 보상 아이템이 없음. rewardInfos.Count={2}",
                                      Vantor::Framework::ClassName::Of(typeid(*this)), "IsValid", rewardInfos.size()));
    return false;
}

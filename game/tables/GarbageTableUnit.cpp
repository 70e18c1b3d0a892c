#include "game/tables/GarbageTableUnit.h"

#include "vantor/Framework/ClassName.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <typeinfo>

const Managed::Item* GarbageTableUnit::GetReward(std::int64_t exp) const {
    const Managed::Item* reward = nullptr;
    for (const auto& info : rewardInfos) {
        if (exp < info.minimumExp)
            break;
        reward = &info.reward;
    }
    return reward;
}

bool GarbageTableUnit::IsValid() const {
    if (!rewardInfos.empty())
        return true;
    engine::Log::Error(engine::Format("{0}::{1}: 보상 아이템이 없음. rewardInfos.Count={2}",
                                      Vantor::Framework::ClassName::Of(typeid(*this)), "IsValid", rewardInfos.size()));
    return false;
}

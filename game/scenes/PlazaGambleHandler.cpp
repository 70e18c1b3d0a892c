/*
 * Runs a prize draw with a daily limit, in which TryGamble checks the chances, takes the stake,
 * draws by weight, hands out the prizes and writes the count back. Today's count lives in
 * WorldStorage beside a time stamp, and that stamp tells GetRemainingNumberToday when to start
 * again from zero. Missing managers lead to zero chances or a refusal.
 */
#include "game/scenes/PlazaGambleHandler.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Time/TimeManager.h"
#include "vantor/Utility/UtilFunctions.h"

#include <ctime>
#include <memory>

namespace {

// Without a time manager, the stamp's day is cut to its local midnight and a new day starts 24
// hours later. A stamp of 23:50 therefore expires ten minutes on, at 00:00.
bool IsNewDay(std::int64_t timeStamp) {
    if (auto* time = Vantor::TimeUtility::TimeManager::Instance())
        return time->IsPassedDayZeroTime(timeStamp);
    // The conversion to local time has to precede Date(), or the day would be cut at UTC midnight.
    const engine::DateTime dayZero = engine::DateTime::FromUnixTimeSeconds(timeStamp).ToLocalTime().Date();
    return (engine::DateTime::Now() - dayZero).Ticks() >= engine::TimeSpan::TicksPerDay;
}

} // namespace

int PlazaGambleHandler::DailyChances() {
    CumulativeParameters* parameters = CumulativeParameters::Instance();
    return parameters != nullptr ? parameters->PL_Gamble_DailyChance() : 0;
}

// This is more than a query, as it may write to storage. With 5 daily chances and 3 played it
// returns 2.
int PlazaGambleHandler::GetRemainingNumberToday() {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || data->Storages() == nullptr)
        return 0;
    WorldStorage& world = data->Storages()->World();
    const WorldStorage::PlazaGambleData& gamble = world.PlazaGamble();
    if (IsNewDay(gamble.timeStamp)) {
        // The stamp is renewed along with the zero; with the old stamp left, the next call would
        // see a new day again.
        world.SetPlazaGamble(0, Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
        return DailyChances();
    }
    return DailyChances() - gamble.numGambleToday;
}

// Asking for the remaining chances first also resets a stale count, so the sum written at the end
// builds on today's number.
PlazaGambleHandler::Outcome PlazaGambleHandler::TryGamble(int count) {
    Outcome outcome;
    outcome.remaining = GetRemainingNumberToday();
    AppDataManager* data = AppDataManager::Instance();
    const PlazaGambleTable::CategoryData* category =
        data != nullptr && data->Tables() != nullptr
            ? data->Tables()->PlazaGamble().GetCategoryData(PlazaGamble::Category::Basic)
            : nullptr;
    // Nothing to draw from, or no chance asked for: refused before anything is staked.
    if (count <= 0 || outcome.remaining - count < 0 || category == nullptr || category->list.empty() ||
        data->Storages() == nullptr) {
        if (category != nullptr && category->list.empty())
            engine::Log::Error(engine::Format("{0}::TryGamble: the prize list is empty", ClassName));
        outcome.result = PlazaGamble::GambleResult::InvalidCount;
        return outcome;
    }
    // One consume call covers all the draws: a betting amount of 10 and a count of 3 take 30.
    const Managed::Item stake(category->bettingItem.code, category->bettingItem.id,
                              category->bettingItem.amount * count);
    if (!data->ConsumeManagedItem(stake, Managed::ConsumeWhere::PlazaGamble)) {
        outcome.result = PlazaGamble::GambleResult::NotEnough;
        return outcome;
    }
    // A null row keeps its place with weight 0, so that an index into weights is also an index
    // into the prize list.
    std::vector<int> weights;
    weights.reserve(category->list.size());
    for (const PlazaGambleTable::Row& row : category->list)
        weights.push_back(row != nullptr ? row->weight : 0);
    // Weights stay the same between draws, so one row can be picked several times.
    std::vector<int> picks;
    for (int i = 0; i < count; ++i)
        picks.push_back(Vantor::Utility::UtilFunctions::GetRandomWithWeight(weights));

    const ConsumablesTable& consumables = data->Tables()->Consumables();
    for (int index : picks) {
        if (index < 0 || index >= static_cast<int>(category->list.size()) || category->list[index] == nullptr)
            continue;
        Managed::Item prize = category->list[index]->item;
        // The held amount is read anew for each prize. With maxNum 10 and 9 held, a first piece is
        // given as it is; once 10 are held, the next becomes the replacement.
        if (prize.code == Managed::Code::Consumables) {
            auto piece = std::dynamic_pointer_cast<ItemPieceTableUnit>(consumables.GetUnit(prize.id));
            if (piece != nullptr && piece->consumablesCode == Managed::ConsumablesCode::ItemPiece) {
                const bool ownsEndProduct = data->GetCollectedAmount(piece->endProduct.code, piece->endProduct.id) > 0;
                if (ownsEndProduct || data->GetCollectedAmount(prize.code, prize.id) >= piece->maxNum)
                    prize = piece->replacement;
            }
        }
        // A prize the player's data refuses is not listed as won.
        if (data->CollectManagedItem(prize, Managed::CollectHow::PlazaGamble))
            outcome.rewards.push_back(prize);
        else
            engine::Log::Warning(engine::Format("{0}::TryGamble: the prize {1}/{2} x{3} could not be given", ClassName,
                                                static_cast<int>(prize.code), prize.id, prize.amount));
    }
    // Adds the chances asked for, not the prizes given: 2 played plus a count of 3 stores 5.
    data->Storages()->World().SetPlazaGamble(data->Storages()->World().PlazaGamble().numGambleToday + count,
                                             Vantor::TimeUtility::TimeManager::CurrentTimeStamp_Sec());
    outcome.result = PlazaGamble::GambleResult::Success;
    return outcome;
}

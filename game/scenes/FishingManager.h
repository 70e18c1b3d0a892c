#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "vantor/Domain/Fishing.h"

#include <string>
#include <string_view>
#include <vector>

// Which fish the player can catch and the candidates of a fishing turn. The catchable fish are those of the fishing
// group of the player's fishing level that the player has already collected as aquarium products, each with its
// catch weight (rare fish weigh little). A bait scales the weights of the rarest few. The list is rebuilt at start,
// after a fishing level-up and after a new aquarium product; while visiting a friend it stays empty. The scene's one
// instance registers itself when created; a second one removes its own object.
class FishingManager : public engine::Component {
public:
    static constexpr std::string_view ClassName = "FishingManager";

    static FishingManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void Initialize();
    void ResetCatchables();

    int GetCatchableFishAmount() const { return static_cast<int>(_catchables.size()); }
    const std::vector<Fishing::Weight>& Catchables() const { return _catchables; }
    // number fish ids drawn by weight with replacement, the bait's numApply rarest weights scaled first; ordered by
    // their table weight, rarest first. Empty with nothing catchable.
    std::vector<int> GetFishingResultsCandidate(int number, int fishingBaitID) const;

    // A weight scaled by a bait: the single-precision product rounded to the nearest, halves to even.
    static int ScaleWeight(int weight, float weightScale);

    static void PrintWeightList(const std::string& title, const std::vector<int>& list);
    static void PrintWeightList(const std::string& title, const std::vector<Fishing::Weight>& list);

private:
    static inline engine::Handle<FishingManager> _instance;

    std::vector<Fishing::Weight> _catchables;
    std::vector<engine::Subscription> _subscriptions;
};

#pragma once

#include "game/scenes/UnlockHandler.h"

#include "engine/events/Event.h"
#include "vantor/Domain/Animal.h"
#include "vantor/Framework/Singleton.h"

#include <string_view>
#include <vector>

// The animal unlocks and the food bowls' calls. An animal not owned when the manager starts is locked; the first check
// after a collect event that finds its conditions holding grants it. A food bowl asks which animals of its call group
// are callable (every one that is not locked) and draws one of them by weight. While visiting a friend nothing is
// locked, so every animal of a group counts as callable (a friend's filled bowl calls through it).
class AnimalManager : public Vantor::Framework::Singleton<AnimalManager, UnlockHandler> {
public:
    static constexpr std::string_view ClassName = "AnimalManager";

    void Initialize() override;
    void InitLockedAnimals();

    // The call group's entries in their order, without the locked animals; empty for a group without a row.
    std::vector<Animal::Weight> GetCallableAnimalWeights(int callID) const;
    bool IsExistCallableAnimal(int callID) const { return !GetCallableAnimalWeights(callID).empty(); }
    // An animal of the group drawn by weight, or -1 (with an error line) when none is callable.
    int GetRandomCallableAnimalID(int callID) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::optional<Conditions::Data> GetConditions(int id) override;
    void Unlock(int id) override;

private:
    std::vector<engine::Subscription> _subscriptions;
};

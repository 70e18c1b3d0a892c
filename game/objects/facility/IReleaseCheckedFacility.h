#pragma once

// The facilities whose release from their slot asks the player first while they still hold something: a food bowl
// with food in it, a harvester at work. Each kind answers whether it is empty now; the layout menu releases an
// empty one at once and asks about one that is not; the facility panel releases one the player agreed to replace.
class IFoodBowl {
public:
    virtual ~IFoodBowl() = default;
    virtual bool IsEmptyBowl() const = 0;
    virtual void Release() = 0;
};

class IHarvester {
public:
    virtual ~IHarvester() = default;
    virtual bool IsEmptyHarvester() const = 0;
    virtual void Release() = 0;
};

#pragma once

#include "game/objects/SpriteObject.h"

#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string_view>

struct FAProductTableUnit;

// A harvested crop on its way from its harvester to the farm's storehouse: an arc with one clockwise turn.
class FAProduct : public SpriteObject {
public:
    static constexpr std::string_view ClassName = "FAProduct";
    static constexpr int STANDARD_ORDER_IN_LAYER = 0;
    static constexpr int MOVING_ORDER_IN_LAYER = 1;
    using Callback = std::function<void()>;

    // Authored.
    float parabolaTime = 0.6f;
    float parabolaHeight = 1.5f;

    // Takes the crop's row, the player's grade of it and its look; a product that is no crop leaves the row empty.
    void Initialize(int productID);
    void FlyToTarget(engine::Vector2 target, Callback cbFinish);
    bool IsFlying() const { return _tweener.IsActive(); }

    int FlowerID() const;
    int Grade() const { return _grade; }

private:
    void SetOrderInLayer(int order);

    // A row of the tables, which live for the whole run.
    const FAProductTableUnit* _tbUnit = nullptr;
    int _grade = 0;
    engine::Tween _tweener;
};

#pragma once

#include "game/objects/SpriteObject.h"
#include "game/tables/FSProductTableUnit.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "vantor/Domain/AreaProduct.h"
#include "vantor/UI/UIGuage.h"

#include <functional>
#include <string_view>

// A flower of the flower shop on its way to a buyer: spawned on the workbench's flower seat, trimmed there (its
// gauge fills while its ghost fades) and flown in an arc to the ordering sale stand, where the sale returns it to
// its pool.
class FSProduct : public SpriteObject {
public:
    static constexpr std::string_view ClassName = "FSProduct";
    static constexpr int STANDARD_ORDER_IN_LAYER = 0;
    static constexpr int MOVING_ORDER_IN_LAYER = 1;
    using Callback = std::function<void()>;

    // Authored.
    engine::Handle<Vantor::UI::UIGuage> guage;
    float parabolaTime = 0.6f;
    float parabolaHeight = 1.5f;
    float bounceTime = 0.2f;
    float bounceHeight = 0.2f;

    // Takes the product's row and the player's grade of it, and its look. A product that is not a flower of the
    // shop leaves the row empty.
    void Initialize(int productID);
    int FlowerID() const;
    const FSProductTableUnit* TableUnit() const { return _tbUnit; }
    int Grade() const { return _grade; }
    // The parameter of the player's grade of the product; 0 when it has none.
    float GetParameterValue(AreaProduct::Parameter::Code code) const;

    // The gauge runs from 0 to 100 while the ghost blend falls from 1 to 0 over `duration` seconds.
    void BeginTrim(float duration, Callback cbFinish);
    // An arc with one clockwise turn onto `target`, then a small bounce there.
    void FlyToTarget(engine::Vector2 target, Callback cbFinish);
    bool IsFlying() const { return _tweener.IsActive() && _isFlying; }
    bool IsTrimming() const { return _tweener.IsActive() && !_isFlying; }

    void End() override;

private:
    void SetOrderInLayer(int order);
    void KillTween();

    // A row of the tables, which live for the whole run.
    const FSProductTableUnit* _tbUnit = nullptr;
    int _grade = 0;
    engine::Tween _tweener;
    bool _isFlying = false;
};

#pragma once

#include "game/objects/drop/DropItemObject.h"

#include <string_view>

// A payment dropped on the field: coins and the other currencies, staff dresses and stories, visitor stories. It
// flies in an arc from where it was dropped to where it lands, hops once and then lies there. Picked up, it is
// gained and vanishes upwards; stolen, it goes at once with nothing gained.
class PaymentObject : public DropItemObject {
public:
    static constexpr std::string_view TypeName = "PaymentObject";

    // The flight from the start to the finish point and the hop on landing (seconds, world units).
    float parabolaTime = 0.6f;
    float parabolaHeight = 1.0f;
    float bounceTime = 0.25f;
    float bounceHeight = 0.25f;

    void Initialize(DropItem::Kind kind, Managed::Item item) override;
    // Stores the record at the finish point, then flies there; touchable once it lies, then cbFinish.
    void Drop(engine::Vector2 start, engine::Vector2 finish, FinishCallback cbFinish) override;
    void Release(bool isSteal) override;
};

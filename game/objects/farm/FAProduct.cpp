/*
 * Dresses a product sprite from its table row and flies it to a target. Initialize looks up the
 * row and the grade by product id, falling back to no row and grade 0. FlyToTarget joins two
 * tweens in one sequence, one for the position and one for the turn, raises the draw order during
 * the flight and restores it at the end. The tween callbacks reach the product through a handle
 * and test it before use.
 */
#include "game/objects/farm/FAProduct.h"

#include "game/data/AppDataManager.h"
#include "game/objects/SpriteComponentSet.h"
#include "game/objects/farm/FarmStorages.h"
#include "game/tables/FAProductTableUnit.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "vantor/Utility/MathParabola.h"

#include <memory>
#include <utility>

void FAProduct::Initialize(int productID) {
    SpriteObject::Initialize(0.0f);
    AppDataManager* app = AppDataManager::Instance();
    // A row of another type fails the cast and gives null, so a reused product does not keep its
    // previous row.
    _tbUnit =
        app ? dynamic_cast<const FAProductTableUnit*>(app->GetManagedTableUnit(Managed::Code::AreaProduct, productID))
            : nullptr;
    const AreaProductStorage* products = FarmStorages::AreaProduct();
    const AreaProductStorage::AreaProductData* item = products ? products->GetItem(productID) : nullptr;
    _grade = item ? item->grade : 0;
    if (SpriteComponentSet* main = MainSpriteSet())
        if (_tbUnit && !_tbUnit->spriteLibraryAsset.empty())
            main->LoadSpriteLibraryAsset(engine::AssetReference(_tbUnit->spriteLibraryAsset), false);
}

int FAProduct::FlowerID() const {
    return _tbUnit ? _tbUnit->id : 0;
}

void FAProduct::SetOrderInLayer(int order) {
    SpriteComponentSet* main = MainSpriteSet();
    if (engine::SpriteRenderer* renderer = main ? main->Renderer() : nullptr)
        renderer->SetSortingOrder(order);
}

void FAProduct::FlyToTarget(engine::Vector2 target, Callback cbFinish) {
    // An earlier flight is stopped first; otherwise two tweens would write the position together.
    _tweener.Kill();
    SetOrderInLayer(MOVING_ORDER_IN_LAYER);
    const engine::Vector2 start = Position();
    engine::Handle<FAProduct> self(this);
    // Shared on the heap because the getter and setter both need the progress value after this
    // function has returned.
    auto arc = std::make_shared<float>(0.0f);
    const float height = parabolaHeight;
    engine::Tween flight =
        engine::Tween::To([arc] { return *arc; },
                          [self, arc, start, target, height](float t) {
                              *arc = t;
                              // Progress runs evenly from 0 to 1: with the default 0.6 seconds, t
                              // is 0.5 after 0.3 seconds, halfway along the arc.
                              if (FAProduct* product = self.Get())
                                  product->SetPosition(MathParabola::Parabola(start, target, height, t));
                          },
                          1.0f, parabolaTime)
            .SetEase(engine::Ease::Linear);
    engine::Tween turn = engine::Tween::To([self] { return self ? self->transform().LocalRotationZ() : 0.0f; },
                                           [self](float degrees) {
                                               if (FAProduct* product = self.Get())
                                                   product->transform().SetLocalRotationZ(degrees);
                                           },
                                           -360.0f, parabolaTime)
                             .From(0.0f)
                             .SetEase(engine::Ease::Linear);
    _tweener = engine::Sequence::Create()
                   .Append(flight)
                   .Join(turn)
                   .SetTarget(&gameObject())
                   .OnComplete([self, cbFinish = std::move(cbFinish)] {
                       if (FAProduct* product = self.Get()) {
                           // The turn ends at -360 degrees, which looks the same as 0, so this
                           // reset causes no visible jump.
                           product->transform().SetLocalRotationZ(0.0f);
                           product->SetOrderInLayer(STANDARD_ORDER_IN_LAYER);
                       }
                       // Outside the handle test, so the caller is told of the finish even if the
                       // product is gone.
                       if (cbFinish)
                           cbFinish();
                   });
}

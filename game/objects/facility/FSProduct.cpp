/*
 * Prepares a flower from its table row and plays its two animations, the trim and the flight. Both
 * use the single _tweener, so starting one kills the other, and _isFlying tells which of them an
 * active tween is. Initialize comes first, since the row and grade it finds feed the parameter
 * look-ups. The callbacks reach the product through a handle and keep their running values in
 * shared floats, which outlive the call that made them.
 */
#include "game/objects/facility/FSProduct.h"

#include "game/data/AppDataManager.h"
#include "game/objects/SpriteComponentSet.h"

#include "engine/core/GameObject.h"
#include "engine/sprite/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "vantor/Utility/MathParabola.h"

#include <cmath>
#include <utility>

void FSProduct::Initialize(int productID) {
    SpriteObject::Initialize(0.0f);
    // The object is reused from a pool, so an animation from its earlier use must not go on moving
    // or fading it.
    KillTween();
    // Cleared first, so a failed look-up leaves no row and grade 0 instead of the values of the
    // previous flower.
    _tbUnit = nullptr;
    _grade = 0;
    AppDataManager* app = AppDataManager::Instance();
    if (app) {
        const ManagedTableUnit* row = app->GetManagedTableUnit(Managed::Code::AreaProduct, productID);
        // The look-up returns a general row; the cast lets only flower rows through.
        if (auto* flower = dynamic_cast<const FSProductTableUnit*>(row)) {
            _tbUnit = flower;
            if (app->Storages())
                _grade = app->Storages()->AreaProduct().GetItemGrade(flower->id);
        }
    }
    if (SpriteComponentSet* main = MainSpriteSet()) {
        if (_tbUnit)
            main->LoadSpriteLibraryAsset(engine::AssetReference(_tbUnit->spriteLibraryAsset), false);
        // Blend 0 is also where a trim ends, so a flower that is never trimmed has the finished
        // look.
        main->Ghost(0.0f);
    }
    SetOrderInLayer(STANDARD_ORDER_IN_LAYER);
    transform().SetLocalRotationZ(0.0f);
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->Hide();
}

int FSProduct::FlowerID() const {
    return _tbUnit ? _tbUnit->id : 0;
}

float FSProduct::GetParameterValue(AreaProduct::Parameter::Code code) const {
    if (!_tbUnit)
        return 0.0f;
    // A missing grade or a missing parameter gives 0, just as a missing row does.
    const AreaProduct::Grade* grade = _tbUnit->GetGradeData(_grade);
    const AreaProduct::Parameter* parameter = grade ? grade->GetParameter(code) : nullptr;
    return parameter ? parameter->value : 0.0f;
}

void FSProduct::KillTween() {
    _tweener.Kill();
    _tweener = engine::Tween();
}

void FSProduct::SetOrderInLayer(int order) {
    SpriteComponentSet* main = MainSpriteSet();
    if (engine::SpriteRenderer* renderer = main ? main->Renderer() : nullptr)
        renderer->SetSortingOrder(order);
}

void FSProduct::BeginTrim(float duration, Callback cbFinish) {
    KillTween();
    // An active tween with this flag false is what IsTrimming reports.
    _isFlying = false;
    Vantor::UI::UIGuage* gauge = guage.Get();
    if (gauge) {
        // Initialize and End hide the gauge, so it is switched on again before it is set to 0 of
        // 100.
        gauge->gameObject().SetActive(true);
        gauge->Initialize(100.0f, 0.0f, "");
    }
    engine::Handle<FSProduct> self(this);
    auto blend = std::make_shared<float>(1.0f);
    auto show = [self, blend] {
        FSProduct* product = self.Get();
        if (!product)
            return;
        if (SpriteComponentSet* main = product->MainSpriteSet())
            main->Ghost(*blend);
        // Cutting off the fraction keeps the gauge on whole numbers: a blend of 0.256 gives 100 -
        // 25 = 75. It shows 100 as soon as the blend is below 0.01.
        if (Vantor::UI::UIGuage* g = product->guage.Get())
            g->UpdateGuage(100.0f, 100.0f - std::trunc(100.0f * *blend), "");
    };
    // Draws the starting look at once instead of waiting for the first tween update.
    show();
    _tweener = engine::Tween::To([blend] { return *blend; }, [blend](float v) { *blend = v; }, 0.0f, duration)
                   .SetEase(engine::Ease::Linear)
                   .SetTarget(&gameObject())
                   .OnUpdate(show)
                   .OnComplete([show, cbFinish = std::move(cbFinish)] {
                       // Draws the final blend before the callback, which may go on to start the
                       // flight.
                       show();
                       if (cbFinish)
                           cbFinish();
                   });
}

void FSProduct::FlyToTarget(engine::Vector2 target, Callback cbFinish) {
    KillTween();
    _isFlying = true;
    // Drawn one order higher while it moves; the landing puts the standard order back.
    SetOrderInLayer(MOVING_ORDER_IN_LAYER);
    // Read before the tween starts, because the arc needs a fixed start while the position
    // changes.
    const engine::Vector2 start = Position();
    engine::Handle<FSProduct> self(this);
    auto arc = std::make_shared<float>(0.0f);
    auto bounce = std::make_shared<float>(0.0f);
    const float height = parabolaHeight;
    const float bounceLift = bounceHeight;
    engine::Tween flight =
        engine::Tween::To([arc] { return *arc; },
                          [self, arc, start, target, height](float t) {
                              *arc = t;
                              if (FSProduct* product = self.Get())
                                  product->SetPosition(MathParabola::Parabola(start, target, height, t));
                          },
                          1.0f, parabolaTime)
            .SetEase(engine::Ease::Linear);
    // Starts from 0 whatever the current angle, so the flower makes exactly one turn during the
    // arc.
    engine::Tween turn = engine::Tween::To([self] { return self ? self->transform().LocalRotationZ() : 0.0f; },
                                           [self](float degrees) {
                                               if (FSProduct* product = self.Get())
                                                   product->transform().SetLocalRotationZ(degrees);
                                           },
                                           -360.0f, parabolaTime)
                             .From(0.0f)
                             .SetEase(engine::Ease::Linear);
    engine::Tween hop =
        engine::Tween::To([bounce] { return *bounce; },
                          [self, bounce, target, bounceLift](float t) {
                              *bounce = t;
                              if (FSProduct* product = self.Get())
                                  product->SetPosition(MathParabola::Parabola(target, target, bounceLift, t));
                          },
                          1.0f, bounceTime)
            .SetEase(engine::Ease::Linear);
    // Arc and turn run together and the hop follows: 0.6 + 0.2 = 0.8 seconds with the default
    // times.
    _tweener = engine::Sequence::Create()
                   .Append(flight)
                   .Join(turn)
                   .Append(hop)
                   .SetTarget(&gameObject())
                   .OnComplete([self, cbFinish = std::move(cbFinish)] {
                       if (FSProduct* product = self.Get()) {
                           // The turn ends at -360 degrees, which looks the same as 0; the angle
                           // is set back to plain 0.
                           product->transform().SetLocalRotationZ(0.0f);
                           product->SetOrderInLayer(STANDARD_ORDER_IN_LAYER);
                           // Cleared before cbFinish, so IsFlying is already false inside the
                           // callback.
                           product->_isFlying = false;
                       }
                       if (cbFinish)
                           cbFinish();
                   });
}

void FSProduct::End() {
    // Stopped before the base class ends the object, so no later step touches it.
    KillTween();
    if (Vantor::UI::UIGuage* gauge = guage.Get())
        gauge->Hide();
    SpriteObject::End();
}

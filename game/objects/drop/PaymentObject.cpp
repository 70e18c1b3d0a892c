/*
 * Flies a dropped payment to its landing point and later takes it off the field. Drop lets the
 * base class handle the finish point first, then unfixes the position and plays a tween sequence
 * that moves the transform. The end of the sequence fixes the position again and reports to the
 * caller. Release removes the record, then either ends the object or collects it.
 */
#include "game/objects/drop/PaymentObject.h"

#include "game/data/AppDataManager.h"

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "vantor/Utility/MathParabola.h"

#include <memory>
#include <utility>

void PaymentObject::Initialize(DropItem::Kind kind, Managed::Item item) {
    DropItemObject::Initialize(kind, item);
    SetSpriteLibrayAsset(GetDropCode(item));
}

void PaymentObject::Drop(engine::Vector2 start, engine::Vector2 finish, FinishCallback cbFinish) {
    // The base gets no callback, because cbFinish has to wait for the end of the flight below.
    DropItemObject::Drop(start, finish, nullptr);
    UnfixPosition();
    engine::Transform* body = &transform();
    // The parabola points are 2D, so the depth is read once and written back at each step.
    const float z = body->Position().z;
    auto place = [body, z](engine::Vector2 point) { body->SetPosition({point.x, point.y, z}); };
    // The driven value is the fraction of each leg; the getters start every leg from 0.
    auto flight = std::make_shared<float>(0.0f);
    auto hop = std::make_shared<float>(0.0f);
    const float height = parabolaHeight;
    const float bounce = bounceHeight;
    engine::Handle<PaymentObject> self(this);
    // The turn is joined to the arc and the hop is appended, so with the default times the whole
    // flight lasts 0.6 + 0.25 = 0.85 seconds.
    engine::Sequence::Create()
        .Append(engine::Tween::To([flight] { return *flight; },
                                  [flight, place, start, finish, height](float t) {
                                      *flight = t;
                                      place(MathParabola::Parabola(start, finish, height, t));
                                  },
                                  1.0f, parabolaTime)
                    .From(0.0f)
                    .SetEase(engine::Ease::Linear))
        .Join(engine::TransformTweens::RotateZ(*body, -360.0f, parabolaTime).From(0.0f).SetEase(engine::Ease::Linear))
        .Append(engine::Tween::To([hop] { return *hop; },
                                  [hop, place, finish, bounce](float t) {
                                      *hop = t;
                                      // Both ends are the landing point, so the payment rises and
                                      // comes down on the spot.
                                      place(MathParabola::Parabola(finish, finish, bounce, t));
                                  },
                                  1.0f, bounceTime)
                    .From(0.0f)
                    .SetEase(engine::Ease::Linear))
        .OnComplete([self, cbFinish = std::move(cbFinish)] {
            PaymentObject* payment = self.Get();
            if (payment == nullptr)
                return;
            // Fixed before cbFinish runs, so the callback meets a payment that already lies still.
            payment->FixPosition(payment->Position());
            if (cbFinish)
                cbFinish();
        })
        .SetTarget(&gameObject());
}

void PaymentObject::Release(bool isSteal) {
    UnfixPosition();
    // Without a positive storage id the call stops here: nothing is removed, collected or ended.
    if (StorageID() <= 0)
        return;
    RemoveRecord();
    if (isSteal) {
        End();
        return;
    }
    const Managed::Code code = ManagedItem().code;
    // Dresses and stories are rare and kept at once; currencies wait for the next save.
    const bool keepNow =
        code == Managed::Code::StaffDress || code == Managed::Code::StaffStory || code == Managed::Code::VisitorStory;
    const bool showText = GetDropCode(ManagedItem()) != DropItem::Code::Coin;
    CollectFromField(Vantor::Sound::MusicBox::SfxType::TouchCurrency, showText);
    // The save follows both the removal of the record and the collection, so it can cover the two
    // together.
    if (keepNow)
        if (AppDataManager* data = AppDataManager::Instance())
            data->Save(false);
}

#pragma once

#include "game/ui/UIManagedItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

#include <cstdint>

// A counter (a currency or experience): a change can jolt the amount text and count from the value last drawn to
// the new one. It runs at most one jolt and one count; a new reaction or a new item stops the running ones first.
class UIReactedItem : public UIManagedItem {
public:
    // Seconds of the jolt (none at 0 or less), and how far it throws the amount text, in canvas units.
    float transformReactionTime = 1.0f;
    engine::Vector3 reactionScale{0.0f, 10.0f, 0.0f};
    // Seconds of the count (the value is drawn at once at 0 or less).
    float numberReactionTime = 1.0f;

    void Awake() override;
    void OnDestroy() override;

    using UIManagedItem::SetAmount;
    using UIManagedItem::SetItem;
    // Stops both reactions, then shows the item.
    bool SetItem(Managed::Code code, int id, std::int64_t amount) override;
    // Draws the value at once and remembers it as the value last drawn.
    void SetAmount(std::int64_t value) override;

    void SetAmountWithReaction(std::int64_t value, bool reactTransform, bool reactNumber);
    // Ends the jolt where it is and puts the amount text back in its place.
    void StopTransformTweener();
    // Ends the count; the text keeps the value last drawn.
    void StopNumberTweener();

    std::int64_t CurrentValue() const { return _currValue; }
    bool IsJolting() const { return _transformTweener.IsActive(); }
    bool IsCounting() const { return _numberTweener.IsActive(); }

protected:
    const char* WidgetName() const override { return "UIReactedItem"; }

private:
    // Where the amount text rests: its layout place when it is a widget, else where it was when the counter woke.
    engine::Vector3 RestPosition() const;

    engine::Handle<engine::GameObject> _trText;
    engine::Vector3 _oriTxtPosition{};
    engine::Tween _transformTweener;
    engine::Tween _numberTweener;
    std::int64_t _currValue = 0;
};

#pragma once

#include "engine/camera/Rect.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A sprite drawn in its widget's rectangle (no sprite: a plain rectangle of its colour). Filled images show only
// part of the sprite: `fillAmount` (0..1) of it, cut horizontally, vertically or as a sweep about the centre,
// starting from `fillOrigin` (Horizontal: OriginHorizontal, Vertical: OriginVertical, Radial360: Origin360).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string key) { _sprite = std::move(key); }
    bool HasSprite() const { return !_sprite.empty(); }
    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    float fillAmount() const { return _fillAmount; }
    // Kept within 0..1.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Sizes the widget to the sprite's registered pixel size (SpriteSizes); false, changing nothing, when the image
    // has no sprite or its size is unknown.
    bool SetNativeSize();

    // The part of the rectangle (in local space) the sprite covers: the whole rectangle, or the sprite's aspect
    // fitted and centred in it when `preserveAspect` is set and its size is known.
    Rect DrawRect() const;
    // For Filled with Horizontal or Vertical: the shown part of DrawRect. Otherwise DrawRect itself (the window
    // cuts the radial sweeps from fillAmount, fillOrigin and fillClockwise).
    Rect FilledRect() const;
    // The fraction of the sprite that FilledRect shows, as (u0, v0, u1, v1) of its texture.
    Rect FilledUV() const;

private:
    std::string _sprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

} // namespace engine

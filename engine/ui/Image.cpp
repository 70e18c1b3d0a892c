#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetNativeSize() {
    if (_sprite.empty())
        return false;
    auto size = SpriteSizes::Find(_sprite);
    RectTransform* rt = rectTransform();
    if (!size || !rt)
        return false;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*size);
    return true;
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (!_preserveAspect || _sprite.empty())
        return r;
    auto size = SpriteSizes::Find(_sprite);
    if (!size || size->x <= 0.0f || size->y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float spriteAspect = size->x / size->y;
    const float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    const float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

Rect Image::FilledRect() const {
    Rect r = DrawRect();
    if (_type != Type::Filled)
        return r;
    if (_fillMethod == FillMethod::Horizontal) {
        const float w = r.width * _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginHorizontal::Right))
            r.x = r.xMax() - w;
        r.width = w;
    } else if (_fillMethod == FillMethod::Vertical) {
        const float h = r.height * _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginVertical::Top))
            r.y = r.yMax() - h;
        r.height = h;
    }
    return r;
}

Rect Image::FilledUV() const {
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (_type != Type::Filled)
        return uv;
    if (_fillMethod == FillMethod::Horizontal) {
        uv.width = _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginHorizontal::Right))
            uv.x = 1.0f - _fillAmount;
    } else if (_fillMethod == FillMethod::Vertical) {
        uv.height = _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginVertical::Top))
            uv.y = 1.0f - _fillAmount;
    }
    return uv;
}

} // namespace engine

#pragma once

#include "engine/core/Component.h"
#include "engine/sprite/Color.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Draws one sprite of the asset catalogue at its object's transform. Headless it only keeps what the window will
// draw: the sprite's key (empty: nothing), a tint colour with alpha, the flips, the sorting layer and the order in
// that layer (higher orders are drawn over lower ones on the same layer), and the named floats and keywords of its
// own material instance.
class SpriteRenderer : public Component {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string key) { _sprite = std::move(key); }
    bool HasSprite() const { return !_sprite.empty(); }

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float alpha() const { return _color.a; }
    // Only the alpha changes; red, green and blue are kept.
    void SetAlpha(float alpha) { _color.a = alpha; }

    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // The sorting layer, by id or by name; an unknown one is logged and Default is used.
    int sortingLayerID() const { return _sortingLayerID; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    // The layer's place in the order of the sorting layers (SortingLayers::GetLayerValueFromID).
    int sortingLayerValue() const;
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Material floats: an unset name reads as 0.
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    const std::map<std::string, float>& Floats() const { return _floats; }

    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return _keywords; }

    // Whether `a` is drawn before (under) `b`: by sorting layer value, then by order in layer.
    static bool DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b);

private:
    std::string _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    int _sortingLayerID = 0;
    int _sortingOrder = 0;
    std::map<std::string, float> _floats;
    std::set<std::string> _keywords;
};

} // namespace engine

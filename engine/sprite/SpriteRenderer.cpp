/*
 * Stores the sorting layer as an id and asks SortingLayers for its name and place at each call, so
 * a changed layer order takes effect without touching the renderers.
 */
#include "engine/sprite/SpriteRenderer.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/sprite/SortingLayers.h"

namespace engine {

void SpriteRenderer::SetSortingLayerID(int id) {
    if (!SortingLayers::IsValid(id)) {
        Log::Warning(Format("SpriteRenderer::SetSortingLayerID: unknown sorting layer id {0} on {1}, Default used", id,
                            gameObject().Name()));
        id = SortingLayers::DefaultID;
    }
    _sortingLayerID = id;
}

std::string SpriteRenderer::sortingLayerName() const {
    return SortingLayers::IDToName(_sortingLayerID);
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
    _sortingLayerID = SortingLayers::NameToID(name);
}

int SpriteRenderer::sortingLayerValue() const {
    return SortingLayers::GetLayerValueFromID(_sortingLayerID);
}

float SpriteRenderer::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

// Layer places are compared, not ids: order 100 at place 0 is still drawn before order -5 at place
// 1. Equal pairs give false both ways, as a sort's comparison needs.
bool SpriteRenderer::DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b) {
    int layerA = a.sortingLayerValue(), layerB = b.sortingLayerValue();
    if (layerA != layerB)
        return layerA < layerB;
    return a._sortingOrder < b._sortingOrder;
}

} // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// Counters of what changed in the scenes, so that a query asked many times a frame (the pointer's raycast over every
// widget) keeps what it worked out until something it depends on changes. Each counter also moves with the ones
// below it: a change of structure is a change of layout and geometry too.
class SceneChanges {
public:
    // Parents and sibling order, active states, components added, enabled, disabled or destroyed, canvas settings.
    static std::uint64_t Structure() { return _structure; }
    // Widget rectangles: anchors, pivots, positions and sizes of rect transforms.
    static std::uint64_t Layout() { return _layout; }
    // Any transform's place, rotation or scale.
    static std::uint64_t Geometry() { return _geometry; }

    static void StructureChanged() {
        ++_structure;
        ++_layout;
        ++_geometry;
    }
    static void LayoutChanged() {
        ++_layout;
        ++_geometry;
    }
    static void GeometryChanged() { ++_geometry; }

private:
    static inline std::uint64_t _structure = 0;
    static inline std::uint64_t _layout = 0;
    static inline std::uint64_t _geometry = 0;
};

} // namespace engine

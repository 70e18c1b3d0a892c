#pragma once

#include <cstdint>

// The collection panel's tabs, as its openers name them; the panel derives from this.
struct UICollectionPanelTypes {
    enum class Category : std::int32_t {
        None = 0,
        Visitor = 1,
        Animal = 2,
    };
};

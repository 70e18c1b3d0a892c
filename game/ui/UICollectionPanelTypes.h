#pragma once

#include <cstdint>
#include <string_view>

// The collection panel's tabs, as its openers name them; the panel derives from this.
struct UICollectionPanelTypes {
    enum class Category : std::int32_t {
        None = 0,
        Visitor = 1,
        Animal = 2,
    };

    // The tab's name as the log lines write it.
    static constexpr std::string_view CategoryName(Category category) {
        switch (category) {
        case Category::None:
            return "None";
        case Category::Visitor:
            return "Visitor";
        case Category::Animal:
            return "Animal";
        }
        return "Unknown";
    }
};

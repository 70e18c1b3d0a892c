#include "vantor/Managed/WeightedDropItems.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace Managed {
namespace {

// Uniform in [0, total), 0 when total is 0. Totals that fit an int take the generator's own int draw, so a seeded
// generator gives the same picks as every other int draw of the game; larger totals (many entries near the int
// limit) are drawn over 64 bits, redrawing the few values that would favour the low end.
std::int64_t DrawBelow(std::int64_t total) {
    if (total <= std::numeric_limits<int>::max())
        return engine::Random::Range(0, static_cast<int>(total));
    const auto bound = static_cast<std::uint64_t>(total);
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t draw = engine::Random::NextUInt64();
        if (draw >= threshold)
            return static_cast<std::int64_t>(draw % bound);
    }
}

} // namespace

std::pair<int, Item*> WeightedDropItems::Drop() {
    const int index = DropIndex();
    if (index < 0)
        return {-1, nullptr};
    return {index, &items[static_cast<std::size_t>(index)].item};
}

std::pair<int, const Item*> WeightedDropItems::Drop() const {
    const int index = DropIndex();
    if (index < 0)
        return {-1, nullptr};
    return {index, &items[static_cast<std::size_t>(index)].item};
}

// Each entry owns the half-open stretch of [0, total) that follows the weights before it. The total is summed over
// 64 bits: a 32-bit sum of large weights wraps and would hand every draw to the first entry. A negative weight
// counts as 0, since it would otherwise shrink the total and cut the later entries out of the range.
int WeightedDropItems::DropIndex() const {
    if (items.empty())
        return -1;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].weight < 0) {
            engine::Log::Warning(engine::Format("{0}::{1}: negative weight {2} at index {3} counts as 0.",
                                                "Managed.WeightedDropItems", "Drop", items[i].weight, i));
            continue;
        }
        total += items[i].weight;
    }
    std::int64_t rest = DrawBelow(total);
    for (std::size_t i = 0; i < items.size(); ++i) {
        rest -= std::max(items[i].weight, 0);
        if (rest < 0)
            return static_cast<int>(i);
    }
    return 0;
}

} // namespace Managed

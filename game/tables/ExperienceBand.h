#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The experience bands by which the visitor-call groups, the delivery-order groups and the garbage rewards are
// chosen: walking the bands in stored order, the last one whose minimum the experience reaches wins, and the walk
// stops at the first band above it.
namespace ExperienceBand {

// The index of the band `exp` falls in; none when it reaches no band. `minimumOf` gives a band's minimum, or none for
// a slot that neither wins nor stops the walk.
template <class Band, class MinimumOf>
std::optional<std::size_t> Find(const std::vector<Band>& bands, std::int64_t exp, MinimumOf minimumOf) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const std::optional<std::int64_t> minimum = minimumOf(bands[i]);
        if (!minimum)
            continue;
        if (exp < *minimum)
            break;
        found = i;
    }
    return found;
}

// The index of the group row (`minExp`) that `exp` falls in; below every row the first row serves. Empty slots are
// stepped over.
template <class Row> std::size_t GroupIndex(const std::vector<std::shared_ptr<Row>>& rows, std::int64_t exp) {
    return Find(rows, exp,
                [](const std::shared_ptr<Row>& row) {
                    return row ? std::optional<std::int64_t>(row->minExp) : std::nullopt;
                })
        .value_or(0);
}

} // namespace ExperienceBand

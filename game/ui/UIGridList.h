#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingScrollList.h"

#include <cstddef>
#include <string>

// What every grid list of the play panels shares: the number of rows for a count of entries, the jump that centres
// an entry's row, and the scroll list itself, clipped to its parent.
class UIGridList {
public:
    // Rows of `perRow` cells for `count` entries, rounded up; 0 for an empty list.
    static int RowCount(std::size_t count, int perRow);
    // Jumps at once to the row holding entry `dataIndex`, centred with the spacing counted, while the list is active
    // and enabled; an index below 0 does nothing.
    static void Focus(engine::RecyclingScrollList* scroller, int dataIndex, int perRow);
    // A vertical recycling list covering `parent`, its rows `spacing` apart and `padding` from its edges.
    static engine::RecyclingScrollList* Create(engine::GameObject* parent, const std::string& name, float spacing,
                                               int padding);
};

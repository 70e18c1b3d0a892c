#pragma once

#include <cstdint>

// Which page the staff contents popup opens on; the popup derives from this.
struct UIStaffContentsPopupTypes {
    enum class contentsType : std::int32_t {
        None = 0,
        Dress = 1,
        Story = 2,
    };
};

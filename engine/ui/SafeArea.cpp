/*
 * Keeps one optional rectangle for the whole process and, while none is set, answers with the
 * screen's size read anew at each call.
 */
#include "engine/ui/SafeArea.h"

#include "engine/camera/Screen.h"
#include "engine/events/ProcessReset.h"

#include <optional>

namespace engine {

namespace {

std::optional<Rect>& Stored() {
    static std::optional<Rect> area;
    // Registered once, on first use, after the area it clears exists.
    static const int resetId = ProcessReset::Register([] { area.reset(); });
    (void)resetId;
    return area;
}

} // namespace

Rect SafeArea::Get() {
    const auto& area = Stored();
    if (area)
        return *area;
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void SafeArea::Set(Rect area) {
    Stored() = area;
}

void SafeArea::Clear() {
    Stored().reset();
}

} // namespace engine

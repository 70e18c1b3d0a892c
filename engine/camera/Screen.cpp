/*
 * Keeps one process-wide screen size and full-screen flag, reached through State(). Both setters
 * pass through Acceptable before they write, so the stored width and height stay at least 1.
 */
#include "engine/camera/Screen.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <string_view>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    bool fullScreen = true;
};

ScreenState& State() {
    static ScreenState state;
    // Registered once, on the first call of State(); the callback puts the defaults back into the
    // same object.
    static const int resetId = ProcessReset::Register([] { state = ScreenState{}; });
    (void)resetId;
    return state;
}

bool Acceptable(int width, int height, const char* operation) {
    if (width >= 1 && height >= 1)
        return true;
    Log::Warning(Format("Screen::{0}: {1} x {2} refused; the screen stays {3} x {4}", std::string_view(operation),
                        width, height, State().width, State().height));
    return false;
}

} // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

bool Screen::fullScreen() {
    return State().fullScreen;
}

void Screen::SetSize(int width, int height) {
    if (!Acceptable(width, height, "SetSize"))
        return;
    State().width = width;
    State().height = height;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Checked before the first write, so a refused call changes nothing: 800 x 0 also leaves the
    // old width and the full-screen flag.
    if (!Acceptable(width, height, "SetResolution"))
        return;
    State().width = width;
    State().height = height;
    State().fullScreen = fullScreen;
}

} // namespace engine

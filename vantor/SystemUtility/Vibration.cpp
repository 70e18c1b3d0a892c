/*
 * Turns each vibration call into a Request and passes it to Record, which keeps it as the last
 * one, counts it and logs a readable form. The state is shared by the whole process and goes back
 * to its defaults on an engine reset.
 */
#include "vantor/SystemUtility/Vibration.h"

#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace Vantor::SystemUtility {

namespace {

struct State {
    Vibration::Request last;
    int count = 0;
};

State& Current() {
    static State state;
    static const int resetId = engine::ProcessReset::Register([] { state = State{}; });
    static_cast<void>(resetId);
    return state;
}

} // namespace

void Vibration::Record(Request request, std::string_view operation, std::string_view description) {
    State& state = Current();
    state.last = std::move(request);
    ++state.count;
    engine::Log::Info(engine::Format("{0}::{1}: {2}", TypeName, operation, description));
}

void Vibration::Vibrate() {
    Request request;
    request.method = "vibrate";
    Record(std::move(request), "Vibrate", "vibrate()");
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    Request request;
    request.method = "vibrate";
    request.milliseconds = milliseconds;
    Record(std::move(request), "Vibrate", engine::Format("vibrate({0})", milliseconds));
}

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
    Request request;
    request.method = "vibrate";
    // The pattern is copied because a span does not own its elements and the request outlives the
    // call.
    request.pattern.assign(pattern.begin(), pattern.end());
    // Tells an empty pattern apart from no pattern at all.
    request.hasPattern = true;
    request.repeat = repeat;
    std::string list;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i > 0)
            list += ", ";
        list += std::to_string(pattern[i]);
    }
    // The text is built from `list` and `repeat`, not from the request being moved in the same
    // call. Waits of 0 and 100 with repeat -1 read "vibrate([0, 100], -1)".
    Record(std::move(request), "Vibrate", engine::Format("vibrate([{0}], {1})", list, repeat));
}

void Vibration::Cancel() {
    Request request;
    request.method = "cancel";
    Record(std::move(request), "Cancel", "cancel()");
}

// The reference is to the live state, so the next request changes what it shows.
const Vibration::Request& Vibration::LastRequest() {
    return Current().last;
}

int Vibration::RequestCount() {
    return Current().count;
}

} // namespace Vantor::SystemUtility

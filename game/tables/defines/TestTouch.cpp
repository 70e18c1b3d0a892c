/*
 * Writes one fixed warning to the log per click call.
 */
#include "game/tables/defines/TestTouch.h"

#include "engine/log/Log.h"

void TestTouch::OnClick() {
    engine::Log::Warning("OnpointerDown");
}

#pragma once

#include "ui/PlayUITestFixture.h"

// The hub's mouse support of the interface tests (clicks routed by the event system at a widget's centre, reach
// checks, frames until a transition or a dialogue ends), for tests whose own fixture is another one.
class PlayUIMouse : public PlayUITest {
public:
    using PlayUITest::Click;
    using PlayUITest::FindPath;
    using PlayUITest::FinishDialogue;
    using PlayUITest::Reachable;
    using PlayUITest::RunTransition;
    using PlayUITest::RunUntilReachable;
};

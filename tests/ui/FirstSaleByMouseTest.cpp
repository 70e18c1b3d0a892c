#include "ui/FirstSaleScript.h"

#include "game/data/storages/WorldStorage.h"

namespace {

// The scripted first sale with the mouse of the interface tests: clicks injected into the input system.
using FirstSaleByMouseTest = FirstSaleScript;

TEST_F(FirstSaleByMouseTest, AFreshStartReachesTheFirstSaleByClicksAlone) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheFirstSale());
    ASSERT_NO_FATAL_FAILURE(ExpectTheGoldenLog(true));
}

} // namespace

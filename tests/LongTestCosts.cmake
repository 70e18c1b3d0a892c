# Read by ctest after the discovered cases. A fresh build folder has no timings yet, and ctest would start these
# cases in name order, late; each runs for half a minute or more in a Debug build, and the scripted player's whole
# line for minutes, so with a cost (seconds of a Debug run) they start first and finish beside the short ones.
# A name that is not among the discovered cases (a build without the window layer, or the other build's scripted
# player) is passed over.
set_tests_properties(
    AutoPlayerTest.ANewPlayerClickingThroughTheLineMakesTheFirstSaleAndReachesTheFarmsFirstDelivery
    PROPERTIES COST 300 TIMEOUT 1200)
set_tests_properties(
    AutoPlayerWindowTest.TheLinePlayedByTheWindowsMouseLeavesAPictureOfEveryPanelItOpenedWithItsTitleDrawn
    PROPERTIES COST 290 TIMEOUT 1200)
# Under the sanitizers the scripted player plays only the flower shop's opening, still the longest case there.
set_tests_properties(
    AutoPlayerTest.ANewPlayerFollowingTheLineMakesTheFirstSaleWithinTenMinutesAndCompletesEveryOpeningStep
    PROPERTIES COST 300)
set_tests_properties(UIAquariumGambleScreenshotTest.TheAquariumDisplayAndTheGambleAreDrawnInEveryLanguage
                     PROPERTIES COST 54)
set_tests_properties(PlayUIScreenshotTest.MessageBoxesAndPopupsAreDrawnInEveryLanguage PROPERTIES COST 42)
set_tests_properties(UIProducePanelsScreenshotTest.TheProductionPanelsAreDrawnInEveryLanguage PROPERTIES COST 37)
set_tests_properties(UIStaffAndProductScreenshotTest.TheProductAndStaffTabsAndPanelsAreDrawnInEveryLanguage
                     PROPERTIES COST 58)
set_tests_properties(
    UIStorePanelScreenshotTest.TheStoreTabsThePlazaShopAndTheirConfirmPopupsAreDrawnInEveryLanguage PROPERTIES COST 33)
set_tests_properties(UICollectionScreenshotTest.TheBookAndItsCardsAreDrawnInEveryLanguage PROPERTIES COST 25)
set_tests_properties(UIItemPanelScreenshotTest.TheFacilityTabAndTheFacilityPanelAreDrawnInEveryLanguage
                     PROPERTIES COST 24)
set_tests_properties(
    FirstSaleByMouseWindowTest.AFreshStartReachesTheFirstSaleByClicksInTheWindowAndTheCounterDrawsTheNewTotal
    PROPERTIES COST 52)

#pragma once

#include "game/dev/AutoPlayTimeline.h"
#include "game/dev/UIClicker.h"

#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "game/objects/farm/HarvestObject.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/Item.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class BaseQuest;
class ItemMakingTableUnit;
namespace Vantor::UI {
class UIPanel;
}
namespace Conditions {
struct Data;
}

// A scripted player for developers: it plays the real world headless from a new player's start, following the
// tutorial line and doing only what a player can do, through the calls the panels make: it claims a finished step's
// reward, buys, hires or learns what the step asks, taps the call button, spends a flyer, takes the daily bonus and
// the pass reward, watches the advert the step points to, buys at the plaza shop, plants, waters and brings in a crop,
// makes a bouquet and sends one out from the delivery board, collects drops and the idle reward by touch through the
// touch input (moving to their area as the area-move menu does), and dismisses every panel the world opens. Time passes
// only by running frames of a fixed delta, with a fixed seed and a clock that follows game time, so a run is the same
// every time.
//
// The run ends when its goal is met (the line done, or every area open as well), when it has run its game time, or
// when nothing the player can do has changed anything for a long while: then the timeline names the step it stood
// at and what held it.
class AutoPlayer {
public:
    // The longest frame in which the world keeps its course (walks, seats, behaviour steps and timers), so the
    // frame of a run over days of game time.
    static constexpr float LongRunFrameDelta = 0.25f;
    // Game seconds between two things the player does (a tap, a purchase, a claim), whatever the frame.
    static constexpr double ActionInterval = 0.5;

    // What the player's finger does at a screen point (pixels from the lower left).
    enum class Finger { Move, Down, Up };

    struct Options {
        std::uint64_t seed = 20261227;
        // The clock's reading when the run starts: 2027-01-01 09:00 UTC.
        std::int64_t startUnixSeconds = 1798794000;
        float frameDelta = LongRunFrameDelta;
        double maxGameMinutes = 60.0 * 60.0;
        // Go on after the line until every area is open.
        bool untilAllAreasOpen = false;
        // Stop once this step completed (0: the whole line).
        int lastQuestID = 0;
        // Game minutes without any change the player could bring about before the run is called stuck.
        double stuckMinutes = 30.0;
        // Game minutes a step may stand still, while the player saves for no price, before the run is called stuck.
        double stuckStepMinutes = 240.0;
        // Told every step, the first sale and every area as they happen.
        std::function<void(const std::string&)> onEvent;
        // Called after every frame of play, before the player looks at the panels (tests change the interface here).
        std::function<void()> onFrame;
        // Where the finger's moves, presses and lifts go: straight into the input system when empty. The window's
        // tests put them into the window's event queue as the device's events; either way they take effect in the
        // next frame.
        std::function<void(Finger, engine::Vector2)> finger;
    };

    explicit AutoPlayer(Options options);

    // Loads the play scene on the preferences store that is open (a fresh one gives the real start) and plays. The
    // engine, the store and the localisation must be set up; the seed and the clock are set here.
    AutoPlayTimeline Run();

private:
    bool LoadScene();
    // One frame, then the player's action when one is due; true when it acted.
    bool PlayFrame();
    void DismissPanels();
    static bool IsOpen(std::string_view panel);
    void WaitForClose(const Vantor::UI::UIPanel* panel);
    // Clicks the first of the widgets a click reaches, waiting out a panel's animation; when none becomes reachable
    // the run ends, naming the step, the panel, the widget's path and why.
    bool Press(const std::vector<std::string>& paths, const std::string& panel);
    bool Press(engine::GameObject* widget, const std::string& panel);
    // Presses and releases at a reachable widget's centre, a touch frame after each.
    UIClicker::Reach ClickAt(UIClicker::Reach reach);
    void Touch(Finger finger, engine::Vector2 point);
    void Unreachable(const std::string& panel, const UIClicker::Reach& reach);
    void ClearCover(const UIClicker::Reach& reach);
    void DragIntoView(engine::GameObject* widget);
    void DismissOne(Vantor::UI::UIPanel* top);
    void Observe();
    bool Finished() const;
    bool Stuck();
    std::string Fingerprint() const;
    // The coins, the experience and what the flower buyers are doing, for the report of a run that stopped.
    std::string DescribeWorld() const;

    void ClaimRewards();
    void DoStep(BaseQuest& quest);
    bool Buy(const Managed::Item& price, const Conditions::Data* first, const Conditions::Data* second,
             const std::string& what, const std::function<bool()>& clicks, const std::function<bool()>& owned);
    // The item panel's cell, found by the text it shows or by its name, then the item's panel's buy button.
    bool BuyInItemPanel(const std::string& cellText, const std::string& cellName, const std::string& panel,
                        const std::string& buy);
    // The item panel's cell, by name or shown text, then the buy button of the panel it opens.
    bool PressCellAndBuy(const std::string& cellName, const std::string& cellText = "",
                         const std::string& panel = "FacilityPanel", const std::string& buy = "Buy");
    bool BuyStall();
    bool MoveByAreaButtons(Managed::AreaCode target);
    bool BuyFacility(int id);
    bool HireStaff(int id);
    bool LearnProduct(int id);
    bool OpenArea(Managed::AreaCode areaCode);
    void TapCallButton();
    bool UseFlyer();
    bool OpenFromMenu(const std::string& entry, const std::string& panel);
    bool TakeDailyBonus();
    bool TakePassReward();
    bool WatchAdvert();
    bool BuyAtPlaza();
    bool Harvest();
    // Makes the bouquet itemID (0: any whose materials are held), growing the materials when none are held.
    bool MakeBouquet(int itemID);
    bool MakeInFactory(const ItemMakingTableUnit& recipe);
    bool DeliverBouquet();
    bool OpenDeliveryBoard();
    bool PressDeliveryCell(int orderID);
    void StartHarvest(const std::string& popup);
    void TapBalloon(HarvestObject& harvester);

    void TouchCollectables();
    bool TapWorld(engine::Vector2 world, Managed::AreaCode areaCode);
    void Record(std::string line);
    double GameMinutes() const;

    Options _options;
    AutoPlayTimeline _timeline;
    double _startSeconds = 0.0;
    double _nextActionSeconds = 0.0;
    // What stopped the current step last time, for the report of a stuck run.
    std::string _blocker;
    bool _advertOnIdleReward = false;
    // The answer to the next confirmation the world asks (watering a crop, spending a held flyer).
    bool _confirmYes = false;
    // The harvester whose popup the player opened.
    engine::Handle<HarvestObject> _harvester;
    bool _cannotDo = false;
    // Why a widget the step needed could not be clicked; it ends the run.
    std::string _clickFailure;
    int _coverDepth = 0;
    int _drags = 0;
    std::set<int> _cleared;
    std::set<int> _seenPayments;
    std::set<int> _areasSeen;
    std::string _fingerprint;
    double _lastChangeMinutes = 0.0;
    std::string _stepPrint;
    double _lastStepMinutes = 0.0;
    bool _waitingForPrice = false;
};

/*
 * Plays the game unattended: it loads the play scene, steps the engine itself and works the
 * interface and the world with simulated touches, noting when tutorial steps complete, the first
 * sale comes and areas open. Run owns the loop and PlayFrame does one round of it: step, close
 * panels, observe, and at the player's pace claim a reward, work on the current step and collect
 * something. The step methods report through shared fields: _blocker says why a step waits,
 * _waitingForPrice excuses a step that stands still, and _clickFailure and _cannotDo end the run.
 */
#include "game/dev/AutoPlayer.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/dev/UIClicker.h"
#include "game/objects/BaseBalloon.h"
#include "game/objects/delivery/DeliveryTimerObject.h"
#include "game/objects/facility/FactoryObject.h"
#include "game/objects/facility/PlazaShopObject.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/world/area/AreaLayout.h"
#include "game/ui/PlayUIBuilder.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UIObjectPath.h"
#include "game/ui/delivery/UIDeliveryScrollerCell.h"
#include "game/ui/exppass/UIExpPassScrollerCell.h"
#include "game/ui/plaza/UIPlazaShopCell.h"
#include "vantor/UI/UIPanel.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/farm/HarvestObject.h"
#include "game/objects/idle/IdleRewardCounter.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/objects/staff/StaffObject.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlayCameraController.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/AppDefines.h"
#include "game/tables/DeliveryOrderTableUnit.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/ItemMakingTable.h"
#include "game/tables/PlazaShopTable.h"
#include "game/tables/PromotionalTicketTableUnit.h"
#include "game/tables/TableContainer.h"
#include "game/tables/defines/FacilityLayout.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/Managed/CodeName.h"
#include "vantor/UI/UIConfirmPanel.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRaycaster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

namespace {

using Managed::AreaCode;
using Managed::Code;

// Observe and Finished both go by this list, so an area left out of it is neither recorded nor
// waited for.
constexpr AreaCode kAllAreas[] = {AreaCode::FlowerShop, AreaCode::FlowerWorkshop, AreaCode::Plaza, AreaCode::Farm,
                                  AreaCode::Aquarium,   AreaCode::Forest,         AreaCode::Desert};

// These three shorthands dereference without a test, so an AppDataManager must exist before they
// are used. Run reaches them after LoadScene has confirmed that, and Observe tests for the
// instance first.
AppDataManager& Data() {
    return *AppDataManager::Instance();
}
TableContainer& Tables() {
    return *Data().Tables();
}
StorageContainer& Storages() {
    return *Data().Storages();
}

// Builds the name used in messages: the localized name with the id in brackets, or the code's name
// followed by the id when there is no row or its name comes out empty.
std::string Name(Code code, int id) {
    if (const ManagedTableUnit* row = Data().GetManagedTableUnit(code, id)) {
        const std::string name = row->localName.GetLocalizedString();
        if (!name.empty())
            return name + " (" + std::to_string(id) + ")";
    }
    return Managed::CodeName(code) + " " + std::to_string(id);
}

// Where a finger touches a facility: the middle of its touch shape.
engine::Vector2 TouchPoint(const FacilityObject& facility) {
    // A facility without a touch shape is touched at its own position.
    const engine::Collider2D* collider = facility.touchCollider.Get();
    return collider != nullptr ? collider->WorldCenter() : facility.Position();
}

// A finger is quicker than a long frame: touches and clicks run in frames of a sixtieth of a second.
constexpr engine::Runtime::Seconds kTouchFrame{1.0 / 60.0};
// Frames a widget may take to become clickable (a panel's half-second animation, a list's layout) before the run
// calls it unreachable.
constexpr int kReachFrames = 120;
// The trailing slash lets callers append a widget's name directly. It is a plain character
// pointer, so callers wrap it in std::string before adding to it.
constexpr const char* kMain = "PlayCanvas/MainPanel/";

// The shown object named `name` under `root`, depth first.
engine::GameObject* FindShown(engine::GameObject* root, const std::string& name) {
    // A hidden object closes its whole branch, because nothing below it can be active in the
    // hierarchy either. The null test covers a root path that led to no object.
    if (root == nullptr || !root->activeInHierarchy())
        return nullptr;
    if (root->Name() == name)
        return root;
    for (engine::GameObject* child : root->Children())
        if (engine::GameObject* found = FindShown(child, name))
            return found;
    return nullptr;
}

// Whether the panel holding the widget is opening or closing: a panel takes no click until its animation ends.
Vantor::UI::UIPanel* PanelOf(const engine::GameObject* widget) {
    // The walk starts at the widget itself, so a panel's own object yields that panel, and with
    // nested panels the nearest one wins. A null widget gives null, which ClearCover relies on
    // when its raycast hits nothing.
    for (const engine::GameObject* o = widget; o != nullptr; o = o->Parent())
        if (auto* panel = o->GetComponent<Vantor::UI::UIPanel>())
            return panel;
    return nullptr;
}

// A widget with no panel above it counts as at rest, so the waiting loops in Press then depend on
// the widget's own position alone.
bool Moving(const engine::GameObject* widget) {
    const Vantor::UI::UIPanel* panel = PanelOf(widget);
    return panel != nullptr && panel->IsOnMoving();
}

std::string Step(const BaseQuest& quest) {
    const auto& row = quest.TableUnit();
    return "step " + std::to_string(row->id) + " (" + Quest::ToString(row->condition) + ")";
}

} // namespace

AutoPlayer::AutoPlayer(Options options) : _options(std::move(options)) {}

// Prepares the seed and the clock, loads the scene and plays frames until the goal is reached or
// something stops the run. Each way out of the loop short of the goal writes the timeline's
// failure text, and the end time is taken after the loop whichever way it ended.
AutoPlayTimeline AutoPlayer::Run() {
    _timeline = AutoPlayTimeline{};
    _timeline.frameDelta = _options.frameDelta;
    // Seeding comes before the scene is loaded, so that draws from engine::Random made during the
    // start already follow the chosen seed.
    engine::Random::InitState(_options.seed);
    // The clock follows the frames: unscaled time, so it also runs while an advert holds the game.
    const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(_options.startUnixSeconds));
    // The start time is captured by value because the source stays installed after Run has
    // returned. With 90 unscaled seconds gone, the wall clock reads the start time plus a minute
    // and a half.
    engine::WallClock::SetSource([start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(engine::Time::UnscaledTimeSeconds()));
    });
    if (!LoadScene())
        return _timeline;
    // Without a tutorial list the length stays 0, for which LineDone is false. Such a run can
    // reach its goal only through lastQuestID.
    if (const auto* rows = Tables().Quest().GetList(Quest::Category::Tutorial))
        _timeline.lineLength = static_cast<int>(rows->size());
    // Payments already lying on the field are marked as seen, so that Observe takes only a later
    // one for the first sale.
    for (const auto& payment : Storages().World().GetDroppedItems(DropItem::Kind::Payment))
        _seenPayments.insert(payment.dataID);
    // Game minutes count from this moment, which leaves out the loading and the start's panels. It
    // has to be set before Observe, whose entries are stamped with GameMinutes.
    _startSeconds = engine::Time::TimeSeconds();
    _fingerprint = Fingerprint();
    // Observing once before the first played frame enters steps already cleared and areas already
    // open at minute 0.
    Observe();
    while (!Finished()) {
        // Finished is tested before this limit, so a goal reached in the very frame that crosses
        // it still counts. The message cuts the limit to whole minutes: 90.5 is written as 90.
        if (GameMinutes() >= _options.maxGameMinutes) {
            _timeline.failure = "the run's " + std::to_string(static_cast<int>(_options.maxGameMinutes)) +
                                " game minutes are over at " +
                                (_blocker.empty() ? std::string("the end of the line") : _blocker) + " (" +
                                DescribeWorld() + ")";
            break;
        }
        const bool acted = PlayFrame();
        // This is tested in every round, not only after an action, because DismissPanels also
        // clicks in frames in which the player does not act.
        if (!_clickFailure.empty()) {
            _timeline.failure = _clickFailure;
            break;
        }
        if (_cannotDo) {
            _timeline.failure = _blocker + " (" + DescribeWorld() + ")";
            break;
        }
        // Whether anything changed is asked at the player's pace: nothing it does happens between two actions.
        if (acted && Stuck())
            break;
    }
    _timeline.endMinutes = GameMinutes();
    std::sort(_timeline.steps.begin(), _timeline.steps.end(),
              [](const auto& a, const auto& b) { return a.minutes < b.minutes; });
    return _timeline;
}

// Loads the scene and keeps stepping, closing the start's panels, until the game is playing. True
// also promises that the data manager and the quest manager exist, which the playing loop uses
// without testing again.
bool AutoPlayer::LoadScene() {
    PlaySceneBuilder::Options options;
    // The real panels, as a player sees them; the player dismisses every one itself, by its buttons.
    options.closePanelsAtEndOfFrame = false;
    options.buildInterface = [] { PlayUIBuilder::Build(); };
    PlaySceneBuilder::Register(options);
    if (!engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY)) {
        _timeline.failure = "the play scene could not be loaded";
        return false;
    }
    // The limit is a minute of these frames, rounded up: a frameDelta of 0.25 s gives 60 / 0.25 =
    // 240. Frames that DismissPanels steps inside the condition come on top of it. The frameDelta
    // must be above zero, as it is the divisor.
    const bool playing = engine::Runtime::RunUntil(
        [this] {
            // The callback runs before the panels are dismissed, so whoever listens sees them
            // while they are still open. PlayFrame keeps the same order.
            if (_options.onFrame)
                _options.onFrame();
            DismissPanels();
            // A panel of the start that a click cannot close ends the run here already.
            return !_clickFailure.empty() ||
                   (PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying());
        },
        static_cast<int>(std::ceil(60.0f / _options.frameDelta)), engine::Runtime::Seconds(_options.frameDelta));
    // The engine's own count replaces whatever Press added during the start, so those frames are
    // not counted twice. From here on, code that steps the engine adds its frames to the timeline
    // by hand.
    _timeline.frames = engine::Time::FrameCount();
    if (!_clickFailure.empty()) {
        _timeline.failure = _clickFailure;
        return false;
    }
    if (!playing)
        _timeline.failure = "the play scene did not start playing within a minute";
    return playing && AppDataManager::Instance() != nullptr && QuestManager::Instance() != nullptr;
}

// Steps one long frame and returns true only when the player acted in it, which is when Run asks
// Stuck. Observing comes before the tests of time and pace, so a step or an area is stamped in the
// frame it is noticed and not at the next action.
bool AutoPlayer::PlayFrame() {
    engine::Runtime::Step(engine::Runtime::Seconds(_options.frameDelta));
    ++_timeline.frames;
    if (_options.onFrame)
        _options.onFrame();
    DismissPanels();
    Observe();
    // While the time scale is 0 the game time stands still and there is nothing to act on.
    // Returning false also keeps Stuck from being asked.
    if (engine::Time::TimeScale() == 0.0f)
        return false;
    // The player acts at its own pace, not the frame's: one action per ActionInterval of game time.
    if (engine::Time::TimeSeconds() < _nextActionSeconds)
        return false;
    // The next action is due one interval from now and not from the time it was missed, so a long
    // frame brings no burst of actions to catch up. It is set before acting, so the game time
    // spent on the clicks counts towards the interval.
    _nextActionSeconds = engine::Time::TimeSeconds() + ActionInterval;
    // Claiming comes first, and the quest is then looked up afresh. A claimed step can so make way
    // for the next one within the same action, while a step that is not ongoing is left alone.
    ClaimRewards();
    if (BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder(); quest != nullptr && quest->IsOngoing())
        DoStep(*quest);
    TouchCollectables();
    return true;
}

// Compares object names in the hub's stack of open panels, so a panel that is still playing its
// closing animation counts as open. Entries whose handle has become empty are skipped.
bool AutoPlayer::IsOpen(std::string_view panel) {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        for (const auto& opened : hub->Opened())
            if (opened.Get() != nullptr && opened.Get()->gameObject().Name() == panel)
                return true;
    return false;
}

// The paths stand in order of preference: a later one is used only while the earlier ones take no
// click. The list must not be empty, since its first path is the one reported. A failure is stored
// in _clickFailure and ends the run, so callers simply return.
bool AutoPlayer::Press(const std::vector<std::string>& paths, const std::string& panel) {
    // The first of the widgets that a click reaches, waiting out the panel's animation; none in time ends the run.
    auto first = [&paths]() -> std::optional<std::string> {
        for (const std::string& path : paths)
            if (UIClicker::Check(path))
                return path;
        return std::nullopt;
    };
    // A widget still sliding or growing into place would move away between the press and the release.
    std::optional<std::string> path = first();
    engine::Vector2 centre = path ? UIClicker::Check(*path).centre : engine::Vector2{};
    // Starting with false forces at least one frame and a comparison of two positions, even for a
    // widget that can be clicked at once.
    bool still = false;
    for (int frame = 0; (!path || !still || Moving(UIObjectPath::Find(*path))) && frame < kReachFrames; ++frame) {
        // As long as none of the paths takes a click, the first one decides which covering panel
        // is cleared away.
        if (!path)
            ClearCover(UIClicker::Check(paths.front()));
        engine::Runtime::Step(kTouchFrame);
        ++_timeline.frames;
        path = first();
        const engine::Vector2 now = path ? UIClicker::Check(*path).centre : engine::Vector2{};
        // Less than half a pixel a frame on both axes counts as rest: from 100.0 to 100.3 is
        // still, to 101.0 is not. When another path becomes the first clickable one, two different
        // widgets are compared, which as a rule costs one more frame.
        still = path && std::abs(now.x - centre.x) < 0.5f && std::abs(now.y - centre.y) < 0.5f;
        centre = now;
    }
    // Only a widget out of reach fails here. One that can be reached but still moves when the
    // frames run out is pressed all the same.
    if (!path) {
        Unreachable(panel, UIClicker::Check(paths.front()));
        return false;
    }
    // The reach is worked out once more, so that the touch goes to where the widget is now.
    // ClickAt then steps two frames, one for the press and one for the release, which it leaves to
    // its caller to count.
    const UIClicker::Reach reach = ClickAt(UIClicker::Check(*path));
    _timeline.frames += 2;
    if (!reach)
        Unreachable(panel, reach);
    return static_cast<bool>(reach);
}

// Presses a widget the caller already holds as an object, such as a cell of a list. Unlike the
// version with paths it can scroll: a cell outside its list is dragged into view. The count of
// drags starts anew with each press, so one widget gets at most eight.
bool AutoPlayer::Press(engine::GameObject* widget, const std::string& panel) {
    _drags = 0;
    UIClicker::Reach reach = UIClicker::Check(widget);
    bool still = false;
    // A missing widget ends the wait at once, because neither frames nor drags would bring it
    // back. Any other refusal may still pass while the panel settles or the list moves.
    for (int frame = 0;
         (!reach || !still || Moving(widget)) && reach.refusal != UIClicker::Refusal::Missing && frame < kReachFrames;
         ++frame) {
        ClearCover(reach);
        // Either refusal can mean a cell that has been scrolled out of its list, so both lead to a
        // drag. For a widget in no list DragIntoView does nothing.
        if (reach.refusal == UIClicker::Refusal::OffScreen || reach.refusal == UIClicker::Refusal::Covered)
            DragIntoView(widget);
        engine::Runtime::Step(kTouchFrame);
        ++_timeline.frames;
        const engine::Vector2 before = reach.centre;
        reach = UIClicker::Check(widget);
        still = reach && std::abs(reach.centre.x - before.x) < 0.5f && std::abs(reach.centre.y - before.y) < 0.5f;
    }
    if (reach) {
        reach = ClickAt(UIClicker::Check(widget));
        _timeline.frames += 2;
    }
    if (!reach)
        Unreachable(panel, reach);
    return static_cast<bool>(reach);
}

// Closes the panel lying on the widget's centre, provided it is another panel than the widget's
// own, is not the dialogue and stands in the hub's stack. DismissOne presses buttons and so can
// come back here: _coverDepth lets depths 0, 1 and 2 through, which limits the nesting to three.
void AutoPlayer::ClearCover(const UIClicker::Reach& reach) {
    // A panel the world opened over the one the player works in is closed first, as a player would.
    if (reach.refusal != UIClicker::Refusal::Covered || _coverDepth > 2)
        return;
    Vantor::UI::UIPanel* cover = PanelOf(engine::UIRaycaster::RaycastTop(reach.centre));
    PlayUIManager* hub = PlayUIManager::Instance();
    if (cover == nullptr || hub == nullptr || cover == PanelOf(reach.widget) || cover == hub->Dialogue())
        return;
    for (const auto& opened : hub->Opened())
        if (opened.Get() == cover) {
            // The depth is raised around the call alone, so that it falls back as soon as the
            // covering panel has been dealt with.
            ++_coverDepth;
            DismissOne(cover);
            --_coverDepth;
            return;
        }
}

void AutoPlayer::DragIntoView(engine::GameObject* widget) {
    // A cell outside its scrolled list is brought in as a finger does: a drag on the list, from its middle towards
    // where the cell should come.
    engine::GameObject* list = widget->Parent();
    // The search begins at the parent, so the nearest list around the widget is dragged, even
    // where the widget can scroll itself.
    while (list != nullptr && list->GetComponent<engine::ScrollRect>() == nullptr)
        list = list->Parent();
    if (list == nullptr || _drags >= 8)
        return;
    ++_drags;
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and (300,
    // 600) give (200, 400).
    const auto centreOf = [](engine::GameObject* object) {
        const auto corners = object->GetComponent<engine::RectTransform>()->GetScreenCorners();
        return engine::Vector2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    };
    const engine::Vector2 from = centreOf(list);
    const engine::Vector2 cell = centreOf(widget);
    const auto corners = list->GetComponent<engine::RectTransform>()->GetScreenCorners();
    // The finger may travel 0.4 of the list's height from the middle, which keeps it inside the
    // list. For a list from y 300 to 800 the middle is 550 and the reach 200. A cell at 400 asks
    // for 150, which brings it to the middle; one at 100 asks for 450, is cut to 200 and needs
    // further drags.
    const float reach = std::abs(corners[2].y - corners[0].y) * 0.4f;
    const float dy = std::clamp(from.y - cell.y, -reach, reach);
    const float dx = 0.0f;
    Touch(Finger::Move, from);
    Touch(Finger::Down, from);
    engine::Runtime::Step(kTouchFrame);
    // The way is split into ten moves with a frame after each, so the list sees a finger sliding
    // and not a jump. A way of 200 pixels makes 20 a frame.
    for (int step = 1; step <= 10; ++step) {
        Touch(Finger::Move, {from.x + dx * step / 10.0f, from.y + dy * step / 10.0f});
        engine::Runtime::Step(kTouchFrame);
    }
    // The finger rests before it lifts, so the list does not fly on.
    for (int step = 0; step < 6; ++step)
        engine::Runtime::Step(kTouchFrame);
    Touch(Finger::Up, {from.x + dx, from.y + dy});
    // Thirty frames of a sixtieth give the list half a second to settle before the caller checks
    // the widget again.
    engine::Runtime::RunFrames(30, kTouchFrame);
    // The sum of the frames above: 1 after the press, 10 while moving, 6 at rest and 30 to settle.
    // It has to change together with them.
    _timeline.frames += 47;
}

// Press and release fall into separate frames, so the interface meets them one after the other. A
// refused reach comes back untouched. A good one comes back as it was given, so success means that
// the finger was put down there, not that the widget did anything; callers look at the result
// themselves.
UIClicker::Reach AutoPlayer::ClickAt(UIClicker::Reach reach) {
    if (!reach)
        return reach;
    Touch(Finger::Move, reach.centre);
    Touch(Finger::Down, reach.centre);
    engine::Runtime::Step(kTouchFrame);
    Touch(Finger::Up, reach.centre);
    engine::Runtime::Step(kTouchFrame);
    return reach;
}

// The clicks, drags and taps of the player all pass through here. A finger function in the options
// takes the events in place of the input system, not beside it, so it has to bring them to the
// game itself.
void AutoPlayer::Touch(Finger finger, engine::Vector2 point) {
    if (_options.finger) {
        _options.finger(finger, point);
        return;
    }
    switch (finger) {
    case Finger::Move:
        engine::InputSystem::InjectMouseMove(point);
        break;
    case Finger::Down:
        engine::InputSystem::InjectMouseDown(point);
        break;
    case Finger::Up:
        engine::InputSystem::InjectMouseUp(point);
        break;
    }
}

// Keeps the first failure and ignores later ones, which usually follow from it. The text it stores
// stops DismissPanels and then the run. The quest manager is tested because a panel of the start
// can fail before there is one.
void AutoPlayer::Unreachable(const std::string& panel, const UIClicker::Reach& reach) {
    if (!_clickFailure.empty())
        return;
    const BaseQuest* quest =
        QuestManager::Instance() != nullptr ? QuestManager::Instance()->GetAliveTutorialByOrder() : nullptr;
    _clickFailure = (quest != nullptr ? Step(*quest) : std::string("the end of the line")) + ": the " + panel +
                    "'s widget " + reach.path + " cannot be clicked, " + UIClicker::RefusalName(reach.refusal) + " (" +
                    reach.reason + ")";
}

// The pointer is only compared and not followed, so it does not matter if the panel is destroyed
// while the wait goes on.
void AutoPlayer::WaitForClose(const Vantor::UI::UIPanel* panel) {
    // A closing panel stays in the hub's stack until its animation ends; a second click would land on what is left.
    PlayUIManager* hub = PlayUIManager::Instance();
    auto opened = [hub, panel] {
        for (const auto& open : hub->Opened())
            if (open.Get() == panel)
                return true;
        return false;
    };
    // After 120 frames the wait ends without reporting a failure. A panel that is still open is
    // then met again by the next round of DismissPanels.
    for (int frame = 0; hub != nullptr && opened() && frame < kReachFrames; ++frame) {
        engine::Runtime::Step(kTouchFrame);
        ++_timeline.frames;
    }
}

// Closes panels one at a time, the last in the hub's stack first, and turns to a running dialogue
// when no other panel is left. It returns when neither remains, so an action that calls it first
// and last finds the main panel free.
void AutoPlayer::DismissPanels() {
    PlayUIManager* hub = PlayUIManager::Instance();
    // A video holds the game; it answers by itself.
    if (hub == nullptr || engine::Time::TimeScale() == 0.0f)
        return;
    // At most 24 rounds are made, which bounds a chain of panels that keep opening one another. A
    // failed click, or an advert that stops the time, ends the loop sooner.
    for (int guard = 0; guard < 24 && _clickFailure.empty() && engine::Time::TimeScale() != 0.0f; ++guard) {
        // The newest panel other than the dialogue first: the start's newspaper shows over the intro.
        Vantor::UI::UIPanel* top = nullptr;
        // Entries with an empty handle are passed over on the way down the stack, as the panel
        // behind them no longer exists.
        for (auto it = hub->Opened().rbegin(); it != hub->Opened().rend() && top == nullptr; ++it)
            if (it->Get() != nullptr && it->Get() != hub->Dialogue())
                top = it->Get();
        if (top == nullptr) {
            DialogueManager* dialogues = DialogueManager::Instance();
            if (dialogues == nullptr || !dialogues->IsOnDialogue())
                return;
            // A phase goes on by its next button, by a click on its window, or by the button it points at.
            Press({"PlayCanvas/DialogueOverlay/Buttons/Next", "PlayCanvas/DialogueOverlay/Window",
                   "PlayCanvas/DialogueOverlay/Views/IntroClickItemMenu/Button"},
                  "dialogue");
            continue;
        }
        DismissOne(top);
    }
}

// The object's name decides which button answers a panel, and the paths are built from it. Two
// flags bring the wish of the action that opened the panel: _advertOnIdleReward and _confirmYes.
// Both are dropped when used, so that a later panel gets the plain answer again.
void AutoPlayer::DismissOne(Vantor::UI::UIPanel* top) {
    const std::string name = top->gameObject().Name();
    const std::string base = "PlayCanvas/" + name;
    if (name == "AdsReward") {
        // The idle reward's panel: its advert button when the player came for the video, else the basic reward.
        if (_advertOnIdleReward) {
            _advertOnIdleReward = false;
            // No wait for closing follows here. The panel may stay open beneath the advert's
            // question, and the Confirm branch below takes exactly that as the sign to answer yes.
            Press({base + "/Frame/Body/AdsRow/Ads"}, name);
            return;
        }
        Press({base + "/Frame/Body/BasicRow/Basic"}, name);
        WaitForClose(top);
        return;
    }
    if (name == "SkipableRewardedAd") {
        Press({base + "/Frame/Body/ShowAdRow/ShowAd"}, name);
        return;
    }
    if (name == "HarvestPopup") {
        StartHarvest(base);
        WaitForClose(top);
        return;
    }
    if (name == "SpriteConfirm" || name == "Confirm") {
        // The harvester's question whether to water the crop, or the advert's: yes when the player asked.
        const bool yes = name == "SpriteConfirm" ? _confirmYes : IsOpen("AdsReward");
        // One yes answers one question. As the flag falls before the press, a second SpriteConfirm
        // opened by the answer would be cancelled.
        _confirmYes = false;
        // OK stands second for a box whose Cancel takes no click. When the answer is yes, both
        // paths are the same.
        Press({base + (yes ? "/Box/OK" : "/Box/Cancel"), base + "/Box/OK"}, name);
        WaitForClose(top);
        return;
    }
    // The answer for panels without a branch of their own. The close button stands first, so a
    // panel that also has a confirm button is closed and not confirmed. A new panel that offers
    // none of these widgets ends the run as unreachable and needs its path or a branch added here.
    Press({base + "/Frame/Close", base + "/Box/OK", base + "/Frame/Body/ConfirmRow/Confirm", base + "/Frame/Body/OK",
           base + "/Frame/Body/OKRow/OK", base + "/Box/Notification"},
          name);
    WaitForClose(top);
}

// Compares the world with what the run has already noted and enters only the news. Everything
// found in one call gets the same time, the moment of noticing.
void AutoPlayer::Observe() {
    const double now = GameMinutes();
    auto* quests = QuestManager::Instance();
    // The insertion into _cleared succeeds once for an id, so a step is entered a single time
    // however often it is seen cleared.
    if (quests != nullptr)
        if (const auto* list = quests->GetQuests(Quest::Category::Tutorial, false))
            for (BaseQuest* quest : *list)
                if (quest != nullptr && quest->IsCleared() && _cleared.insert(quest->TableUnit()->id).second) {
                    _timeline.steps.push_back(
                        {quest->TableUnit()->id, Quest::ToString(quest->TableUnit()->condition), now});
                    Record("step " + std::to_string(quest->TableUnit()->id) + " " +
                           Quest::ToString(quest->TableUnit()->condition) + " completes");
                }
    // A payment whose id was not on the field at the start stands for a sale. Once the time is
    // set, the field is no longer searched.
    if (!_timeline.firstSaleMinutes && AppDataManager::Instance() != nullptr)
        for (const auto& payment : Storages().World().GetDroppedItems(DropItem::Kind::Payment))
            if (!_seenPayments.count(payment.dataID)) {
                _timeline.firstSaleMinutes = now;
                Record("the first sale");
                break;
            }
    if (AppDataManager::Instance() != nullptr)
        for (AreaCode area : kAllAreas)
            if (!_areasSeen.count(static_cast<int>(area)) && Storages().World().IsOpenedArea(area)) {
                _areasSeen.insert(static_cast<int>(area));
                _timeline.areas.push_back({area, now});
                Record(Managed::CodeName(area) + " opens");
            }
}

// With lastQuestID 0 the whole line has to be complete; any other value asks for that one step
// alone. untilAllAreasOpen is a further demand on top of either.
bool AutoPlayer::Finished() const {
    const int last = _options.lastQuestID;
    const bool lineDone = last != 0 ? _cleared.count(last) > 0 : _timeline.LineDone();
    if (!lineDone)
        return false;
    // Comparing the counts is enough, since Observe enters an area of kAllAreas once. All seven
    // have to be there.
    return !_options.untilAllAreasOpen || _timeline.areas.size() == std::size(kAllAreas);
}

// Writes down what the player's actions can change, for Stuck to compare with the text from
// before. Three cleared steps, 120 experience, a single currency of 500 and drops of 2, 0 and 0
// begin with 3/120/500/2/0/0, followed by the idle counters and the progress of the current step.
std::string AutoPlayer::Fingerprint() const {
    std::string print = std::to_string(_cleared.size());
    // The slash keeps neighbouring numbers apart: without it 1 and 12 would read the same as 11
    // and 2.
    const auto add = [&print](std::string_view part) {
        print += '/';
        print += part;
    };
    add(std::to_string(Storages().User().Exp()));
    for (const auto& row : Tables().Currency().GetList())
        add(std::to_string(Storages().Currency().GetAmount(row->currencyCode)));
    for (DropItem::Kind kind : {DropItem::Kind::Payment, DropItem::Kind::Garbage, DropItem::Kind::FishingBait})
        add(std::to_string(Storages().World().GetDroppedItemCount(kind)));
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        add(counter->SpriteCategory());
    if (BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder())
        add(std::to_string(quest->GetQuestData().numValue));
    return print;
}

// Keeps two watches. One follows the tutorial step and its progress and allows stuckStepMinutes
// without movement; the other follows the whole fingerprint and allows stuckMinutes. When one of
// them runs out, the failure is written and true returned.
bool AutoPlayer::Stuck() {
    // The step stands still while income flows: only a price is worth waiting for.
    BaseQuest* current = QuestManager::Instance()->GetAliveTutorialByOrder();
    // Three cleared steps and a progress of 2 give 3/2, so both finishing a step and coming nearer
    // to it count as movement.
    const std::string step = std::to_string(_cleared.size()) + "/" +
                             (current != nullptr ? std::to_string(current->GetQuestData().numValue) : std::string());
    // Saving for a price sets this watch back at each call, so a dear item may take as long as the
    // whole run allows. The second watch below still ends a run in which the savings no longer
    // grow and nothing else changes.
    if (step != _stepPrint || _waitingForPrice) {
        _stepPrint = step;
        _lastStepMinutes = GameMinutes();
    } else if (GameMinutes() - _lastStepMinutes >= _options.stuckStepMinutes) {
        _timeline.failure = "the step has not moved for " +
                            std::to_string(static_cast<int>(_options.stuckStepMinutes)) +
                            " game minutes and no price is being saved for, at " +
                            (current != nullptr ? Step(*current) : std::string("the end of the line")) +
                            (_blocker.empty() ? std::string() : ": " + _blocker) + " (" + DescribeWorld() + ")";
        return true;
    }
    // Income alone alters this text, so the second watch runs out only when the step, the money,
    // the field and the idle rewards all stand still.
    const std::string print = Fingerprint();
    if (print != _fingerprint) {
        _fingerprint = print;
        _lastChangeMinutes = GameMinutes();
        return false;
    }
    // The time counts from the last call that saw a difference. With a limit of 10 and a last
    // change at minute 42, the first call at or after minute 52 ends the run.
    if (GameMinutes() - _lastChangeMinutes < _options.stuckMinutes)
        return false;
    BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder();
    _timeline.failure = "nothing the player can do has changed anything for " +
                        std::to_string(static_cast<int>(_options.stuckMinutes)) + " game minutes, at " +
                        (quest != nullptr ? Step(*quest) : std::string("the end of the line")) +
                        (_blocker.empty() ? std::string() : ": " + _blocker) + " (" + DescribeWorld() + ")";
    return true;
}

void AutoPlayer::ClaimRewards() {
    BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder();
    if (quest != nullptr && quest->GetQuestData().IsRewardable()) {
        // The line's reward button; the reward popup it opens is closed by its own button.
        if (!Press({std::string(kMain) + "Tutorial/Claim"}, "main panel"))
            return;
        DismissPanels();
        // The reason noted belonged to the step that has just been rewarded and would mislead in a
        // later failure message.
        _blocker.clear();
    }
}

// Makes one attempt at the step, chosen by its condition. The results of the methods are not used:
// Observe sees when the step is done, and until then the next action tries again from wherever the
// world stands.
void AutoPlayer::DoStep(BaseQuest& quest) {
    const QuestTableUnit& row = *quest.TableUnit();
    // The id is that of the facility, staff member, product or area to get. The other conditions
    // do not look at it.
    const int id = row.itemValue.id;
    const std::string step = Step(quest) + ": ";
    // The reports of the last attempt are cleared first, so that afterwards they speak of this one
    // alone.
    _blocker.clear();
    _waitingForPrice = false;
    switch (row.condition) {
    case Quest::Condition::CollectFacility:
        BuyFacility(id);
        break;
    case Quest::Condition::CollectStaff:
        HireStaff(id);
        break;
    case Quest::Condition::CollectAreaProduct:
        LearnProduct(id);
        break;
    case Quest::Condition::OpenArea:
        OpenArea(static_cast<AreaCode>(id));
        break;
    case Quest::Condition::CallFlowerBuyers:
        TapCallButton();
        break;
    case Quest::Condition::CallFlowerBuyersByPromotionalTicket:
        UseFlyer();
        break;
    case Quest::Condition::ReceiveDailyBonus:
        TakeDailyBonus();
        break;
    case Quest::Condition::ReceiveBasicPassReward:
        TakePassReward();
        break;
    case Quest::Condition::ShowRewardedAd:
        WatchAdvert();
        break;
    case Quest::Condition::BuyingAtPlazaShop:
        BuyAtPlaza();
        break;
    case Quest::Condition::Harvest:
        Harvest();
        break;
    case Quest::Condition::MakingBouquet:
        // An id of 0 accepts any bouquet the held materials allow, whereas DeliverBouquet asks for
        // a certain one.
        MakeBouquet(0);
        break;
    case Quest::Condition::DeliveryBouquet:
        DeliverBouquet();
        break;
    case Quest::Condition::Fishing:
    case Quest::Condition::PuttingFishInTank:
        // The fishing game and the aquarium display answer with the not-ready notice: no catch, no fish to show.
        _blocker = "the fishing game and the aquarium display are not open yet: the angler's and the display's "
                   "panels show the not-ready notice";
        _cannotDo = true;
        break;
    default:
        // Nothing the world offers does this step: waiting cannot help, so the run ends here.
        _blocker = "the scripted player knows no way the world offers to do this";
        _cannotDo = true;
        break;
    }
    // The step's label is added here at the very end. MakeBouquet compares the bare text of
    // _blocker with what Harvest left in it, which would no longer match if the label came
    // earlier.
    if (!_blocker.empty())
        _blocker = step + _blocker;
}

// The common course of the purchases: the gates, the price, the clicks and then proof that the
// item is owned. Nothing is clicked while a gate or the price stands in the way. Either set of
// conditions may be null and is then skipped, and the first one not met gives the reason.
bool AutoPlayer::Buy(const Managed::Item& price, const Conditions::Data* first, const Conditions::Data* second,
                     const std::string& what, const std::function<bool()>& clicks, const std::function<bool()>& owned) {
    // The player reads the gates and the price from what the panels show before it goes to buy.
    for (const Conditions::Data* conditions : {first, second})
        if (conditions != nullptr) {
            const auto [met, reason] = Conditions::Checker::CheckConditions(*conditions);
            if (!met) {
                _blocker = what + " is locked (" + reason + ")";
                return false;
            }
        }
    // A price without a code, or with an amount of 0 or less, asks for nothing.
    if (price.code != Code::None && price.amount > 0) {
        const std::int64_t held = Data().GetCollectedAmount(price.code, price.id);
        // With a price of 500, holding 300 reports the gap and sets _waitingForPrice, which tells
        // Stuck that time will help. Holding exactly 500 is enough to go on.
        if (held < price.amount) {
            _blocker = what + " costs " + std::to_string(price.amount) + " " + Name(price.code, price.id) +
                       ", the player holds " + std::to_string(held);
            _waitingForPrice = true;
            return false;
        }
    }
    const bool clicked = clicks();
    // Panels are closed before the result is looked at, so that a purchase broken off halfway does
    // not leave one over the next action.
    DismissPanels();
    if (!clicked)
        return false;
    // A click that landed proves nothing yet, so the caller's test of the storage decides whether
    // the item was bought.
    if (!owned()) {
        _blocker = "the clicks to buy " + what + " did not give it";
        return false;
    }
    return true;
}

// Used for the item the tutorial step itself asks for, since the navigate button leads to that
// item's slot. BuyStall needs another way in for this reason.
bool AutoPlayer::BuyInItemPanel(const std::string& cellText, const std::string& cellName, const std::string& panel,
                                const std::string& buy) {
    // The step's navigate button opens the item panel on the step's tab and slot; the cell opens the item's panel,
    // whose buy button buys.
    if (!Press({std::string(kMain) + "Tutorial/Go"}, "main panel"))
        return false;
    // With a cell name the panel and the button given here are not passed on, and PressCellAndBuy
    // falls back on its defaults. With an empty name the text shown in the cell finds it, and both
    // are used.
    return cellName.empty() ? PressCellAndBuy("", cellText, panel, buy) : PressCellAndBuy(cellName);
}

// Looks for the cell by object name if one is given, otherwise by its text, and then presses the
// buy button of the panel the cell opens. Whether the item was really bought is for Buy to find
// out.
bool AutoPlayer::PressCellAndBuy(const std::string& cellName, const std::string& cellText, const std::string& panel,
                                 const std::string& buy) {
    const std::string items = "PlayCanvas/ItemPanel";
    engine::GameObject* cell = nullptr;
    // The item panel may still be building its list, so the search is repeated for up to 120
    // frames.
    for (int frame = 0; cell == nullptr && frame < kReachFrames; ++frame) {
        cell = cellName.empty() ? UIClicker::FindByText(items, cellText) : nullptr;
        if (cell == nullptr && !cellName.empty())
            cell = FindShown(UIObjectPath::Find(items), cellName);
        if (cell == nullptr) {
            engine::Runtime::Step(kTouchFrame);
            ++_timeline.frames;
        }
    }
    if (cell == nullptr) {
        // There is no widget that could be checked, so the report is filled in by hand with the
        // place that was searched.
        UIClicker::Reach missing;
        missing.path = items + " (a cell " + (cellName.empty() ? "showing " + cellText : "named " + cellName) + ")";
        missing.reason = "the item panel lists no such cell";
        Unreachable("ItemPanel", missing);
        return false;
    }
    if (!Press(cell, "ItemPanel"))
        return false;
    return Press({"PlayCanvas/" + panel + "/Frame/Body/" + buy}, panel);
}

// Buys the stall that BuyAtPlaza needs before it can trade. The tutorial step at that point asks
// for a trade and not for a facility, so the way leads through the item menu while standing in the
// plaza.
bool AutoPlayer::BuyStall() {
    constexpr int kStall = 300307;
    const auto row = Tables().Facility().GetUnit(kStall);
    if (!row) {
        _blocker = "the plaza has no shop stall to buy";
        return false;
    }
    return Buy(
        row->price, &row->unlockConditions, &row->buyableConditions, Name(Code::Facility, kStall),
        [this] {
            // In the plaza, the item menu's facility entry opens the item panel on the plaza's slots.
            if (!MoveByAreaButtons(AreaCode::Plaza) || !Press({std::string(kMain) + "ItemMenu/Button"}, "main panel") ||
                !Press({std::string(kMain) + "ItemMenu/Content/Facility"}, "main panel's item menu"))
                return false;
            return PressCellAndBuy("Facility " + std::to_string(kStall));
        },
        [] { return Storages().Facility().ExistFacility(kStall); });
}

// The cell is found by its object name, so id 7 looks for Facility 7. Staff and products are found
// by the name they show instead.
bool AutoPlayer::BuyFacility(int id) {
    const auto row = Tables().Facility().GetUnit(id);
    if (!row) {
        _blocker = "there is no facility " + std::to_string(id);
        return false;
    }
    return Buy(
        row->price, &row->unlockConditions, &row->buyableConditions, Name(Code::Facility, id),
        [this, id] { return BuyInItemPanel("", "Facility " + std::to_string(id), "FacilityPanel", "Buy"); },
        [id] { return Storages().Facility().ExistFacility(id); });
}

// Hiring counts as reaching grade 0, so the price and the second gate come from that grade, the
// first gate from the staff row. A row without a grade 0 is treated like a missing staff member.
bool AutoPlayer::HireStaff(int id) {
    const auto row = Tables().Staff().GetUnit(id);
    const Staff::Grade* grade = row ? row->GetGradeData(0) : nullptr;
    if (grade == nullptr) {
        _blocker = "there is no staff member " + std::to_string(id);
        return false;
    }
    return Buy(
        grade->price, &row->unlockConditions, &grade->upgradableConditions, Name(Code::Staff, id),
        [this, name = row->localName.GetLocalizedString()] { return BuyInItemPanel(name, "", "StaffPanel", "Price"); },
        [id] { return Storages().Staff().ExistStaff(id); });
}

// Works like HireStaff, with grade 0 of the product giving the price. The product counts as
// learned once the storage holds an entry for it.
bool AutoPlayer::LearnProduct(int id) {
    const auto row = Tables().AreaProduct().GetUnit(id);
    const AreaProduct::Grade* grade = row ? row->GetGradeData(0) : nullptr;
    if (grade == nullptr) {
        _blocker = "there is no product " + std::to_string(id);
        return false;
    }
    return Buy(
        grade->price, &row->unlockConditions, &grade->upgradableConditions, Name(Code::AreaProduct, id),
        [this, name = row->localName.GetLocalizedString()] {
            return BuyInItemPanel(name, "", "AreaProductPanel", "Price");
        },
        [id] { return Storages().AreaProduct().GetItem(id) != nullptr; });
}

// Finds the way with a breadth-first search over the areas' left and right links, then walks it by
// clicks. True means that the target is the current area at the end; if it already was at the
// start, nothing is clicked.
bool AutoPlayer::MoveByAreaButtons(AreaCode target) {
    // The main panel's left and right buttons step to the neighbouring areas: the shortest way there, then a click
    // a step, each waiting for the camera's move to end.
    WorldManager* world = WorldManager::Instance();
    if (world == nullptr)
        return false;
    // Holds for each area found the one it was reached from and whether the left button led there.
    // An entry also marks the area as visited, which is why the start gets one, though its
    // contents are not read.
    std::map<AreaCode, std::pair<AreaCode, bool>> cameFrom;
    std::deque<AreaCode> open{world->CurrentArea()};
    cameFrom[world->CurrentArea()] = {AreaCode::None, false};
    while (!open.empty() && cameFrom.count(target) == 0) {
        const AreaCode at = open.front();
        open.pop_front();
        const Area* area = world->GetArea(at);
        const AreaLayout* layout = area != nullptr ? area->Layout() : nullptr;
        // An area without a layout has no known neighbours, so the search goes on with the others
        // in the queue.
        if (layout == nullptr)
            continue;
        // Inserting fails for an area that was already reached, so the first and therefore
        // shortest way to it is kept and circles end by themselves.
        for (const auto& [next, left] :
             {std::pair{layout->LinkedArea().left, true}, std::pair{layout->LinkedArea().right, false}})
            if (next != AreaCode::None && cameFrom.emplace(next, std::pair{at, left}).second)
                open.push_back(next);
    }
    if (cameFrom.count(target) == 0) {
        // No chain of left and right buttons leads there: the map button's mini map jumps to the area's point.
        if (!Press({std::string(kMain) + "Map"}, "main panel") ||
            !Press({"PlayCanvas/MiniMapPopup/Frame/Body/Point " + std::to_string(static_cast<int>(target))},
                   "MiniMapPopup"))
            return false;
        // The camera is given up to 240 frames, four seconds at a sixtieth, and the comparison at
        // the end tells whether it arrived.
        for (int frame = 0; world->CurrentArea() != target && frame < kReachFrames * 2; ++frame) {
            engine::Runtime::Step(kTouchFrame);
            ++_timeline.frames;
        }
        DismissPanels();
        return world->CurrentArea() == target;
    }
    // The moves are gathered from the target back to the start and so have to be played in
    // reverse. If Right leads to the middle area and Left from there to the target, the list holds
    // true, false, and the buttons pressed are Right, then Left.
    std::vector<bool> moves;
    for (AreaCode at = target; at != world->CurrentArea(); at = cameFrom[at].first)
        moves.push_back(cameFrom[at].second);
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        const AreaCode before = world->CurrentArea();
        if (!Press({std::string(kMain) + (*it ? "AreaMove/Left" : "AreaMove/Right")}, "main panel"))
            return false;
        // The next button belongs to the next area, so the click has to take effect before another
        // one is made.
        for (int frame = 0; world->CurrentArea() == before && frame < kReachFrames * 2; ++frame) {
            engine::Runtime::Step(kTouchFrame);
            ++_timeline.frames;
        }
        // Arriving can open a panel, which would lie over the button for the next move.
        DismissPanels();
    }
    return world->CurrentArea() == target;
}

bool AutoPlayer::OpenArea(AreaCode areaCode) {
    const auto row = Tables().Area().GetUnit(areaCode);
    if (!row) {
        _blocker = "there is no area " + std::to_string(static_cast<int>(areaCode));
        return false;
    }
    // An area has a single set of conditions, hence the null. The move there is part of the
    // clicks, so the camera does not travel to an area the player cannot buy yet.
    return Buy(
        row->price, &row->buyableConditions, nullptr, Name(Code::Area, static_cast<int>(areaCode)),
        [this, areaCode] {
            // The locked area's block shows its price and buy button once the camera is there.
            return MoveByAreaButtons(areaCode) && Press({std::string(kMain) + "AreaBuy/View/Buy"}, "main panel");
        },
        [areaCode] { return Storages().World().IsOpenedArea(areaCode); });
}

void AutoPlayer::TapCallButton() {
    // The call button calls once it has been tapped its count of times, one tap an action; while the player holds a
    // flyer the button offers it, and the player takes the offer.
    const auto& settings = Data().Settings()->Play().visitorCall;
    VisitorManager* visitors = VisitorManager::Instance();
    // The shop has to be able to take the whole manual call of numManualCall visitors, otherwise
    // the button is not tapped at all.
    if (visitors == nullptr || !visitors->IsCanCallNumberOfVisitors(AreaCode::FlowerShop, settings.numManualCall)) {
        _blocker = "the flower shop takes no more visitors now";
        return;
    }
    if (WorldManager::Instance()->CurrentArea() != AreaCode::FlowerShop && !MoveByAreaButtons(AreaCode::FlowerShop))
        return;
    // The yes is meant for the flyer the button may offer, which DismissOne answers. It is taken
    // back afterwards, because a tap that brought no question would leave it standing for an
    // unrelated one.
    _confirmYes = true;
    Press({std::string(kMain) + "CallMenu/Manual"}, "main panel");
    DismissPanels();
    _confirmYes = false;
}

// Uses the first kind of ticket in the table of which the player holds at least one, and does not
// go on to another kind if that one cannot be used. Success is read from the number held, which
// must have fallen.
bool AutoPlayer::UseFlyer() {
    // The call button offers a held flyer; its confirmation spends it for a manual call of the flyer's visitors.
    const auto tickets = Tables().Consumables().GetList(Managed::ConsumablesCode::PromotionalTicket);
    VisitorManager* visitors = VisitorManager::Instance();
    if (tickets && visitors != nullptr)
        for (const auto& row : *tickets) {
            // The list holds general consumables rows. The cast reaches the number of visitors,
            // and rows of another type are passed over.
            const auto ticket = std::dynamic_pointer_cast<PromotionalTicketTableUnit>(row);
            if (!ticket || Data().GetCollectedAmount(Code::Consumables, ticket->id) <= 0)
                continue;
            if (!visitors->IsCanCallNumberOfVisitors(AreaCode::FlowerShop, ticket->numVisitorCalls)) {
                _blocker = "the flower shop cannot take the visitors of a flyer now";
                return false;
            }
            const std::int64_t before = Data().GetCollectedAmount(Code::Consumables, ticket->id);
            TapCallButton();
            // A flyer that was offered and declined, or not offered at all, leaves the number as
            // it was: 2 before and 2 after is a failure, 1 after is a flyer spent.
            if (Data().GetCollectedAmount(Code::Consumables, ticket->id) >= before) {
                _blocker = "the call button's offer did not spend a flyer";
                return false;
            }
            return true;
        }
    _blocker = "the player holds no flyer";
    return false;
}

// Returns true once the panel is in the hub's stack, so callers can look for widgets in it
// straight away.
bool AutoPlayer::OpenFromMenu(const std::string& entry, const std::string& panel) {
    // The main panel's menu button unfolds the menu; its entry opens the panel.
    const std::string menu = std::string(kMain) + "DropdownMenu/";
    // The menu button is pressed only when the entry takes no click yet. A menu that is already
    // unfolded is used as it is.
    if (!UIClicker::Check(menu + "Content/" + entry) && !Press({menu + "Button"}, "main panel"))
        return false;
    if (!Press({menu + "Content/" + entry}, "main panel's menu"))
        return false;
    for (int frame = 0; !IsOpen(panel) && frame < kReachFrames; ++frame) {
        engine::Runtime::Step(kTouchFrame);
        ++_timeline.frames;
    }
    if (!IsOpen(panel)) {
        // The check supplies the panel's path for the report, and its reason is replaced by the
        // one that matters, the menu entry that opened nothing.
        UIClicker::Reach reach = UIClicker::Check("PlayCanvas/" + panel);
        reach.reason = "the menu's " + entry + " opened no " + panel;
        Unreachable("main panel's menu", reach);
        return false;
    }
    return true;
}

// There are two ways to the bonus: the reward panel that the popup brings up by itself, and
// today's card when that panel does not come or leaves the bonus untaken. The stored state, not
// the clicks, decides which one is needed.
bool AutoPlayer::TakeDailyBonus() {
    ContentsStorage& contents = Storages().Contents();
    const auto taken = [&contents] { return contents.GetTodayDailyBonusState() == DailyBonus::State::Rewarded; };
    if (!OpenFromMenu("DailyBonus", "DailyBonusPopup"))
        return false;
    // The popup offers today's bonus at once in the reward panel, basic or with an advert.
    for (int frame = 0; !IsOpen("AdsReward") && frame < 60; ++frame) {
        engine::Runtime::Step(kTouchFrame);
        ++_timeline.frames;
    }
    // The state is asked as well, because the bonus can already be taken although no reward panel
    // is open any more.
    if (IsOpen("AdsReward") || taken()) {
        DismissPanels();
        if (taken())
            return true;
    }
    // Whatever is neither taken nor ready by now cannot be had today by clicking the card, so the
    // popup is closed and the step waits.
    if (contents.GetTodayDailyBonusState() != DailyBonus::State::Rewardable) {
        _blocker = "today's daily bonus is not there to take";
        DismissPanels();
        return false;
    }
    // Today's card, four to a row.
    const int day = contents.GetDailyBonusDay();
    // Days count from 1, rows and cells from 0: day 4 is Row 0/Cell 3, day 5 is Row 1/Cell 0 and
    // day 6 is Row 1/Cell 1.
    const std::string card = "PlayCanvas/DailyBonusPopup/Frame/Body/Row " + std::to_string((day - 1) / 4) + "/Cell " +
                             std::to_string((day - 1) % 4) + "/Button";
    const bool pressed = Press({card}, "DailyBonusPopup");
    DismissPanels();
    // A press that landed while the state is still Rewardable gave nothing, so it is reported and
    // not taken for success.
    if (pressed && contents.GetTodayDailyBonusState() == DailyBonus::State::Rewardable) {
        _blocker = "the card of day " + std::to_string(day) + " gave no bonus";
        return false;
    }
    return pressed;
}

// First reads from the table and the storage whether any basic reward is due, and opens the popup
// only then. This keeps the player from opening and closing it in vain at each action.
bool AutoPlayer::TakePassReward() {
    const std::int64_t exp = Storages().User().Exp();
    const int count = Tables().Pass().GetUnitCount(Pass::Category::Exp01);
    bool reachable = false;
    for (int index = 0; index < count && !reachable; ++index) {
        const auto row = Tables().Pass().GetUnitWithIndex(Pass::Category::Exp01, index);
        if (!row)
            continue;
        // The first row beyond the player's experience ends the search, which relies on rows in
        // rising order. With 120 experience and rows of 50, 100 and 150, the search stops at 150
        // if the first two are taken, and finds the 100 if it is not.
        if (row->value > exp) {
            _blocker = "the pass's next reward needs experience " + std::to_string(row->value) + ", the player has " +
                       std::to_string(exp);
            return false;
        }
        const auto* pass = Storages().Contents().GetPass(Pass::Category::Exp01, row->value);
        // No stored pass for this value means that nothing of it has been taken yet.
        reachable = pass == nullptr || !pass->normalRewarded;
    }
    if (!reachable) {
        _blocker = "every pass reward the player can reach is taken";
        return false;
    }
    if (!OpenFromMenu("Pass", "ExpPassPopup"))
        return false;
    // The first basic reward the list shows that a click can take.
    std::vector<UIExpPassScrollerCell*> cells;
    for (UIExpPassScrollerCell* cell : engine::FindObjectsOfType<UIExpPassScrollerCell>())
        if (cell->gameObject().activeInHierarchy())
            cells.push_back(cell);
    // The cells are put in the order of the list, because the order in which objects are found
    // says nothing about it. The earliest reward that can be taken is then tried first.
    std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->dataIndex() < b->dataIndex(); });
    for (UIExpPassScrollerCell* cell : cells)
        if (engine::Button* button = cell->normalCell.btn.Get();
            button != nullptr && !cell->normalCell.IsLocked() && UIClicker::Check(&button->gameObject())) {
            const bool pressed = Press(&button->gameObject(), "ExpPassPopup");
            DismissPanels();
            return pressed;
        }
    // The check serves to fill in the path. The list itself may well take a click, so the refusal
    // is set to Missing to say that the reward was what could not be found.
    UIClicker::Reach reach = UIClicker::Check("PlayCanvas/ExpPassPopup/Frame/Body/Steps");
    reach.refusal = UIClicker::Refusal::Missing;
    reach.reason = "the pass shows no basic reward to take";
    Unreachable("ExpPassPopup", reach);
    return false;
}

// Returns true once a counter has been tapped, not once the video has been seen; what follows is
// answered by DismissOne. A counter with an empty sprite category is still gathering and is
// skipped.
bool AutoPlayer::WatchAdvert() {
    // The idle reward's counter opens its reward panel, whose advert button plays the video.
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        if (!counter->SpriteCategory().empty()) {
            // The flag has to be set before the panel is dismissed, since without it DismissOne
            // takes the basic reward and no advert is shown.
            _advertOnIdleReward = true;
            TapWorld(counter->Position(), counter->AreaCode());
            // The tap gets two frames to open its panel; otherwise DismissPanels would find
            // nothing to answer.
            engine::Runtime::RunFrames(2, kTouchFrame);
            _timeline.frames += 2;
            DismissPanels();
            return true;
        }
    _blocker = "waits for an idle reward to take with an advert";
    return false;
}

// Picks an offer from the shop's data first and then makes the same trade through the stall, the
// popup and the confirmation. Without a stall this action goes into buying one, and the trade is
// left to a later action.
bool AutoPlayer::BuyAtPlaza() {
    PlazaShopHandler* shop = PlazaShopHandler::Instance();
    if (shop == nullptr || !Storages().World().IsOpenedArea(AreaCode::Plaza)) {
        _blocker = "the plaza shop is not open";
        return false;
    }
    // The list is kept in a local variable for the whole method, because the chosen offer is a
    // pointer into it.
    const auto items = shop->GetItemInformation(PlazaShop::Category::Buy).first;
    // The cheapest item on the list that the player can pay for in its own currency.
    const PlazaShop::Item* cheapest = nullptr;
    for (const PlazaShop::Item& item : items) {
        const auto row = Tables().PlazaShop().GetUnit(PlazaShop::Category::Buy, item.id);
        if (item.soldOut || !row || shop->IsBuyable(item.id) != PlazaShop::Error::None ||
            Data().GetCollectedAmount(row->price.code, row->price.id) < item.price)
            continue;
        // Offers are ranked by the bare amount whatever their currency, so 5 of one comes before
        // 10 of another. Between equal amounts the earlier offer stays.
        if (cheapest == nullptr || item.price < cheapest->price)
            cheapest = &item;
    }
    if (cheapest == nullptr) {
        _blocker = "the plaza shop sells nothing the player can pay for now";
        return false;
    }
    // The cells in the popup are matched by this id and not by their position in the list.
    const int id = cheapest->id;
    // The shop's stall in the plaza opens its popup; the item's cell opens the trade confirmation.
    PlazaShopObject* stall = nullptr;
    for (PlazaShopObject* candidate : engine::FindObjectsOfType<PlazaShopObject>())
        if (candidate->IsValid())
            stall = candidate;
    if (stall == nullptr) {
        // The shop trades only once its stall stands: the player buys the stall first, from the item menu.
        BuyStall();
        return false;
    }
    const bool tapped = TapWorld(TouchPoint(*stall), AreaCode::Plaza);
    engine::Runtime::RunFrames(2, kTouchFrame);
    _timeline.frames += 2;
    if (!IsOpen("PlazaShopPopup")) {
        _blocker = tapped ? "the tap on the plaza shop's stall opened no shop"
                          : "the plaza shop's stall is under the interface or off the screen";
        return false;
    }
    engine::GameObject* button = nullptr;
    for (UIPlazaShopCell* cell : engine::FindObjectsOfType<UIPlazaShopCell>())
        if (cell->Row() && cell->Row()->id == id && cell->button.Get() != nullptr &&
            cell->gameObject().activeInHierarchy())
            button = &cell->button.Get()->gameObject();
    // The confirmation is pressed only after the cell has been. True means that both clicks
    // landed; the storage is not asked.
    const bool traded = button != nullptr && Press(button, "PlazaShopPopup") &&
                        Press({"PlayCanvas/PlazaShopConfirmPopup/Frame/Body/Trade"}, "PlazaShopConfirmPopup");
    if (button == nullptr) {
        UIClicker::Reach reach = UIClicker::Check("PlayCanvas/PlazaShopPopup");
        reach.refusal = UIClicker::Refusal::Missing;
        reach.reason = "the shop lists no cell of item " + std::to_string(id);
        Unreachable("PlazaShopPopup", reach);
    }
    DismissPanels();
    return traded;
}

// Moves the first built harvester on by one stage at each call: planting, watering when it asks,
// then bringing in the ripe crop. In between, the reason given is that the crop grows, a text
// MakeBouquet recognises.
bool AutoPlayer::Harvest() {
    std::vector<HarvestObject*> harvesters = engine::FindObjectsOfType<HarvestObject>();
    if (harvesters.empty()) {
        _blocker = "there is no harvester in the world";
        return false;
    }
    // Every plot slot of the farm holds a harvester; only the ones with a facility in them grow anything.
    const auto loaded = std::find_if(harvesters.begin(), harvesters.end(),
                                     [](HarvestObject* harvester) { return harvester->IsValid(); });
    if (loaded == harvesters.end()) {
        _blocker = "no harvester has been built";
        return false;
    }
    HarvestObject* harvester = *loaded;
    switch (harvester->CurrentFlow()) {
    case HarvestObject::Flow::Step_1:
        // The tap opens the harvest popup, which the player answers in DismissPanels.
        _harvester = engine::Handle<HarvestObject>(harvester);
        // The harvester noted just above has to be in place before this tap, because StartHarvest
        // chooses the crop by it when DismissPanels meets the popup.
        TapWorld(TouchPoint(*harvester), AreaCode::Farm);
        engine::Runtime::RunFrames(2, kTouchFrame);
        _timeline.frames += 2;
        // The tap is blamed only if the flow has not moved, no popup is open and no other reason
        // has been noted.
        if (_blocker.empty() && harvester->CurrentFlow() == HarvestObject::Flow::Step_1 && !IsOpen("HarvestPopup"))
            _blocker = "the tap on the harvester opened no harvest popup";
        DismissPanels();
        // Planting is not yet a harvest, so the call returns false even when it went well.
        return false;
    case HarvestObject::Flow::Step_2:
        if (!harvester->IsAsking()) {
            _blocker = "the crop grows";
            return false;
        }
        // The balloon asks for water: its tap opens the confirmation, which the player answers in DismissPanels.
        _confirmYes = true;
        TapBalloon(*harvester);
        DismissPanels();
        return true;
    case HarvestObject::Flow::Step_4:
        TapBalloon(*harvester);
        DismissPanels();
        // A crop that is still ripe after the tap was not accepted, so the message names the store
        // as the likely cause.
        if (harvester->CurrentFlow() == HarvestObject::Flow::Step_4)
            _blocker = "the ripe crop cannot be brought in (is the farm's store there and has it room?)";
        return true;
    default:
        _blocker = "the crop grows";
        return false;
    }
}

// Takes the first recipe in the table whose materials are all held. If the room or the fee then
// stands in the way, the attempt ends there and no other recipe is tried. An itemID other than 0
// limits the choice to recipes for that item.
bool AutoPlayer::MakeBouquet(int itemID) {
    // The workshop panel's make button: its gates in its order (the storehouse, room for the net gain, the fee),
    // then the fee and the materials are spent and the bouquet is added.
    WorldManager* world = WorldManager::Instance();
    FacilityObject* shed =
        world != nullptr ? world->GetFacility(static_cast<int>(FacilityLayout::Code::FA_Inventory)) : nullptr;
    if (shed == nullptr || !shed->IsValid()) {
        _blocker = "a bouquet needs the farm's storehouse";
        return false;
    }
    const auto* recipes = Tables().ItemMaking().GetList(ItemMaking::Category::Bouquet);
    if (recipes != nullptr)
        for (const auto& recipe : *recipes) {
            if (!recipe || (itemID != 0 && recipe->item.id != itemID))
                continue;
            bool held = true;
            // What the store gains in the end: the product less the materials used up. A recipe
            // making 1 out of materials of 3 and 2 gives 1 - 3 - 2 = -4 and so leaves more room
            // than before.
            std::int64_t net = recipe->item.amount;
            for (const Managed::Item& material : recipe->materials) {
                held = held && Data().GetCollectedAmount(material.code, material.id) >= material.amount;
                net -= material.amount;
            }
            if (!held)
                continue;
            // Without the CumulativeParameters there is no figure for the room, and the question
            // is skipped.
            if (CumulativeParameters* parameters = CumulativeParameters::Instance();
                parameters != nullptr && parameters->IsOverflowInventory(net)) {
                _blocker = "the storehouse has no room for " + Name(recipe->item.code, recipe->item.id);
                return false;
            }
            const Managed::Item& cost = recipe->cost;
            if (cost.amount > 0 && Data().GetCollectedAmount(cost.code, cost.id) < cost.amount) {
                _blocker = "making " + Name(recipe->item.code, recipe->item.id) + " costs " +
                           std::to_string(cost.amount) + " " + Name(cost.code, cost.id);
                // The fee is a matter of saving like any price, so Stuck is told to be patient.
                _waitingForPrice = true;
                return false;
            }
            return MakeInFactory(*recipe);
        }
    // No recipe's materials are held: the farm grows them.
    Harvest();
    // Other reasons left by Harvest, such as a missing harvester or the cost of planting, are
    // kept, since they name what the bouquet is really waiting for.
    if (_blocker.empty() || _blocker == "the crop grows")
        _blocker = "the materials of a bouquet are growing";
    return false;
}

// Rewards come before new orders, because taking one frees the staff member that the next order
// needs. Each call does one thing: take a reward, send an order or work towards a missing bouquet.
bool AutoPlayer::DeliverBouquet() {
    // The delivery board's cell button: a rewardable order gives its reward and frees its staff member; a deliverable
    // one whose bouquet is held goes out with a free staff member.
    DeliveryManager* deliveries = DeliveryManager::Instance();
    const auto* orders = Storages().DeliveryOrder().GetOrders(DeliveryOrder::Category::Bouquet);
    if (deliveries == nullptr || orders == nullptr || orders->empty()) {
        _blocker = "the delivery board has no bouquet order";
        return false;
    }
    // The board is copied because the clicks below change the stored orders while the loops run
    // over them.
    const std::vector<DeliveryOrderStorage::OrderData> board = *orders;
    for (const auto& order : board)
        if (order.state == DeliveryOrder::State::Rewardable) {
            if (!PressDeliveryCell(order.orderID))
                return false;
            const auto* after = Storages().DeliveryOrder().GetOrder(DeliveryOrder::Category::Bouquet, order.orderID);
            // An order that is gone from the storage counts as rewarded; only one still waiting
            // with its reward is a failure.
            if (after != nullptr && after->state == DeliveryOrder::State::Rewardable) {
                _blocker = "the reward of delivery " + std::to_string(order.orderID) + " was not given";
                return false;
            }
            return true;
        }
    int wanted = 0;
    for (const auto& order : board) {
        // An order on its way that comes earlier in the list than any that can be sent ends the
        // attempt, and the player waits for it to return.
        if (order.state == DeliveryOrder::State::OnDelivery) {
            _blocker = "a bouquet is out on delivery";
            return false;
        }
        const auto row = Tables().DeliveryOrder().GetUnit(DeliveryOrder::Category::Bouquet, order.orderID);
        if (!row || order.state != DeliveryOrder::State::Deliverable)
            continue;
        const Managed::Item& item = row->orderedItem;
        // The first bouquet that is missing is remembered, while the search goes on for an order
        // that can be served. If the first order lacks item 5 and the second one's bouquet is
        // held, the second goes out and item 5 is not made now.
        if (Data().GetCollectedAmount(item.code, item.id) < item.amount) {
            if (wanted == 0)
                wanted = item.id;
            continue;
        }
        if (deliveries->GetWorkableStaffCode(DeliveryOrder::Category::Bouquet) == Staff::Code::None) {
            _blocker = "no delivery staff member is free";
            return false;
        }
        if (!PressDeliveryCell(order.orderID))
            return false;
        const auto* after = Storages().DeliveryOrder().GetOrder(DeliveryOrder::Category::Bouquet, order.orderID);
        // The click may land without sending anything, so the stored state is read again. As
        // above, an order no longer stored counts as gone out.
        if (after != nullptr && after->state == DeliveryOrder::State::Deliverable) {
            _blocker = "order " + std::to_string(order.orderID) + " did not go out";
            return false;
        }
        return true;
    }
    if (wanted == 0) {
        _blocker = "the delivery board has no order to send";
        return false;
    }
    // The board asks for a bouquet the player does not hold: the workshop makes it.
    MakeBouquet(wanted);
    // Making the bouquet is not yet delivering it; a later action finds it held and sends the
    // order.
    return false;
}

// Carries out by clicks what MakeBouquet has already found possible. The popup is found by its
// name, the recipe's cell by the product's name shown in it.
bool AutoPlayer::MakeInFactory(const ItemMakingTableUnit& recipe) {
    // The workshop in the world opens the making panel; the recipe's cell, then its make button.
    FactoryObject* factory = nullptr;
    for (FactoryObject* candidate : engine::FindObjectsOfType<FactoryObject>())
        if (candidate->category == ItemMaking::Category::Bouquet && candidate->IsValid())
            factory = candidate;
    if (factory == nullptr) {
        _blocker = "no workshop makes bouquets";
        return false;
    }
    WorldManager* world = WorldManager::Instance();
    // The tap needs the area the workshop stands in, so that the camera can be taken there. A
    // position outside the known areas falls back to the farm.
    Area* area = world != nullptr ? world->GetArea(factory->Position().x, factory->Position().y) : nullptr;
    TapWorld(TouchPoint(*factory), area != nullptr ? area->AreaCode() : AreaCode::Farm);
    engine::Runtime::RunFrames(2, kTouchFrame);
    _timeline.frames += 2;
    if (!IsOpen("FactoryPopup")) {
        _blocker = "the tap on the workshop opened no making panel";
        return false;
    }
    const std::string popup = "PlayCanvas/FactoryPopup/Frame/Body/";
    const auto product = Data().GetManagedTableUnit(recipe.item.code, recipe.item.id);
    engine::GameObject* cell = nullptr;
    // The list may need some frames to fill. Without a product row there is no name to look for,
    // and the loop is left at once with no cell.
    for (int frame = 0; cell == nullptr && product != nullptr && frame < kReachFrames; ++frame) {
        cell = UIClicker::FindByText(popup + "List", product->localName.GetLocalizedString());
        if (cell == nullptr) {
            engine::Runtime::Step(kTouchFrame);
            ++_timeline.frames;
        }
    }
    // The amount held is noted before the clicks, so the return value says whether the bouquet
    // really arrived: 2 before and 3 after is a success, 2 and 2 is not.
    const std::int64_t before = Data().GetCollectedAmount(recipe.item.code, recipe.item.id);
    if (cell == nullptr) {
        UIClicker::Reach reach = UIClicker::Check(popup + "List");
        reach.refusal = UIClicker::Refusal::Missing;
        reach.reason = "the making panel lists no cell of " + Name(recipe.item.code, recipe.item.id);
        Unreachable("FactoryPopup", reach);
    } else if (Press(cell, "FactoryPopup")) {
        Press({popup + "Info/Make"}, "FactoryPopup");
    }
    DismissPanels();
    return Data().GetCollectedAmount(recipe.item.code, recipe.item.id) > before;
}

// Gathers the buttons that can open the board and uses the first one that is shown. Which of them
// that is depends on whether a delivery is under way.
bool AutoPlayer::OpenDeliveryBoard() {
    // The delivery staff's balloon, or the timer over a delivery on its way, opens the board.
    std::vector<engine::GameObject*> buttons;
    for (DeliveryStaff* staff : engine::FindObjectsOfType<DeliveryStaff>())
        if (staff->balloon != nullptr && staff->balloon->btn != nullptr)
            buttons.push_back(&staff->balloon->btn->gameObject());
    for (DeliveryTimerObject* timer : engine::FindObjectsOfType<DeliveryTimerObject>())
        if (engine::Button* button = timer->timerBtn.Get())
            buttons.push_back(&button->gameObject());
    for (engine::GameObject* button : buttons)
        if (button->activeInHierarchy()) {
            WorldManager* world = WorldManager::Instance();
            const engine::Vector3 at = button->transform().Position();
            // The button hangs in the world, so the camera first goes to the area around it; in
            // another area it would be off the screen.
            if (Area* area = world != nullptr ? world->GetArea(at.x, at.y) : nullptr;
                area != nullptr && world->CurrentArea() != area->AreaCode() && !MoveByAreaButtons(area->AreaCode()))
                return false;
            if (Press(button, "delivery staff's balloon")) {
                engine::Runtime::RunFrames(2, kTouchFrame);
                _timeline.frames += 2;
                return IsOpen("DeliveryPopup");
            }
        }
    _blocker = "nothing in the world opens the delivery board now";
    return false;
}

// Opens the board if it is not open yet and presses the button of the order's cell. True means
// that the press landed; DeliverBouquet reads the order's state to learn what came of it.
bool AutoPlayer::PressDeliveryCell(int orderID) {
    if (!IsOpen("DeliveryPopup") && !OpenDeliveryBoard())
        return false;
    // The board may still be laying out its cells, so hidden cells and cells without a row are
    // passed over and the search is repeated frame by frame.
    for (int frame = 0; frame < kReachFrames; ++frame) {
        for (UIDeliveryScrollerCell* cell : engine::FindObjectsOfType<UIDeliveryScrollerCell>())
            if (cell->TableUnit() && cell->TableUnit()->id == orderID && cell->_Btn.Get() != nullptr &&
                cell->gameObject().activeInHierarchy()) {
                const bool pressed = Press(&cell->_Btn.Get()->gameObject(), "DeliveryPopup");
                DismissPanels();
                return pressed;
            }
        engine::Runtime::Step(kTouchFrame);
        ++_timeline.frames;
    }
    UIClicker::Reach reach = UIClicker::Check("PlayCanvas/DeliveryPopup/Frame/Body/List");
    reach.refusal = UIClicker::Refusal::Missing;
    reach.reason = "the board lists no cell of order " + std::to_string(orderID);
    Unreachable("DeliveryPopup", reach);
    return false;
}

void AutoPlayer::StartHarvest(const std::string& popup) {
    // The harvest popup: the cell of a learned crop this harvester grows whose cost at the player's grade is held,
    // then its start button; with none, the popup's close.
    HarvestObject* harvester = _harvester.Get();
    // The harvester is used up by this call. A harvest popup met without one has no crop to choose
    // from and is simply closed at the end of the method.
    _harvester = {};
    const auto row =
        harvester != nullptr ? std::dynamic_pointer_cast<HarvesterTableUnit>(harvester->TableUnit()) : nullptr;
    if (row)
        for (int productID : row->areaProductIDs) {
            const auto product = Tables().AreaProduct().GetUnit(productID);
            // A product the player has not learned is passed over, even if this harvester could
            // grow it.
            if (!product || Storages().AreaProduct().GetItem(productID) == nullptr)
                continue;
            const int grade = Storages().AreaProduct().GetItemGrade(productID);
            const AreaProduct::Grade* gradeData = product->GetGradeData(grade);
            const AreaProduct::Parameter* cost =
                gradeData != nullptr ? gradeData->GetParameter(AreaProduct::Parameter::Code::Cost) : nullptr;
            // A crop without a cost parameter, or with an amount of 0 or less, costs nothing to
            // plant.
            if (cost != nullptr && cost->item.amount > 0 &&
                Data().GetCollectedAmount(cost->item.code, cost->item.id) < cost->item.amount) {
                // The missing amount is noted for the case that no crop can be paid for, and the
                // search goes on with the next one.
                _blocker = "planting " + Name(Code::AreaProduct, productID) + " costs " +
                           std::to_string(cost->item.amount) + " " + Name(cost->item.code, cost->item.id);
                _waitingForPrice = true;
                continue;
            }
            engine::GameObject* cell = nullptr;
            for (int frame = 0; cell == nullptr && frame < kReachFrames; ++frame) {
                cell = UIClicker::FindByText(popup + "/Frame/Body/List", product->localName.GetLocalizedString());
                if (cell == nullptr) {
                    engine::Runtime::Step(kTouchFrame);
                    ++_timeline.frames;
                }
            }
            // Returns in any case, so one crop is tried for a popup. If its cell did not appear,
            // the popup is still open; DismissPanels then meets it again without a harvester and
            // closes it.
            if (cell == nullptr || !Press(cell, "HarvestPopup") ||
                !Press({popup + "/Frame/Body/Info/Harvest"}, "HarvestPopup"))
                return;
            return;
        }
    Press({popup + "/Frame/Close"}, "HarvestPopup");
}

// The balloon's button is a widget, so it goes through Press. TapWorld would not do, as it turns
// down points that lie over the interface.
void AutoPlayer::TapBalloon(HarvestObject& harvester) {
    // The balloon floats over the plot in the world: a finger touches its button where the camera shows it.
    if (harvester.balloon == nullptr || harvester.balloon->btn == nullptr)
        return;
    WorldManager* world = WorldManager::Instance();
    if (world != nullptr && world->CurrentArea() != AreaCode::Farm && !MoveByAreaButtons(AreaCode::Farm))
        return;
    Press(&harvester.balloon->btn->gameObject(), "harvester's balloon");
}

// One thing is collected at each action: the first tap that lands ends the search. A target off
// the screen or under a widget does not land, so the next one gets its turn. Buyers come first,
// then payments, garbage and bait, then idle rewards.
void AutoPlayer::TouchCollectables() {
    // A buyer showing its order is tapped on, as a player does: served at once, or sent away when the shop does not
    // sell its flower, which frees its seat at the stand.
    for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>())
        if (buyer->IsTouchableState() && TapWorld(buyer->Position(), AreaCode::FlowerShop))
            return;
    // GetDroppedItems returns a copy, so the loop is not disturbed when the frames run by TapWorld
    // change the stored drops.
    for (DropItem::Kind kind : {DropItem::Kind::Payment, DropItem::Kind::Garbage, DropItem::Kind::FishingBait})
        for (const auto& drop : Storages().World().GetDroppedItems(kind)) {
            WorldManager* world = WorldManager::Instance();
            // A drop lying in no known area is looked for from the flower shop.
            Area* area = world != nullptr ? world->GetArea(drop.position.x, drop.position.y) : nullptr;
            if (TapWorld(drop.position, area != nullptr ? area->AreaCode() : AreaCode::FlowerShop))
                return;
        }
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        if (!counter->SpriteCategory().empty() && TapWorld(counter->Position(), counter->AreaCode()))
            return;
}

// Taps a point in the world and returns whether the finger was put down. Unlike Press it does not
// record a failure when the point cannot be touched, so callers may try something else. A change
// of area stays in force even if the tap is then turned down.
bool AutoPlayer::TapWorld(engine::Vector2 world, AreaCode areaCode) {
    PlayCameraController* camera = PlayCameraController::Instance();
    WorldManager* manager = WorldManager::Instance();
    if (camera == nullptr || manager == nullptr || engine::Camera::Main() == nullptr)
        return false;
    // A finger is quicker than a long frame: the touch runs in frames of a sixtieth of a second, short enough
    // for the touch input to read it as a tap.
    const engine::Runtime::Seconds touchFrame = kTouchFrame;
    if (manager->CurrentArea() != areaCode) {
        // The area-move menu's jump: the camera moves and the world takes the area as the current one, so the
        // tap that follows lands there (a jump of the camera alone leaves the world in the old area).
        manager->JumpToTargetArea(areaCode);
        engine::Runtime::RunFrames(1, touchFrame);
        ++_timeline.frames;
        if (manager->CurrentArea() != areaCode)
            return false;
    }
    // The position is translated only after the area has changed, because the camera's place
    // decides where the point lies on the screen.
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(engine::Screen::width()) ||
        screen.y > static_cast<float>(engine::Screen::height()))
        return false;
    // A finger on a widget presses the widget, not the world under it.
    const engine::Vector2 point{screen.x, screen.y};
    if (engine::UIRaycaster::IsOverUI(point))
        return false;
    // The finger lands where it touches and lifts a frame later.
    Touch(Finger::Move, point);
    Touch(Finger::Down, point);
    engine::Runtime::RunFrames(1, touchFrame);
    Touch(Finger::Up, point);
    engine::Runtime::RunFrames(1, touchFrame);
    _timeline.frames += 2;
    return true;
}

// Without an onEvent function this does nothing. With one, the line gets its time in front, as in
// 12.5 min: the first sale.
void AutoPlayer::Record(std::string line) {
    if (_options.onEvent) {
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.1f min: ", GameMinutes());
        _options.onEvent(minutes + line);
    }
}

// Describes the world for the failure messages, so that a stopped run can be understood from its
// text alone.
std::string AutoPlayer::DescribeWorld() const {
    std::string text = "coins " + std::to_string(Storages().Currency().GetAmount(Managed::CurrencyCode::Coin)) +
                       ", experience " + std::to_string(Storages().User().Exp()) + ", " +
                       std::to_string(Storages().World().GetDroppedItemCount(DropItem::Kind::Payment)) +
                       " payments on the field";
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        text += counter->SpriteCategory().empty() ? ", an idle reward gathering" : ", an idle reward to take";
    // Buyers in the same condition are counted together: three of row 4 in state 2 at step 1
    // become 3 buyer(s) 4 in state 2 step 1. A missing row shows as 0, a missing buying behaviour
    // as step -1.
    std::map<std::string, int> buyers;
    for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>()) {
        const auto* buy = buyer->behaviors != nullptr ? buyer->behaviors->GetBehavior<BuyFlowers>() : nullptr;
        const FlowerBuyerTableUnit* row = buyer->TableUnit();
        ++buyers[std::to_string(row != nullptr ? row->id : 0) + " in state " +
                 std::to_string(static_cast<int>(buyer->CurrentState())) + " step " +
                 std::to_string(buy != nullptr ? static_cast<int>(buy->CurrentStep()) : -1)];
    }
    for (const auto& [what, count] : buyers)
        text += "; " + std::to_string(count) + " buyer(s) " + what;
    for (StaffObject* staff : engine::FindObjectsOfType<StaffObject>()) {
        text += "; staff " + std::to_string(staff->StaffID()) + (staff->IsBreakTime() ? " on a break" : " at work");
        // Only a florist has a workbench to report on; for other staff the line ends with whether
        // they are at work.
        if (auto* florist = dynamic_cast<FlowerWorkbenchStaff*>(staff))
            text += florist->Workbench() == nullptr ? " without a workbench"
                                                    : (florist->HasOrder() ? " trimming" : " waiting for orders");
    }
    return text;
}

// Counts game time, which stands still while the time scale is 0, unlike the wall clock that Run
// builds on unscaled time. A start at second 30 and a present of 120 give 1.5 minutes.
double AutoPlayer::GameMinutes() const {
    return (engine::Time::TimeSeconds() - _startSeconds) / 60.0;
}

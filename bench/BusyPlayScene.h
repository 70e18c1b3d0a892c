#pragma once

#include "game/scenes/PlaySceneBuilder.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// The play scene as the game runs it headless, for the world's benchmarks: the shipped content, the play scene's
// builder and main, the loaded-object manager and a preferences file of its own in a temporary folder named by the
// process id. The saved player it writes has every area open, a facility in every slot, the first twelve staff rows
// hired, experience enough for every garbage reward and a hundred drops on the field; while it plays, forty flower
// buyers walk, queue and pay. The device clock is the system clock moved by an offset, so a test of time away can
// jump it.
class BusyPlayScene {
public:
    static constexpr int StaffCount = 12;
    static constexpr int VisitorCount = 40;
    static constexpr int DropCount = 100;

    BusyPlayScene();
    // Resets the engine, closes the preferences file and removes the folder.
    ~BusyPlayScene();
    BusyPlayScene(const BusyPlayScene&) = delete;
    BusyPlayScene& operator=(const BusyPlayScene&) = delete;

    // Starts a new player, makes it busy, saves it through the pause the game saves on, and resets the engine to a
    // fresh process state. False (with the reason in Problem) when any step fails.
    bool WriteSavedPlayer();
    // From a fresh process state to Playing, as main starts the game: localisation, the preferences file, the play
    // scene's registration and load, then frames until its main is Playing (within a bound).
    bool StartToPlaying();
    // How the play scene is registered on the next StartToPlaying: with the real interface for the drawn frame.
    void SetSceneOptions(PlaySceneBuilder::Options options) { _sceneOptions = std::move(options); }
    // Spawns flower buyers and lays garbage until both counts are back at their figures; run once per frame.
    void KeepBusy();
    // KeepBusy every frame until every visitor has spawned (within a bound).
    bool FillWithVisitors();
    // Back to a fresh process state, the preferences file closed.
    void Reset();

    // The application goes to the background (saving as it does) and the device clock jumps on.
    void GoAway(std::chrono::seconds away);
    // Back in the foreground: what the time away earned is caught up now and in the frames that follow.
    void Return();

    int SpawnedVisitors() const;
    int DropsOnField() const;
    int StaffAtWork() const;
    const std::string& Problem() const { return _problem; }

private:
    bool Fail(std::string problem);
    void UseOffsetClock();

    PlaySceneBuilder::Options _sceneOptions;
    std::string _previousDataDir;
    std::string _folder;
    std::string _problem;
    std::chrono::seconds _clockOffset{0};
    // Every flower buyer row, read once the scene plays.
    std::vector<int> _buyerIDs;
    int _spawning = 0;
};

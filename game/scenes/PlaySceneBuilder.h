#pragma once

#include <functional>

// Builds the scene "PlayScene": on the first load the objects kept for the whole run (the application data manager
// with its settings, tables and storages on the shipped content, the REST connector, the game clock, the sound
// controller and the common waiting and loading panels), and on every load the scene's own: its fader, object pool,
// music box, touch input, main camera with its fit and the play camera, the play-interface stand-in, every manager of
// the play scene, the scene main and its notice for a start that failed.
class PlaySceneBuilder {
public:
    // The canvas of the start-failure notice, over the fader (1000) that covers the scene while it starts.
    static constexpr int StartFailureSortingOrder = 1100;

    struct Options {
        // The interface stand-in closes each panel at the end of its frame (a run); tests close them themselves.
        bool closePanelsAtEndOfFrame = true;
        // Builds the play interface, the one component implementing IPlayUIManager; none: the stand-in.
        std::function<void()> buildInterface;
    };

    // Registers the scene (again: the new options replace the old). Returns its build index.
    static int Register(Options options);
    static int Register() { return Register(Options{}); }
};

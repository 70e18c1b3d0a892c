#pragma once

// Builds the scene "DownloadScene": the objects kept for the whole run when they are not there yet, then the
// scene's own: music box, touch input (for the back key), asset downloader, interface (the download panel with its
// state line and gauge, and the confirmation), download manager and scene main.
class DownloadSceneBuilder {
public:
    static constexpr int CanvasSortingOrder = 100;

    // Registers the scene at `buildIndex` when it is 0 or more, else at the next free index; returns its index.
    static int Register(int buildIndex = -1);
};

#pragma once

// The sample application's play settings asset.
struct SamplePlaySettings {
    // Seconds between automatic saves.
    float _autoSaveInterval = 30.0f;

    float AutoSaveInterval() const { return _autoSaveInterval; }
};

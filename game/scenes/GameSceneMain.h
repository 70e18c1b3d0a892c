#pragma once

#include "vantor/Framework/BaseSceneMain.h"

// Base of the game's scene mains: the frame rate and the log switch come from the system settings of the
// application data manager (60 frames and logging on while there is none).
class GameSceneMain : public Vantor::Framework::BaseSceneMain {
public:
    int GetFrameRate() const override;
    bool GetLogEnabled() const override;
};

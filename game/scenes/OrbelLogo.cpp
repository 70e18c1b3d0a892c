/*
 * Switches on the logo object set by the scene, or logs a warning when there is none.
 */
#include "game/scenes/OrbelLogo.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"

void OrbelLogo::Show() {
    if (logo == nullptr) {
        engine::Log::Warning(engine::Format("{0}::{1}: no logo object is set", ClassName, "Show"));
        return;
    }
    logo->SetActive(true);
}

#pragma once

#include "vantor/UI/CommonUIManager.h"

// Shows or hides the common waiting indicator while a server request of a panel is under way; nothing before the
// common interface exists.
inline void SetWaiting(bool on) {
    if (CommonUIManager* common = CommonUIManager::Instance())
        on ? common->OpenWaiting() : common->CloseWaiting();
}

#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"

#include <string>

// Announces something newly had with its picture and a sentence. No result.
class UIAcquisitionNotification : public Vantor::UI::UIPanel {
public:
    // Authored.
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> txtComment;

    // An empty comment leaves the sentence empty.
    void Open(const std::string& sprite, const std::string& comment, CloseCallback cbClose);
    using UIPanel::Open;
};

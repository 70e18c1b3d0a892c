#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// One page of a staff member's story: its picture, name and text, read in the selected language at each opening.
// No result.
class UIStaffStoryPopup : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIStaffStoryPopup";

    // Authored.
    engine::Handle<engine::Image> storyImage;
    engine::Handle<engine::Text> storyName;
    engine::Handle<engine::Text> storyContent;

    // An unknown story is logged and the page opens as it was.
    void Open(int id, CloseCallback cbClose);
    using UIPanel::Open;
};

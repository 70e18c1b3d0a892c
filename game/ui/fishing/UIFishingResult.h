#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>

// The end of a fishing game: the fish caught, added to the area products and saved at once, or the word that it got
// away.
class UIFishingResult : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIFishingResult";

    // Authored.
    engine::Handle<engine::Text> _titleText;
    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Text> _text;
    Vantor::Localization::LocalizationData _successTitle;
    Vantor::Localization::LocalizationData _failTitle;
    Vantor::Localization::LocalizationData _successBody;
    Vantor::Localization::LocalizationData _failBody;

    using UIPanel::Open;
    void Open(int fishId, CloseCallback cbClose);

    int FishId() const { return _fishId; }

private:
    int _fishId = 0;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <string>
#include <string_view>
#include <vector>

// The language choice over the options: one button per language, the one of the language shown now lit. A new
// choice switches every shown text at once, is stored, and with a server session is told to the server.
class UILanguageSelector : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UILanguageSelector";

    struct LanguageButton {
        std::string languageCode;
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Image> image;
    };

    // Authored.
    engine::Handle<engine::Button> btnClose;
    std::vector<LanguageButton> buttons;

    void Awake() override;
    void Open();
    void Close();
    void OnClickLanguage(const std::string& languageCode);
    // Lights the button of the language shown now.
    void Refresh();
    bool IsOpen() const;
};

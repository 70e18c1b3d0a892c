#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/sprite/Color.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"

#include <string>

// The one look of the play interface, authored in content/settings/UIStyle.json and read strictly: colours, text
// sizes, margins in reference units and the sprites of frames and buttons. Panels take their look from here and add
// none of their own.
struct UIStyle {
    struct Colors {
        engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
        engine::Color panel{0.98f, 0.96f, 0.92f, 1.0f};
        engine::Color ink{0.22f, 0.18f, 0.16f, 1.0f};
        engine::Color okButton{0.36f, 0.66f, 0.42f, 1.0f};
        engine::Color cancelButton{0.62f, 0.60f, 0.58f, 1.0f};
        // A second action (later, move) and a danger (release, withdraw).
        engine::Color secondButton{0.29f, 0.56f, 0.78f, 1.0f};
        engine::Color dangerButton{0.89f, 0.36f, 0.36f, 1.0f};
        // Secondary text (a caption, a note under a price).
        engine::Color mutedInk{0.54f, 0.49f, 0.44f, 1.0f};
        // Cards, cells and counters on the panel body.
        engine::Color card{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color tab{0.89f, 0.79f, 0.63f, 1.0f};
        engine::Color tabOn{0.95f, 0.62f, 0.30f, 1.0f};
        engine::Color badge{0.94f, 0.28f, 0.28f, 1.0f};
        // The title ribbon of a window, under white text.
        engine::Color ribbon{0.95f, 0.62f, 0.30f, 1.0f};
        // An amount owned against one required: enough, and short.
        engine::Color enough{0.20f, 0.62f, 0.26f, 1.0f};
        engine::Color insufficient{0.88f, 0.24f, 0.24f, 1.0f};

        ENGINE_RECORD(Colors, backdrop, panel, ink, okButton, cancelButton, secondButton, dangerButton, mutedInk, card,
                      tab, tabOn, badge, ribbon, enough, insufficient)
    };
    struct TextSizes {
        int title = 56;
        int body = 46;
        int button = 50;
        // Numbers on counters and prices, drawn bold.
        int number = 48;
        int small = 36;

        ENGINE_RECORD(TextSizes, title, body, button, number, small)
    };
    struct Margins {
        float panel = 60.0f;
        float titleHeight = 120.0f;
        float buttonWidth = 340.0f;
        float buttonHeight = 120.0f;
        float buttonGap = 40.0f;

        ENGINE_RECORD(Margins, panel, titleHeight, buttonWidth, buttonHeight, buttonGap)
    };

    // Sprite keys of the placeholder frames and buttons the kit draws with. The pale ones are tinted by the colour
    // of their use (an image's colour multiplies its sprite); `plus` is drawn in its own colours.
    struct Sprites {
        std::string window = "ui/kit/window";
        std::string ribbon = "ui/kit/ribbon";
        std::string button = "ui/kit/button";
        std::string card = "ui/kit/card";
        std::string tab = "ui/kit/tab";
        std::string pill = "ui/kit/pill";
        std::string chip = "ui/kit/chip";
        std::string badge = "ui/kit/badge";
        std::string plus = "ui/kit/plus";

        ENGINE_RECORD(Sprites, window, ribbon, button, card, tab, pill, chip, badge, plus)
    };

    Colors colors;
    TextSizes textSizes;
    Margins margins;
    Sprites sprites;

    // The shipped style, read once per process; a problem in the file is logged naming the key, and what could not
    // be read keeps its default.
    static const UIStyle& Shipped();
    // Whether the shipped file was read without a problem.
    static bool ShippedIsValid();

    // A message box in this style.
    Vantor::UI::UIConfirmPanelBuilder::Options ConfirmOptions() const;

    ENGINE_RECORD(UIStyle, colors, textSizes, margins, sprites)
};

#pragma once

#include "engine/json/JsonRecord.h"
#include "engine/sprite/Color.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"

// The one look of the play interface, authored in content/settings/UIStyle.json and read strictly: colours, text
// sizes and margins in reference units. Panels take their look from here and add none of their own.
struct UIStyle {
    struct Colors {
        engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
        engine::Color panel{0.98f, 0.96f, 0.92f, 1.0f};
        engine::Color ink{0.22f, 0.18f, 0.16f, 1.0f};
        engine::Color okButton{0.36f, 0.66f, 0.42f, 1.0f};
        engine::Color cancelButton{0.62f, 0.60f, 0.58f, 1.0f};
        // The mark of something that waits for the player.
        engine::Color badge{0.94f, 0.28f, 0.28f, 1.0f};

        ENGINE_RECORD(Colors, backdrop, panel, ink, okButton, cancelButton, badge)
    };
    struct TextSizes {
        int title = 56;
        int body = 46;
        int button = 50;

        ENGINE_RECORD(TextSizes, title, body, button)
    };
    struct Margins {
        float panel = 60.0f;
        float titleHeight = 120.0f;
        float buttonWidth = 340.0f;
        float buttonHeight = 120.0f;
        float buttonGap = 40.0f;

        ENGINE_RECORD(Margins, panel, titleHeight, buttonWidth, buttonHeight, buttonGap)
    };

    Colors colors;
    TextSizes textSizes;
    Margins margins;

    // The shipped style, read once per process; a problem in the file is logged naming the key, and what could not
    // be read keeps its default.
    static const UIStyle& Shipped();
    // Whether the shipped file was read without a problem.
    static bool ShippedIsValid();

    // A message box in this style.
    Vantor::UI::UIConfirmPanelBuilder::Options ConfirmOptions() const;

    ENGINE_RECORD(UIStyle, colors, textSizes, margins)
};

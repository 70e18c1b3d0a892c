#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnBatch.h"
#include "engine/core/Vector2.h"
#include "engine/sprite/Color.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <memory>
#include <string>

namespace Vantor::UI {

// Builds a yes/no box or a message box: a dimmed backdrop that takes every touch, a box with an optional title,
// the notification and an OK button, with a cancel button beside it unless left out. Sizes are reference units.
class UIConfirmPanelBuilder {
public:
    struct Options {
        std::string name = "UIConfirmPanel";
        engine::Vector2 boxSize{880.0f, 760.0f};
        bool withTitle = true;
        bool withCancel = true;
        // Opens and closes through the "Panel" animation controller when it is known, else at once.
        bool animated = true;
        Localization::LocalizationData defaultTitle{Localization::LocalizationTable::UI, "Popup/Title"};
        Localization::LocalizationData defaultConfirm{Localization::LocalizationTable::UI, "Popup/OK"};
        Localization::LocalizationData defaultCancel{Localization::LocalizationTable::UI, "Popup/Cancel"};
        std::shared_ptr<engine::AudioClip> sfxOpen;

        // The look: colours, margins and font sizes.
        engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.6f};
        engine::Color box{0.98f, 0.96f, 0.92f, 1.0f};
        engine::Color ink{0.22f, 0.18f, 0.16f, 1.0f};
        engine::Color okButton{0.36f, 0.66f, 0.42f, 1.0f};
        engine::Color cancelButton{0.62f, 0.60f, 0.58f, 1.0f};
        float margin = 60.0f;
        float titleHeight = 120.0f;
        engine::Vector2 buttonSize{340.0f, 120.0f};
        float buttonGap = 40.0f;
        int titleFont = 56;
        int notificationFont = 46;
        int buttonFont = 50;
    };

    // The box under `parent` (a screen canvas or a widget of one), hidden and ready to open. `Panel` is the
    // confirmation panel or a subclass of it.
    template <class Panel = UIConfirmPanel> static Panel* Build(engine::GameObject* parent, const Options& options) {
        Panel* panel = nullptr;
        engine::GameObject* root = nullptr;
        {
            engine::SpawnBatch batch;
            root = CreateRoot(parent, options);
            panel = root->AddComponent<Panel>();
            Assemble(*panel, *root, options);
        }
        root->SetActive(false);
        return panel;
    }
    template <class Panel = UIConfirmPanel> static Panel* Build(engine::GameObject* parent) {
        return Build<Panel>(parent, Options{});
    }

    // The root widget covering its parent, with the backdrop and (when asked and known) the animator.
    static engine::GameObject* CreateRoot(engine::GameObject* parent, const Options& options);
    // The box, its labels and buttons under `root`, wired into `panel`.
    static void Assemble(UIConfirmPanel& panel, engine::GameObject& root, const Options& options);
};

} // namespace Vantor::UI

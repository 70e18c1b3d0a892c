#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <functional>
#include <string>

// The title of a facility list entry: the slot's name and the button that expands or collapses the entry. A group
// has no button.
class UIFacilityLayoutScrollerCellTitle : public engine::Component {
public:
    // Authored.
    engine::Handle<engine::Button> btnExpand;
    engine::Handle<engine::Text> txtTitle;
    engine::Handle<engine::Text> txtExpand;
    // The button's text while collapsed and while expanded.
    Vantor::Localization::LocalizationData localExpand;
    Vantor::Localization::LocalizationData localCollapse;

    void Awake() override;
    void OnDestroy() override;

    // The title keeps the slot's name in the selected language, as the button keeps its text.
    void SetTitle(const Vantor::Localization::LocalizationData& title, bool expand,
                  std::function<void()> cbClickExpand);
    // A title without a button.
    void SetTitle(const Vantor::Localization::LocalizationData& title);
    void SetExpand(bool expand);
    float GetHeight() const;

private:
    void Listen();

    std::function<void()> _cbClickExpand;
    bool _listening = false;
    engine::EventToken _clickToken = 0;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"

#include <string>
#include <string_view>

// Keeps a fixed label (a window's title, a button's or a tab's text) in the selected language: when the language
// changes, shown or hidden, the label is looked up again. A text its panel has since written itself (a row's name in
// place of the title) is the panel's to keep, so it is left alone.
class UILocalizedText : public engine::Component {
public:
    // Writes `data` into `text` now and keeps it in the selected language; nothing for an unset reference.
    // A text that already keeps a label takes the new one in its place.
    static UILocalizedText* Attach(engine::Text& text, const Vantor::Localization::LocalizationData& data);
    // A key of the table "UI".
    static UILocalizedText* Attach(engine::Text& text, std::string_view uiKey);

    const Vantor::Localization::LocalizationData& Data() const { return _data; }

    void OnDestroy() override;

private:
    void Write();

    Vantor::Localization::LocalizationData _data;
    engine::Handle<engine::Text> _text;
    // What this component wrote last; a different text was written by the panel.
    std::string _written;
    engine::EventToken _localeToken = 0;
};

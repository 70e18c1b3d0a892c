#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/UI/UIPanel.h"

#include <string>
#include <vector>

class UIClickArea;
class UIManagedItem;
class UIManagedItemButton;
class UIPriceButton;
class UIReactedItem;

// The parts every play panel is built from, in reference units of the 1080 x 2160 canvas and in the shipped style
// (UIStyle): a window with its title and close button, a row of tabs, a row of equal cells for a grid list, item
// widgets, a price row and counters. Each part wakes its components after their references are set.
class UIPanelKit {
public:
    struct Window {
        // Covers the canvas and dims what is behind; the panel component goes here.
        engine::GameObject* root = nullptr;
        // The window's frame; `body` below the title bar holds the panel's content.
        engine::GameObject* frame = nullptr;
        engine::GameObject* body = nullptr;
        engine::Text* title = nullptr;
        engine::Button* close = nullptr;
    };

    // Tabs side by side, one on at a time; each has a mark (hidden) for something new behind it.
    struct TabRow {
        engine::GameObject* root = nullptr;
        engine::ToggleGroup* group = nullptr;
        std::vector<engine::Toggle*> tabs;
        std::vector<engine::Text*> labels;
        std::vector<engine::GameObject*> badges;
    };

    // A price button with the action it pays for written beside the price ("Buy  [coin] 1,200"), and a note line
    // under it for the panel's own words (what is missing); the note starts empty.
    struct PriceRow {
        engine::GameObject* root = nullptr;
        UIPriceButton* price = nullptr;
        engine::Text* action = nullptr;
        engine::Text* note = nullptr;
    };

    // A pill of the top bar: an icon, the amount counting to its new value, and optionally a plus button.
    struct Counter {
        engine::GameObject* root = nullptr;
        UIReactedItem* item = nullptr;
        // None without a plus.
        engine::Button* plus = nullptr;
    };

    // How an item widget places its parts: the icon above the amount (reward cells), or the icon left of the amount
    // (prices and counters). A name, when asked for, goes under the icon or right of it, above the amount.
    enum class ItemLayout { Stacked, Inline };

    // The colour of a button by what it does: the main action (buy, claim, start), a second one (later, move), a
    // danger (release), or a window's close.
    enum class ButtonKind { Main, Second, Danger, Close };

    static constexpr float TitleBarHeight = 140.0f;
    static constexpr engine::Vector2 CloseButtonSize{170.0f, 120.0f};

    // The window of `size` centred on the canvas, animated; the title shows the localised text. Assemble it inside
    // an engine::SpawnBatch with the panel, then call AttachClose.
    static Window CreateWindow(engine::GameObject* canvas, const std::string& name, engine::Vector2 size,
                               const Vantor::Localization::LocalizationData& title);
    // The window's close button closes the panel.
    static void AttachClose(const Window& window, Vantor::UI::UIPanel& panel);

    // `count` cells of `cellSize` side by side, `spacing` apart and centred in `parent`, named "Cell 0", "Cell 1", ...
    static std::vector<engine::GameObject*> CreateGridRow(engine::GameObject* parent, int count,
                                                          engine::Vector2 cellSize, float spacing);

    // A button of `size` centred at `position` in `parent`, its label the localised text in white; `labelOut`
    // receives the label.
    static engine::Button* CreateButton(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                        engine::Vector2 position, const Vantor::Localization::LocalizationData& label,
                                        ButtonKind kind = ButtonKind::Main, engine::Text** labelOut = nullptr);

    // One tab of `tabSize` per label, `spacing` apart and centred on `position` in `parent`, named "Tab 0", "Tab 1",
    // ...; the first is on. Each label is looked up once, in the current language.
    static TabRow CreateTabRow(engine::GameObject* parent,
                               const std::vector<Vantor::Localization::LocalizationData>& labels,
                               engine::Vector2 tabSize, float spacing, engine::Vector2 position = {});
    // The red mark of something new, at the top right corner of `parent`, hidden.
    static engine::GameObject* CreateBadge(engine::GameObject* parent);

    // An item widget of `size` centred at `position` in `parent`: an icon, the amount and, with `withName`, the name.
    static UIManagedItem* CreateItem(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                     engine::Vector2 position = {}, ItemLayout layout = ItemLayout::Stacked,
                                     bool withName = false);
    // The same on a card that is a button; a tap reports the item.
    static UIManagedItemButton* CreateItemButton(engine::GameObject* parent, const std::string& name,
                                                 engine::Vector2 size, engine::Vector2 position = {},
                                                 ItemLayout layout = ItemLayout::Stacked, bool withName = false);
    // A price row of `size` centred at `position` in `parent`, on the main action's colour; with `holdToRepeat` the
    // button clicks again while it is held.
    static PriceRow CreatePriceRow(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                   engine::Vector2 position, const Vantor::Localization::LocalizationData& action,
                                   bool holdToRepeat = false);
    // A bare tap target covering `parent`, invisible but taking the pointer over everything under it.
    static UIClickArea* CreateClickArea(engine::GameObject* parent, const std::string& name);

    // Keeps the row's note on what the price lacks ("1,200 more needed", localised), empty while it can be paid.
    static void ShowShortfall(const PriceRow& row);
    // A counter of `size` centred at `position` in `parent`.
    static Counter CreateCounter(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 position = {}, bool withPlus = false);
};

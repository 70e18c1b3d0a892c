#pragma once

#include "engine/core/GameObject.h"

#include <string_view>
#include <vector>

class UIStoreConfirmPopup;
class UIStorePanel;
class UIStorePackageScrollerCell;

// Builds the store panel (counters, tabs, link strip, package and section lists) and the store's purchase
// confirmation on the play canvas, both hidden, and registers the package card's template builder.
class UIStorePanelBuilder {
public:
    UIStorePanelBuilder() = delete;

    static UIStorePanel* Build(engine::GameObject* canvas);
    static UIStoreConfirmPopup* BuildConfirm(engine::GameObject* canvas);
    // A package card under `parent`; the catalogue's package templates are built by it.
    static UIStorePackageScrollerCell* BuildPackageCard(engine::GameObject& parent);
    // Registers the package card builder with the object templates ("StorePackage").
    static void RegisterTemplates();
    // The store's texts and the plaza shop's.
    static std::vector<std::string_view> TextKeys();

    static constexpr const char* PackageTemplateBuilder = "StorePackage";
};

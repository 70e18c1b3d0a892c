#pragma once

#ifdef PETALTOWN_DEV_TOOLS

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "vantor/Localization/LocalizationData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The developer builds' panel of shortcuts in the play scene: each button changes the player's data or the world
// at once (save, spawn a visitor, set the coins, add a sale stand or workbench staff, drop garbage or bait, unlock
// every dress and story, put a fish into the tank or take a life from one, visit the test player, send the test
// mail). It is no stacked panel: the main menu's developer button shows and hides it, and so does its own close
// button. The test players come from the system settings.
class UIDevelopPanel : public engine::Component {
public:
    static constexpr std::string_view ClassName = "UIDevelopPanel";
    // The lives of the fish the tank button puts in (the aquarium's first fish).
    static constexpr int TestFishLife = 3;

    // Authored.
    engine::Handle<engine::InputField> visitorID;
    engine::Handle<engine::InputField> coin;
    engine::Handle<engine::Toggle> devToggle;
    engine::Handle<engine::Button> btnClose;
    // The notice after every dress and story was unlocked.
    Vantor::Localization::LocalizationData localAllDressStory{Vantor::Localization::LocalizationTable::UI,
                                                              "Develop/AllDressStoryUnlocked"};

    // The toggle's last state; nothing else reads it.
    bool isDeveloping = false;

    void Awake() override;
    void OnDestroy() override;

    void OnClickSave();
    void OnClickSpawnVisitor();
    void OnClickCoin();
    void AddSaleStand();
    void AddWorkbenchStaff();
    void DropGarbage();
    void DropFishingBait();
    void AddAllDressStory();
    void AddFinshInTank();
    void DecreaseFishLife();
    // Kept for the plaza shop's shortcuts, which do nothing in this edition.
    void RefreshPlazaShop() {}
    void BuyFromPlazaShop() {}
    void OnClickTest();
    void SendMail();
    void OnClickDev();

    // A whole number typed into a field, spaces around it allowed; none for anything else.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);

private:
    // The flower shop queues a flower buyer as a manual call; it ignores any other visitor.
    static void AddWaitingFlowerBuyer(int id);

    engine::EventToken _closeToken = 0;
    engine::EventToken _toggleToken = 0;
};

#endif

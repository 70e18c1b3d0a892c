#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vantor/Localization/LocalizationData.h"
#include "vantor/Managed/Item.h"
#include "vantor/UI/UIPanel.h"

#include <string_view>
#include <vector>

// The plaza gamble: how many chances to play at once, from one up to the least of maxChance, the tickets held and
// the chances left today. Starting plays them all through the plaza gamble, opens the reveal of the prizes over the
// panel, turns every completed set of item pieces into its end product and saves. With no chance left today the
// panel does not show: a notice says so and the opener hears the close at once.
class UIGamblePanel : public Vantor::UI::UIPanel {
public:
    static constexpr std::string_view ClassName = "UIGamblePanel";

    // Authored.
    engine::Handle<engine::Text> ticketRemain;
    engine::Handle<engine::Text> chanceText;
    engine::Handle<engine::Text> currentChanceText;
    engine::Handle<engine::Text> ticketCurrent;
    engine::Handle<engine::Image> ticketIcon;
    engine::Handle<engine::Button> purchaseTicketBtn;
    engine::Handle<engine::Button> startBtn;
    engine::Handle<engine::Button> chanceSubBtn;
    engine::Handle<engine::Button> chanceAddBtn;
    engine::Handle<engine::Button> maxChanceBtn;
    engine::Handle<engine::Button> minChanceBtn;
    Vantor::Localization::LocalizationData localNoMoreChance;
    int maxChance = 12;

    int AbleChance() const { return _ableChance; }
    int CurrentChance() const { return _currentChance; }

    void Awake() override;
    void Open(CloseCallback cbClose) override;

    void SetUI();
    void UpdateUI();
    // Steps of the chosen count, kept between one (none when nothing can be chosen) and the most that can be.
    void AddChance(int value);
    void SubChance(int value);
    void AddToMaxChance();
    void SubToMinChance();
    void OnClickPurchaseTicketBtn();
    void OnClickStartGambleBtn();

    // The stake of one chance: the plaza gamble's betting item (the lucky draw ticket); none without a table.
    static Managed::Item StakePerChance();
    // The chances the held tickets pay for.
    static int TicketChances();
    // Every item piece among the prizes whose set is now complete becomes its end product: a visitor or an animal
    // through its storage, anything else as a collected item. The pieces of a set are taken only once its end
    // product was granted, and only as many as the set needs.
    static void ConvertCompletedPieces(const std::vector<Managed::Item>& rewards);

private:
    int _ableChance = 0;
    int _currentChance = 0;
};

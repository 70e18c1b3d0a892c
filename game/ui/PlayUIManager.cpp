#include "game/ui/PlayUIManager.h"

#include "game/scenes/DialogueManager.h"
#include "game/tables/TableContainer.h"

#include "engine/core/GameObject.h"
#include "engine/events/ProcessReset.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Localization/LocalizationData.h"

#include <utility>

using Vantor::UI::UIConfirmPanel;
using Vantor::UI::UIPanel;

namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

PlayUIManager* PlayUIManager::Instance() {
    static const int resetId = engine::ProcessReset::Register([] { _instance.Reset(); });
    static_cast<void>(resetId);
    return _instance.Get();
}

void PlayUIManager::Awake() {
    PlayUIManager* current = Instance();
    if (current != nullptr && current != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    SceneUIManager::Awake();
}

void PlayUIManager::OnDestroy() {
    if (_instance.Get() == this)
        _instance.Reset();
}

std::vector<PlayUIManager::Field> PlayUIManager::Fields() const {
    return {
        {"confirm", confirm.Get(), false},
        {"simpleNotification", simpleNotification.Get(), false},
        {"notification", notification.Get(), false},
        {"expPassPopup", expPassPopup.Get(), true},
        {"dailyBonus", dailyBonus.Get(), true},
        {"questPopup", questPopup.Get(), true},
        {"notReadyPopup", notReadyPopup.Get(), true},
    };
}

void PlayUIManager::Enter(UIPanel* panel, std::string_view entry, bool openLine, std::string_view closeLabel,
                          const std::function<void(CloseCallback)>& open, CloseCallback cbClose) {
    if (panel == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: the panel is not set", ClassName, entry));
        return;
    }
    if (panel->isActiveAndEnabled())
        return;
    AddPanel(panel);
    const int stackCount = NumberOpenPanels();
    engine::Handle<PlayUIManager> self(this);
    engine::Handle<UIPanel> opened(panel);
    open([self, opened, label = std::string(closeLabel), cbClose](const std::any& results) {
        if (PlayUIManager* hub = self.Get())
            hub->RemovePanel(opened.Get());
        if (cbClose)
            cbClose(results);
        // Counted after the callback, so the panels it opened are in the count.
        if (PlayUIManager* hub = self.Get())
            engine::Log::Info(
                engine::Format("{0}::{1}: Closed. stackCount={2}", ClassName, label, hub->NumberOpenPanels()));
    });
    if (openLine)
        engine::Log::Info(engine::Format("{0}::{1}: stackCount={2}", ClassName, entry, stackCount));
}

void PlayUIManager::OpenMessageBox(UIConfirmPanel* panel, std::string_view entry, const std::string& text,
                                   const std::string& title, const std::string& confirmText,
                                   const std::string& cancelText, CloseCallback cbClose) {
    // The box refuses an empty text without ever closing: pushed, it would hold the stack and the opener for good.
    if (text.empty()) {
        engine::Log::Error(engine::Format("{0}::{1}: no text to show", ClassName, entry));
        if (cbClose)
            cbClose(std::any(UIConfirmPanel::Results{false}));
        return;
    }
    Enter(
        panel, entry, true, entry,
        [panel, &text, &title, &confirmText, &cancelText](CloseCallback wrapped) {
            panel->Open(text, title, confirmText, cancelText, std::move(wrapped));
        },
        std::move(cbClose));
}

void PlayUIManager::NotReady(std::string_view entry, CloseCallback cbClose) {
    if (_shownStandIn == entry)
        return;
    for (const StandIn& waiting : _waitingStandIns)
        if (waiting.entry == entry)
            return;
    _waitingStandIns.push_back(StandIn{std::string(entry), std::move(cbClose)});
    OpenWaitingStandIn();
}

void PlayUIManager::OpenWaitingStandIn() {
    UIConfirmPanel* notice = notReadyPopup.Get();
    if (_waitingStandIns.empty() || notice == nullptr || notice->isActiveAndEnabled())
        return;
    StandIn next = std::move(_waitingStandIns.front());
    _waitingStandIns.erase(_waitingStandIns.begin());
    _shownStandIn = next.entry;
    engine::Handle<PlayUIManager> self(this);
    OpenNotReadyPopup(" ", "", "", [self, cbClose = std::move(next.cbClose)](const std::any& results) {
        if (PlayUIManager* hub = self.Get())
            hub->_shownStandIn.clear();
        if (cbClose)
            cbClose(results);
    });
}

void PlayUIManager::Preload() {
    for (const Field& field : Fields())
        if (field.preloaded && field.panel != nullptr)
            field.panel->Preload();
}

void PlayUIManager::OpenMain() {
    // No main panel is built yet: nothing shows, the open is only logged.
    engine::Log::Info(engine::Format("{0}::{1}: no main panel", ClassName, "OpenMain"));
}

void PlayUIManager::OpenDialogue(const Dialogue::Phase&, Callback cbEndPhase, Callback, CloseCallback cbClose) {
    if (_dialogueShown)
        return;
    _dialogueShown = true;
    _dialogueClose = std::move(cbClose);
    _cbEndPhase = std::move(cbEndPhase);
}

void PlayUIManager::UpdateDialogue(const Dialogue::Phase&, Callback cbEndPhase, Callback) {
    if (_dialogueShown)
        _cbEndPhase = std::move(cbEndPhase);
}

void PlayUIManager::LateUpdate() {
    OpenWaitingStandIn();
    // No overlay is built yet: nothing shows a phase, so none waits on the player.
    Callback cbEndPhase = std::move(_cbEndPhase);
    _cbEndPhase = nullptr;
    if (cbEndPhase)
        cbEndPhase();
}

void PlayUIManager::CloseDialogue() {
    if (!_dialogueShown)
        return;
    _dialogueShown = false;
    _cbEndPhase = nullptr;
    CloseCallback cbClose = std::move(_dialogueClose);
    _dialogueClose = nullptr;
    if (cbClose)
        cbClose(std::any());
}

void PlayUIManager::OpenNotification(const std::string& text, const std::string& title, const std::string& ok,
                                     CloseCallback cbClose) {
    OpenMessageBox(notification.Get(), "OpenNotification", text, title, ok, "", std::move(cbClose));
}

void PlayUIManager::OpenSimpleNotification(const std::string& text, CloseCallback cbClose) {
    OpenMessageBox(simpleNotification.Get(), "OpenSimpleNotification", text, "", "", "", std::move(cbClose));
}

void PlayUIManager::OpenConfirm(const std::string& text, const std::string& title, const std::string& confirmText,
                                const std::string& cancelText, CloseCallback cbClose) {
    OpenMessageBox(confirm.Get(), "OpenConfirm", text, title, confirmText, cancelText, std::move(cbClose));
}

void PlayUIManager::OpenNotReadyPopup(const std::string& text, const std::string& title, const std::string& ok,
                                      CloseCallback cbClose) {
    const std::string shown =
        !text.empty() && IsBlank(text)
            ? Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Popup/NotReady/Text")
                  .GetLocalizedString()
            : text;
    OpenMessageBox(notReadyPopup.Get(), "OpenNotReadyPopup", shown, title, ok, "", std::move(cbClose));
}

void PlayUIManager::OpenSpriteConfirm(const std::string&, std::int64_t, const std::string&, const std::string&,
                                      const std::string&, const std::string&, CloseCallback cbClose) {
    NotReady("OpenSpriteConfirm", std::move(cbClose));
}

void PlayUIManager::OpenAcquisitionNotification(const std::string&, const std::string&, CloseCallback cbClose) {
    NotReady("OpenAcquisitionNotification", std::move(cbClose));
}

void PlayUIManager::OpenRewardPopup(const std::vector<Managed::Item>& rewards, CloseCallback cbClose) {
    // An empty list would show an empty popup: the player is told instead, and the opener hears the notice's close.
    if (rewards.empty()) {
        engine::Log::Warning(engine::Format("{0}::{1}: no rewards to show", ClassName, "OpenRewardPopup"));
        OpenNotification(
            Vantor::Localization::LocalizationData(Vantor::Localization::LocalizationTable::UI, "Popup/Reward/Empty")
                .GetLocalizedString(),
            "", "", std::move(cbClose));
        return;
    }
    NotReady("OpenRewardPopup", std::move(cbClose));
}

void PlayUIManager::OpenNewspaper(int, CloseCallback cbClose) {
    NotReady("OpenNewspaper", std::move(cbClose));
}

void PlayUIManager::OpenADMusicianPopup(const std::string&, int, CloseCallback cbClose) {
    NotReady("OpenADMusicianPopup", std::move(cbClose));
}

void PlayUIManager::OpenADSalesmanPopup(const std::string&, const Managed::Identity&, float, std::int64_t,
                                        CloseCallback cbClose) {
    NotReady("OpenADSalesmanPopup", std::move(cbClose));
}

void PlayUIManager::OpenAdsReward(const std::string&, const Managed::Item&, std::int64_t, CloseCallback cbClose) {
    NotReady("OpenAdsReward", std::move(cbClose));
}

void PlayUIManager::OpenCollectionPopup(int, Managed::Code, bool, CloseCallback cbClose) {
    NotReady("OpenCollectionPopup", std::move(cbClose));
}

bool PlayUIManager::IsOpenedCollectionPopup() const {
    return false;
}

void PlayUIManager::OpenItem(int, int, int, CloseCallback cbClose) {
    NotReady("OpenItem", std::move(cbClose));
}

void PlayUIManager::OpenFacility(int, CloseCallback cbClose) {
    NotReady("OpenFacility", std::move(cbClose));
}

void PlayUIManager::OpenAreaProduct(int, CloseCallback cbClose) {
    NotReady("OpenAreaProduct", std::move(cbClose));
}

void PlayUIManager::OpenStaff(int, CloseCallback cbClose) {
    NotReady("OpenStaff", std::move(cbClose));
}

void PlayUIManager::OpenDailyBonus(CloseCallback cbClose) {
    UIDailiyBonusPopup* panel = dailyBonus.Get();
    Enter(
        panel, "OpenDailyBonus", false, "OpenDailyBonus",
        [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenExpPassPopup(CloseCallback cbClose) {
    UIExpPassPopup* panel = expPassPopup.Get();
    Enter(
        panel, "OpenExpPassPopup", true, "OpenExpPassPopup",
        [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

void PlayUIManager::OpenQuestPopup(CloseCallback cbClose) {
    UIQuestPopup* panel = questPopup.Get();
    Enter(
        panel, "OpenQuestPopup", true, "OpenQuestPopup",
        [panel](CloseCallback wrapped) { panel->Open(std::move(wrapped)); }, std::move(cbClose));
}

UIQuestPopup* PlayUIManager::Quest() const {
    UIQuestPopup* popup = questPopup.Get();
    return popup != nullptr && popup->isActiveAndEnabled() ? popup : nullptr;
}

void PlayUIManager::OpenStorePanel(Store::Category, CloseCallback cbClose) {
    NotReady("OpenStorePanel", std::move(cbClose));
}

void PlayUIManager::OpenDeliveryPopup(CloseCallback cbClose) {
    NotReady("OpenDeliveryPopup", std::move(cbClose));
}

void PlayUIManager::OpenHarvestPopup(int, FacilityLayout::Code, CloseCallback cbClose) {
    NotReady("OpenHarvestPopup", std::move(cbClose));
}

void PlayUIManager::OpenInventoryPanel(UIInventoryPopup::Category, CloseCallback cbClose) {
    NotReady("OpenInventoryPanel", std::move(cbClose));
}

void PlayUIManager::OpenFactoryPanel(ItemMaking::Category, CloseCallback cbClose) {
    NotReady("OpenFactoryPanel", std::move(cbClose));
}

void PlayUIManager::OpenPlazaShopPopup(PlazaShop::Category, CloseCallback cbClose) {
    NotReady("OpenPlazaShopPopup", std::move(cbClose));
}

// The four entries this edition answers with the not-ready notice for good.
void PlayUIManager::OpenFishingPopup(FishingStaff*, CloseCallback cbClose) {
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OpenAquariumDisplay(CloseCallback cbClose) {
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OpenFishingLevelupPopup(CloseCallback cbClose) {
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OpenGamblePanel(CloseCallback cbClose) {
    OpenNotReadyPopup(" ", "", "", std::move(cbClose));
}

void PlayUIManager::OnAndroidEscape() {
    if (DialogueManager* dialogue = DialogueManager::Instance(); dialogue != nullptr && dialogue->IsOnDialogue())
        return;
    // Otherwise as every scene: close the top panel, or ask whether to quit (the quit writes the dirty storages).
    SceneUIManager::OnAndroidEscape();
}

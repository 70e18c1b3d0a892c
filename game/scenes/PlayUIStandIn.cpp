/*
 * Records interface opens as data instead of drawing them. Panel opens go through Push, which
 * refuses a name already on the _open stack, writes a history line and keeps the callback with a
 * neutral result. Close takes an entry off the stack and runs its callback; LateUpdate does this
 * for the open panels when closeAtEndOfFrame is set. The dialogue overlay also carries a phase,
 * held in _phaseShown and two callbacks, which ends separately from the panel. Preload, the main
 * panel and the guide notices leave history lines but never enter the stack.
 */
#include "game/scenes/PlayUIStandIn.h"

#include "game/scenes/UIADMusicianPopupTypes.h"
#include "game/scenes/UIADSalesmanPopupTypes.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/UI/UIConfirmPanel.h"

#include <utility>

namespace {

// The result is wrapped as a UIConfirmPanel::Results, so a callback has to any_cast to exactly
// that type to read the answer.
std::any NoConfirm() {
    return Vantor::UI::UIConfirmPanel::Results{false};
}

} // namespace

// Compares names exactly. Push asks this before adding, so the stack holds a name at most once.
bool PlayUIStandIn::IsOpen(std::string_view panel) const {
    for (const Opened& opened : _open)
        if (opened.panel == panel)
            return true;
    return false;
}

// A refused push leaves no trace: no history line, no log, and cbClose is dropped uncalled. An
// accepted one goes on top, at the back of _open.
bool PlayUIStandIn::Push(std::string panel, std::string detail, std::any neutral, CloseCallback cbClose) {
    if (IsOpen(panel))
        return false;
    // Has to run before the next statement, which moves both strings away.
    Record(panel, detail);
    _open.push_back(Opened{std::move(panel), std::move(detail), std::move(neutral), std::move(cbClose)});
    return true;
}

// Record("Staff", "7") stores "Staff: 7" and logs "PlayUIStandIn::Open: Staff: 7". An empty detail
// still leaves the separator, so the entry reads "DailyBonus: " with a trailing space. The log
// comes first because the line is then moved into the history.
void PlayUIStandIn::Record(std::string_view entry, const std::string& detail) {
    std::string line(entry);
    line += ": ";
    line += detail;
    engine::Log::Info(engine::Format("{0}::{1}: {2}", ClassName, "Open", line));
    _history.push_back(std::move(line));
}

// Searches from the top of the stack down. An entry without a callback is removed all the same,
// and its results are discarded.
bool PlayUIStandIn::Close(std::string_view panel, std::any results) {
    for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
        if (it->panel != panel)
            continue;
        // The entry is moved out because the erase destroys its slot and the callback may grow
        // _open while it runs.
        Opened closing = std::move(*it);
        // The base() of a reverse iterator points one past its element, so the iterator is
        // advanced first. With three entries and `it` on the top one, std::next(it).base() is
        // index 2, the top entry itself.
        _open.erase(std::next(it).base());
        // Closing the overlay drops its phase without calling either phase callback. This comes
        // before cbClose, so a callback that opens a new dialogue keeps the phase it has just set.
        if (closing.panel == DialoguePanel) {
            _phaseShown = false;
            _cbEndPhase = nullptr;
            _cbToSkipDialog = nullptr;
        }
        // The panel is off the stack before its callback runs, so the callback may open it again.
        if (closing.cbClose)
            closing.cbClose(results);
        // The loop must not go on from here: the erase, and possibly the callback, have
        // invalidated its iterators.
        return true;
    }
    return false;
}

// Looks up the neutral result stored at Push and passes it to the other overload, which does the
// removal. For a panel without an answer that result is an empty std::any.
bool PlayUIStandIn::Close(std::string_view panel) {
    for (auto it = _open.rbegin(); it != _open.rend(); ++it)
        if (it->panel == panel) {
            std::any neutral = it->neutral;
            return Close(panel, std::move(neutral));
        }
    return false;
}

// The flag is lowered before the callback runs, because the callback may call UpdateDialogue,
// which raises it for the next phase. Lowering it afterwards would lose that new phase.
bool PlayUIStandIn::EndDialoguePhase() {
    if (!_phaseShown)
        return false;
    _phaseShown = false;
    // A local copy is called because the callback may replace or clear _cbEndPhase, which would
    // destroy the function while it is still running.
    Callback cbEndPhase = _cbEndPhase;
    if (cbEndPhase)
        cbEndPhase();
    return true;
}

// Works as EndDialoguePhase does, with the other callback. Both share _phaseShown, so a phase
// reports through one of the two at most, and once.
bool PlayUIStandIn::SkipDialogue() {
    if (!_phaseShown)
        return false;
    _phaseShown = false;
    Callback cbToSkipDialog = _cbToSkipDialog;
    if (cbToSkipDialog)
        cbToSkipDialog();
    return true;
}

// With the dialogue at the bottom and Notification and Confirm above it, Confirm closes first,
// then Notification, and then the dialogue's phase ends while the overlay itself stays open.
void PlayUIStandIn::LateUpdate() {
    if (!closeAtEndOfFrame)
        return;
    // What the callbacks open now closes at the end of the next frame.
    std::vector<std::string> closing;
    // Names are copied out first, since Close erases from _open and the callbacks may add to it,
    // either of which would invalidate an iterator held across the calls.
    for (auto it = _open.rbegin(); it != _open.rend(); ++it)
        if (it->panel != DialoguePanel)
            closing.push_back(it->panel);
    // A callback may already have closed a later name in this list; Close then returns false and
    // the loop carries on.
    for (const std::string& panel : closing)
        Close(panel);
    // Ends one phase per frame: if its callback shows the next phase through UpdateDialogue, that
    // one waits for the next LateUpdate.
    EndDialoguePhase();
}

void PlayUIStandIn::Preload() {
    ++_preloadCount;
    Record("Preload", "");
}

// Nothing is pushed, so LateUpdate has nothing to close. The flag is not reset in this class,
// while a repeated call adds another history line.
void PlayUIStandIn::OpenMain() {
    _mainOpened = true;
    Record("Main", "");
}

// Replaces both callbacks together, so a phase that had not ended yet loses its callbacks
// uncalled.
void PlayUIStandIn::ShowPhase(const char* operation, Callback cbEndPhase, Callback cbToSkipDialog) {
    _cbEndPhase = std::move(cbEndPhase);
    _cbToSkipDialog = std::move(cbToSkipDialog);
    _phaseShown = true;
    engine::Log::Info(engine::Format("{0}::{1}", ClassName, operation));
}

// The phase is set only after Push accepts the overlay. A second open while one is showing
// therefore leaves the current phase and its callbacks as they were.
void PlayUIStandIn::OpenDialogue(const Dialogue::Phase&, Callback cbEndPhase, Callback cbToSkipDialog,
                                 CloseCallback cbClose) {
    if (!Push(std::string(DialoguePanel), "", std::any(), std::move(cbClose)))
        return;
    ShowPhase("OpenDialogue", std::move(cbEndPhase), std::move(cbToSkipDialog));
}

// Without the open check a phase could be shown with no overlay, and EndDialoguePhase would then
// report it. An update is logged but adds no history line, as it opens nothing.
void PlayUIStandIn::UpdateDialogue(const Dialogue::Phase&, Callback cbEndPhase, Callback cbToSkipDialog) {
    if (!IsOpen(DialoguePanel))
        return;
    ShowPhase("UpdateDialogue", std::move(cbEndPhase), std::move(cbToSkipDialog));
}

// Does nothing when no dialogue is open. The close callback receives an empty std::any.
void PlayUIStandIn::CloseDialogue() {
    Close(DialoguePanel, std::any());
}

void PlayUIStandIn::OpenNotification(const std::string& text, const std::string&, const std::string&,
                                     CloseCallback cbClose) {
    Push("Notification", text, std::any(), std::move(cbClose));
}

// Has its own panel name, so it can be open at the same time as a Notification.
void PlayUIStandIn::OpenSimpleNotification(const std::string& text, CloseCallback cbClose) {
    Push("SimpleNotification", text, std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenConfirm(const std::string& notification, const std::string&, const std::string&,
                                const std::string&, CloseCallback cbClose) {
    Push("Confirm", notification, NoConfirm(), std::move(cbClose));
}

// Sprite "coin", number 3 and text "Buy?" are recorded as "coin x3: Buy?"; the sprite name and the
// button texts are not kept.
void PlayUIStandIn::OpenSpriteConfirm(const std::string& sprite, std::int64_t numberInSprite, const std::string&,
                                      const std::string& notification, const std::string&, const std::string&,
                                      CloseCallback cbClose) {
    Push("SpriteConfirm", engine::Format("{0} x{1}: {2}", sprite, numberInSprite, notification), NoConfirm(),
         std::move(cbClose));
}

void PlayUIStandIn::OpenAcquisitionNotification(const std::string& icon, const std::string& text,
                                                CloseCallback cbClose) {
    Push("AcquisitionNotification", engine::Format("{0}: {1}", icon, text), std::any(), std::move(cbClose));
}

// Items are joined as code:id:amount. The detail is still empty for the first one, which is why no
// comma leads the text. An empty list still opens the popup, with an empty detail.
void PlayUIStandIn::OpenRewardPopup(const std::vector<Managed::Item>& rewards, CloseCallback cbClose) {
    std::string detail;
    for (const Managed::Item& item : rewards)
        detail += engine::Format("{0}{1}:{2}:{3}", detail.empty() ? "" : ", ", item.code, item.id, item.amount);
    Push("RewardPopup", detail, std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenNewspaper(int visitorId, CloseCallback cbClose) {
    Push("Newspaper", std::to_string(visitorId), std::any(), std::move(cbClose));
}

// The neutral result has the popup's own Results type, not the confirm panel's, so the callback's
// cast has to match this popup.
void PlayUIStandIn::OpenADMusicianPopup(const std::string& musicianName, int callAmount, CloseCallback cbClose) {
    Push("ADMusicianPopup", engine::Format("{0}, {1}", musicianName, callAmount),
         UIADMusicianPopupTypes::Results{false}, std::move(cbClose));
}

void PlayUIStandIn::OpenADSalesmanPopup(const std::string& salesmanName, const Managed::Identity& reward,
                                        float rewardScale, std::int64_t maxRewardAmount, CloseCallback cbClose) {
    Push("ADSalesmanPopup",
         engine::Format("{0}, {1}:{2} x{3} up to {4}", salesmanName, reward.code, reward.id, rewardScale,
                        maxRewardAmount),
         UIADSalesmanPopupTypes::Results{false, {}}, std::move(cbClose));
}

void PlayUIStandIn::OpenAdsReward(const std::string& title, const Managed::Item& reward, std::int64_t adsRewardAmount,
                                  CloseCallback cbClose) {
    Push("AdsReward",
         engine::Format("{0}, {1}:{2}:{3}, {4}", title, reward.code, reward.id, reward.amount, adsRewardAmount),
         UIAdsRewardPanelTypes::Results{UIAdsRewardPanelTypes::Code::None}, std::move(cbClose));
}

void PlayUIStandIn::OpenCollectionPopup(int id, Managed::Code code, bool isExist, CloseCallback cbClose) {
    Push("CollectionPopup", engine::Format("{0}:{1}, {2}", code, id, isExist), std::any(), std::move(cbClose));
}

// The name must stay identical to the one OpenCollectionPopup pushes, or this would answer false
// while the popup is open.
bool PlayUIStandIn::IsOpenedCollectionPopup() const {
    return IsOpen("CollectionPopup");
}

void PlayUIStandIn::OpenItem(int category, int areaCode, int focusID, CloseCallback cbClose) {
    Push("Item", engine::Format("{0}, {1}, {2}", category, areaCode, focusID), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenFacility(int facilityID, CloseCallback cbClose) {
    Push("Facility", std::to_string(facilityID), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenAreaProduct(int areaProductID, CloseCallback cbClose) {
    Push("AreaProduct", std::to_string(areaProductID), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenStaff(int staffID, CloseCallback cbClose) {
    Push("Staff", std::to_string(staffID), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenDailyBonus(CloseCallback cbClose) {
    Push("DailyBonus", "", std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenExpPassPopup(CloseCallback cbClose) {
    Push("ExpPassPopup", "", std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenStorePanel(Store::Category category, CloseCallback cbClose) {
    Push("StorePanel", engine::Format("{0}", category), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenDeliveryPopup(CloseCallback cbClose) {
    Push("DeliveryPopup", "", std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenHarvestPopup(int harvesterFacilityID, FacilityLayout::Code code, CloseCallback cbClose) {
    Push("HarvestPopup", engine::Format("{0}, {1}", harvesterFacilityID, code), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenInventoryPanel(UIInventoryPopup::Category category, CloseCallback cbClose) {
    Push("InventoryPanel", engine::Format("{0}", category), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenFactoryPanel(ItemMaking::Category category, CloseCallback cbClose) {
    Push("FactoryPanel", engine::Format("{0}", category), std::any(), std::move(cbClose));
}

void PlayUIStandIn::OpenPlazaShopPopup(PlazaShop::Category category, CloseCallback cbClose) {
    Push("PlazaShopPopup", engine::Format("{0}", category), std::any(), std::move(cbClose));
}

// The staff pointer is not touched, so null is accepted here.
void PlayUIStandIn::OpenFishingPopup(FishingStaff*, CloseCallback cbClose) {
    // The not-ready notice is a message box: it closes with the message box's result.
    Push("FishingPopup", "not ready", NoConfirm(), std::move(cbClose));
}

void PlayUIStandIn::OpenGamblePanel(CloseCallback cbClose) {
    Push("GamblePanel", "not ready", std::any(), std::move(cbClose));
}

// This and the notices below only write history: they take no callback and leave nothing to close.
void PlayUIStandIn::FocusCallMenu(bool manualCall) {
    Record("FocusCallMenu", manualCall ? "manual" : "advert");
}

void PlayUIStandIn::ShowApeearanceNotification(Managed::AreaCode areaCode, const std::string& targetName) {
    Record("ApeearanceNotification", engine::Format("{0}, {1}", areaCode, targetName));
}

void PlayUIStandIn::ShowFullIdleRewardNotification(Managed::AreaCode areaCode) {
    Record("FullIdleRewardNotification", engine::Format("{0}", areaCode));
}

void PlayUIStandIn::ShowNoProductNotification(const std::string& visitorName, const std::string& productName) {
    Record("NoProductNotification", engine::Format("{0}, {1}", visitorName, productName));
}

void PlayUIStandIn::ShowTrashNotification() {
    Record("TrashNotification", "");
}

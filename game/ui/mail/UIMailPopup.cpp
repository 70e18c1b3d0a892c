/*
 * Turns toggle changes into Show and Hide calls on the tab pages, and mirrors two events, list
 * emptiness and mail counts, in the empty text and the tab marks. A tab's position in the category
 * list is also its toggle id, so that position ties toggle, page and mark together. Opening needs
 * a server session and bound tabs; binding happens in Preload if the session already exists, else
 * in Open. The event subscriptions last from OnEnable to OnDisable.
 */
#include "game/ui/mail/UIMailPopup.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/scenes/MailHandler.h"
#include "game/tables/LocalizationDataTable.h"
#include "game/tables/TableContainer.h"

#include "engine/log/Format.h"
#include "vantor/Sound/MusicBox.h"

#include <algorithm>

void UIMailPopup::OnEnable() {
    _emptyToken = EmptyScrollerAction.Subscribe([this](bool isEmpty) { SetEmptyText(isEmpty); });
    _countToken = MailHandler::OnUpdateRecieveMail.Subscribe(
        [this](int gifts, int messages) { SetNotification(gifts, messages); });
}

// Both events are static and can outlive the popup, while their handlers capture this, so they
// must be dropped here.
void UIMailPopup::OnDisable() {
    EmptyScrollerAction.Unsubscribe(_emptyToken);
    MailHandler::OnUpdateRecieveMail.Unsubscribe(_countToken);
    _emptyToken = 0;
    _countToken = 0;
}

void UIMailPopup::Preload() {
    UIPanel::Preload();
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr || !data->IsServerLogined())
        return;
    Prepare();
}

void UIMailPopup::Prepare() {
    _prepared = true;
    // The index is handed over as the toggle's id and comes back in OnToggleValueChanged, so the
    // categories must not be reordered after this.
    for (std::size_t index = 0; index < categories.size(); ++index) {
        Category& tab = categories[index];
        if (Vantor::UI::UIToggleSwitch* toggle = tab.uiToggle.Get())
            toggle->Initialize(static_cast<int>(index), false,
                               [this](int id, bool isOn) { OnToggleValueChanged(id, isOn); });
        if (UIItemBaseView* view = tab.Tap.Get())
            view->Preload();
    }
}

void UIMailPopup::Open(CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    // Without a session the popup stays closed, but the caller's close callback still runs, with
    // an empty value, so a caller waiting for it goes on. The notice text is empty when the tables
    // are missing.
    if (data == nullptr || !data->IsServerLogined()) {
        if (IPlayUIManager* hub = IPlayUIManager::Instance()) {
            const std::string text = data != nullptr && data->Tables() != nullptr
                                         ? data->Tables()->LocalData().NetworkFailed()
                                         : std::string();
            hub->OpenNotification(text, "", "", {});
        }
        if (cbClose)
            cbClose(std::any{});
        return;
    }
    if (!_prepared)
        Prepare();
    UIPanel::Open(std::move(cbClose));
    SetEmptyText(false);
    bool anyOn = false;
    for (std::size_t index = 0; index < categories.size(); ++index) {
        Vantor::UI::UIToggleSwitch* toggle = categories[index].uiToggle.Get();
        // A toggle left on by an earlier opening has no change to report, so the handler is called
        // directly to show its page again.
        if (toggle != nullptr && toggle->IsOn()) {
            anyOn = true;
            OnToggleValueChanged(static_cast<int>(index), true);
        }
    }
    // The first opening starts on the gift tab.
    if (!anyOn && !categories.empty())
        if (Vantor::UI::UIToggleSwitch* toggle = categories.front().uiToggle.Get())
            toggle->SetToggle(true);
}

void UIMailPopup::OnToggleValueChanged(int id, bool isOn) {
    if (id < 0 || id >= static_cast<int>(categories.size()))
        return;
    UIItemBaseView* view = categories[static_cast<std::size_t>(id)].Tap.Get();
    if (view == nullptr)
        return;
    // The tab being left returns before the sound, so a switch between tabs plays one click.
    if (!isOn) {
        view->Hide();
        return;
    }
    if (auto* musicBox = Vantor::Sound::MusicBox::Instance())
        musicBox->PlaySFX(Vantor::Sound::MusicBox::SfxType::DefaultClick);
    view->Show();
}

void UIMailPopup::SetEmptyText(bool isEmpty) {
    if (engine::Text* text = emptyText.Get())
        text->gameObject().SetActive(isEmpty);
}

void UIMailPopup::SetNotification(int giftAmount, int messageAmount) {
    if (categories.size() > 0)
        if (engine::GameObject* mark = categories[0].notification.Get())
            mark->SetActive(giftAmount > 0);
    if (categories.size() > 1)
        if (engine::GameObject* mark = categories[1].notification.Get())
            mark->SetActive(messageAmount > 0);
}

// Whole days and the remaining whole hours are shown, both rounded down: 90,000,000 ms left is 25
// hours, giving 1 day and 1 hour. An expired mail is held at zero, and without tables the numbers
// appear without units.
std::string UIMailPopup::ExpirateText(std::int64_t createdAt, std::int64_t nowMs) {
    const std::int64_t left = std::max<std::int64_t>(0, createdAt + MailHandler::MailLifetimeMs - nowMs);
    const std::int64_t hourMs = 60LL * 60 * 1000;
    const std::int64_t days = left / (24 * hourMs);
    const std::int64_t hours = left / hourMs % 24;
    std::string day;
    std::string hour;
    if (AppDataManager* data = AppDataManager::Instance(); data != nullptr && data->Tables() != nullptr) {
        day = data->Tables()->LocalData().Day();
        hour = data->Tables()->LocalData().Hour();
    }
    return engine::Format("{0}{1} ", days, day) + engine::Format("{0}{1}", hours, hour);
}

/*
 * Walks the dialog through numbered steps, each drawn by an action that writes the notice and
 * chooses which controls are visible. Open and the start button ask for a step through SetFlow,
 * which starts a routine that waits a frame and then runs the action stored at the step's index in
 * `_flows`. That list must be filled before a change comes due, and Open sees to it. `_change`
 * holds the pending change, `_currentFlow` the step last entered.
 */
#include "game/ui/account/UIAccountWithdrawPopup.h"

#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/login/AccountWithdrawal.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"

namespace {

void SetShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get())
        b->gameObject().SetActive(shown);
}

// The result is a view into `text`, so the caller's string must outlive it. For " ab ", first is 1
// and last is 2, and substr(1, 2) gives "ab". Text made only of blanks returns early, before the
// length is computed from npos.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void UIAccountWithdrawPopup::Awake() {
    UIPanel::Awake();
    // The click handlers hold a handle instead of `this`, so a click arriving after the popup is
    // gone finds null and does nothing.
    engine::Handle<UIAccountWithdrawPopup> self(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, void (UIAccountWithdrawPopup::*handler)()) {
        if (engine::Button* b = button.Get())
            b->onClick.Subscribe([self, handler] {
                if (UIAccountWithdrawPopup* popup = self.Get())
                    (popup->*handler)();
            });
    };
    bind(btnServiceCenter, &UIAccountWithdrawPopup::OnClickServiceCenter);
    bind(btnCancel, &UIAccountWithdrawPopup::OnClickClose);
    bind(btnStartWithdraw, &UIAccountWithdrawPopup::OnClickStartWithdraw);
    bind(btnWithdraw, &UIAccountWithdrawPopup::OnClickWithdraw);
    bind(btnEndWithdraw, &UIAccountWithdrawPopup::OnClickEndWithdraw);
}

void UIAccountWithdrawPopup::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    Initialize();
    // Reset at once, so CurrentFlow does not report the previous opening's step during the frame
    // before the notice appears.
    _currentFlow = Flow::None;
    SetFlow(Flow::ServiceCenterNotification);
}

void UIAccountWithdrawPopup::Initialize() {
    if (_isInitialized)
        return;
    // The order of these entries must follow the values of `Flow`: InputText is 2, so its action
    // is the third.
    _flows.clear();
    _flows.push_back([this] { None(); });
    _flows.push_back([this] { ServiceCenterNotification(); });
    _flows.push_back([this] { InputText(); });
    _flows.push_back([this] { Bye(); });
    _isInitialized = true;
}

void UIAccountWithdrawPopup::SetFlow(Flow flow) {
    // The pending change is stopped first, so of two requests in the same frame the later one
    // wins.
    engine::RoutineScheduler::Stop(_change);
    _change = StartRoutine(ChangeNextFrame(flow));
}

engine::Routine UIAccountWithdrawPopup::ChangeNextFrame(Flow flow) {
    co_await engine::NextFrame{};
    const auto index = static_cast<size_t>(flow);
    // An index outside the list is dropped and the current step stays as it was.
    if (index >= _flows.size())
        co_return;
    _currentFlow = flow;
    _flows[index]();
}

void UIAccountWithdrawPopup::NextFlow() {
    // From InputText (2) the next index is 3, which is Bye; from Bye it is 4, equal to the size of
    // the filled list, and nothing happens.
    const auto next = static_cast<size_t>(_currentFlow) + 1;
    if (next < _flows.size())
        SetFlow(static_cast<Flow>(next));
}

void UIAccountWithdrawPopup::None() {}

void UIAccountWithdrawPopup::ServiceCenterNotification() {
    if (engine::Text* text = txtNotification.Get())
        text->SetText(localService.GetLocalizedString());
    Show(false, true, true, true, false, false);
}

void UIAccountWithdrawPopup::InputText() {
    if (engine::Text* text = txtNotification.Get())
        text->SetText(engine::Format(localInputText.GetLocalizedString(), withdrawWord.GetLocalizedString()));
    Show(true, true, false, false, true, false);
}

void UIAccountWithdrawPopup::Bye() {
    if (engine::Text* text = txtNotification.Get())
        text->SetText(localBye.GetLocalizedString());
    Show(false, false, false, false, false, true);
}

// Sets all six controls on every call, so a step need not know what the one before left visible.
// Bye passes true only for the last, leaving just `btnEndWithdraw`.
void UIAccountWithdrawPopup::Show(bool input, bool cancel, bool serviceCenter, bool startWithdraw, bool withdraw,
                                  bool endWithdraw) {
    if (engine::InputField* field = inputWithdraw.Get())
        field->gameObject().SetActive(input);
    SetShown(btnCancel, cancel);
    SetShown(btnServiceCenter, serviceCenter);
    SetShown(btnStartWithdraw, startWithdraw);
    SetShown(btnWithdraw, withdraw);
    SetShown(btnEndWithdraw, endWithdraw);
}

void UIAccountWithdrawPopup::OnClickServiceCenter() {}

void UIAccountWithdrawPopup::OnClickStartWithdraw() {
    SetFlow(Flow::InputText);
}

bool UIAccountWithdrawPopup::IsWordTyped() const {
    const engine::InputField* field = inputWithdraw.Get();
    // Kept in a local because Trimmed returns a view into it. An empty word is refused below,
    // since an empty field would otherwise equal it.
    const std::string word = withdrawWord.GetLocalizedString();
    return field != nullptr && !word.empty() && Trimmed(field->text()) == Trimmed(word);
}

void UIAccountWithdrawPopup::OnClickWithdraw() {
    // No withdrawal request exists yet: the comparison is logged and the step stays where it is.
    engine::Log::Info(engine::Format("{0}::{1}: word typed={2}", ClassName, "OnClickWithdraw", IsWordTyped()));
}

void UIAccountWithdrawPopup::OnClickEndWithdraw() {
    AccountWithdrawal::Withdraw();
    if (PlaySceneMain* scene = PlaySceneMain::Instance())
        scene->EndScene("LoginScene");
}

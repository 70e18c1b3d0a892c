/*
 * Shows one staff member and sells the hire or the next grade. Open picks the table row, and
 * UpdateUIs compares it with the storage to set _isExist and _state, which choose the texts and
 * the button to show. OnClickPrice acts on that same _state and on the conditions text on screen,
 * so the drawn state is also the state that is bought from. Storage and notification events redraw
 * the panel while it is enabled. Build creates the widgets and fills the handles that the other
 * methods use, checking them for null first.
 */
#include "game/ui/staff/UIStaffPanel.h"

#include "game/data/AppDataAccess.h"
#include "game/data/AppDataManager.h"
#include "game/scenes/InGameNotificationManager.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/tables/SpriteTag.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIStyle.h"
#include "game/ui/staff/UIStaffContentsPopup.h"

#include "engine/core/SpawnBatch.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/UI/WidgetFactory.h"
#include "vantor/Utility/UtilFunctions.h"

#include <any>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UIStaffPanel::Awake() {
    UIPanel::Awake();
    // The buttons keep these callbacks, so the callbacks hold a handle and test it before touching
    // the panel, which may be gone by then.
    engine::Handle<UIStaffPanel> self(this);
    if (UIPriceButton* price = btnPrice.Get()) {
        // The shortage text depends on what the player holds, so it is written again when the
        // price button reports a change.
        price->onUpdateAvailable.Subscribe([self](bool) {
            if (self)
                self->UpdatetxtInsufficientText();
        });
        price->onClick.Subscribe([self](bool available, const Managed::Item& item) {
            if (self)
                self->OnClickPrice(available, item);
        });
    }
    if (engine::Button* ok = btnOK.Get())
        ok->onClick.Subscribe([self] {
            if (self)
                self->Close();
        });
    // The row is read at the time of the tap and not captured here, so one subscription serves
    // whichever member the panel was last opened for.
    if (engine::Button* dress = btnDress.Get())
        dress->onClick.Subscribe([self] {
            if (PlayUIManager* hub = PlayUIManager::Instance(); hub != nullptr && self && self->_tbUnit)
                hub->OpenStaffContents(self->_tbUnit->id, UIStaffContentsPopup::contentsType::Dress, nullptr);
        });
    if (engine::Button* story = btnStory.Get())
        story->onClick.Subscribe([self] {
            if (PlayUIManager* hub = PlayUIManager::Instance(); hub != nullptr && self && self->_tbUnit)
                hub->OpenStaffContents(self->_tbUnit->id, UIStaffContentsPopup::contentsType::Story, nullptr);
        });
    // The upgrade branch of OnClickPrice does not redraw the panel itself; it relies on this event
    // to show the new grade and the next price. Updates for other members are ignored.
    BindWhileEnabled(StaffStorage::OnUpdate, [this](int id) {
        if (_tbUnit && _tbUnit->id == id)
            UpdateUIs();
    });
    BindWhileEnabled(InGameNotificationManager::OnUpdateInGameNotification, [this] { UpdateNotificationMarks(); });
}

void UIStaffPanel::Open(int id, CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    _tbUnit = data != nullptr ? data->Tables()->Staff().GetUnit(id) : nullptr;
    // A panel that opened could not close again before its animation ends: an unknown id is refused up front.
    if (!_tbUnit) {
        engine::Log::Error(engine::Format("{0}::{1}: no staff row {2}", ClassName, "Open", id));
        // The caller still gets its close callback, with an empty result, so a flow that waits for
        // the panel to close can go on.
        if (cbClose)
            cbClose(std::any());
        return;
    }
    // The callback is moved into the base class here and must not be used further down.
    UIPanel::Open(std::move(cbClose));
    if (engine::Image* image = icon.Get())
        image->SetSprite(_tbUnit->icon);
    if (engine::Text* name = txtName.Get())
        name->SetText(_tbUnit->localName.GetLocalizedString());
    if (engine::Text* description = txtDescription.Get())
        description->SetText(_tbUnit->localDescription.GetLocalizedString());
    // These two buttons are set only here and not in UpdateUIs. A hire made on this panel closes
    // it, so the next Open picks up the change.
    const bool hired = data->Storages()->Staff().ExistStaff(id);
    if (engine::Button* dress = btnDress.Get())
        dress->SetInteractable(hired);
    if (engine::Button* story = btnStory.Get())
        story->SetInteractable(hired);
    UpdateUIs();
}

void UIStaffPanel::UpdateUIs() {
    AppDataManager* data = AppData();
    if (!_tbUnit || data == nullptr)
        return;
    // No storage record means not hired. _isExist and _state are both set before the matching
    // update method runs, because UpdatetxtInsufficientText reads them at the end of it.
    const StaffStorage::MemberData* member = data->Storages()->Staff().GetStaff(_tbUnit->id);
    _isExist = member != nullptr;
    if (!_isExist) {
        _state = State::NotExist;
        UpdateNotExistState();
    } else if (_tbUnit->IsMaxGrade(member->grade)) {
        _state = State::MaxGrade;
        UpdateMaxGradeState(member->grade);
    } else {
        _state = State::Upgradable;
        UpdateUpgradableState(member->grade);
    }
    UpdateNotificationMarks();
}

// The text written here is more than display: OnClickPrice refuses the purchase while it is not
// empty. A null grade, or conditions that are met, must therefore clear it.
void UIStaffPanel::ShowConditions(const Staff::Grade* grade) {
    std::string reasons;
    if (grade != nullptr) {
        const auto [met, text] = Conditions::Checker::CheckConditions(grade->upgradableConditions);
        if (!met)
            reasons = text;
    }
    if (engine::Text* conditions = txtConditions.Get())
        conditions->SetText(reasons);
}

// A grade to buy shows the price button and hides OK; a null grade does the reverse, so one of the
// two is shown at a time. With a null grade the price button keeps its earlier item, and a null
// label keeps the earlier text.
void UIStaffPanel::ShowPrice(const Staff::Grade* grade, const LocalizationData* label) {
    if (UIPriceButton* price = btnPrice.Get()) {
        price->gameObject().SetActive(grade != nullptr);
        if (grade != nullptr)
            price->SetItem(grade->price);
    }
    if (engine::Text* buttonLabel = txtButtonLabel.Get(); buttonLabel != nullptr && label != nullptr)
        buttonLabel->SetText(label->GetLocalizedString());
    if (engine::Button* ok = btnOK.Get())
        ok->gameObject().SetActive(grade == nullptr);
}

void UIStaffPanel::UpdateNotExistState() {
    // Grade 0 carries the hiring price and conditions. If the table has no such grade, the
    // parameter text is emptied and OK takes the place of the price button.
    const Staff::Grade* first = _tbUnit->GetGradeData(0);
    if (engine::Text* parameter = txtParameter.Get())
        parameter->SetText(first != nullptr ? GetParameterText(*first, nullptr) : std::string());
    ShowConditions(first);
    ShowPrice(first, &localHire);
    // Comes after ShowPrice, since the shortage is worked out for the item set there.
    UpdatetxtInsufficientText();
}

void UIStaffPanel::UpdateUpgradableState(int grade) {
    const Staff::Grade* current = _tbUnit->GetGradeData(grade);
    // For a member at grade 2 the text lists the values of grade 2 with those of grade 3 to
    // compare, while the conditions and the price are those of grade 3 alone.
    const Staff::Grade* next = _tbUnit->GetGradeData(grade + 1);
    if (engine::Text* parameter = txtParameter.Get())
        parameter->SetText(current != nullptr ? GetParameterText(*current, next) : std::string());
    ShowConditions(next);
    ShowPrice(next, &localUpgrade);
    UpdatetxtInsufficientText();
}

void UIStaffPanel::UpdateMaxGradeState(int grade) {
    const Staff::Grade* current = _tbUnit->GetGradeData(grade);
    if (engine::Text* parameter = txtParameter.Get())
        parameter->SetText(current != nullptr ? GetParameterText(*current, nullptr) : std::string());
    // The nulls mean that nothing is left to buy: the conditions line is emptied, the price button
    // hidden and OK shown.
    ShowConditions(nullptr);
    ShowPrice(nullptr, nullptr);
    UpdatetxtInsufficientText();
}

void UIStaffPanel::UpdateNotificationMarks() {
    InGameNotificationManager* marks = InGameNotificationManager::Instance();
    // Before a row has been opened the id falls back to 0. Without a notification manager the
    // marks are turned off.
    const int id = _tbUnit ? _tbUnit->id : 0;
    if (engine::GameObject* mark = goDressNotificationMark.Get(); mark != nullptr && btnDress)
        if (btnDress->isActiveAndEnabled())
            mark->SetActive(marks != nullptr && marks->IsStaffDressOn(id));
    if (engine::GameObject* mark = goStoryNotificationMark.Get(); mark != nullptr && btnStory)
        if (btnStory->isActiveAndEnabled())
            mark->SetActive(marks != nullptr && marks->IsStaffStoryOn(id));
}

std::string UIStaffPanel::GetParameterText(const Staff::Grade& grade, const Staff::Grade* nextGrade) {
    // The buffer is a member reused between calls. It is cleared before the data check, so a
    // failed lookup returns an empty string and not the previous member's text.
    _stringBuilder.clear();
    AppDataManager* data = AppData();
    if (data == nullptr)
        return _stringBuilder;
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    const std::string bullet = SpriteTag::GetTag(SpriteTag::Code::BulletPoint);
    const auto line = [&](const std::string& text) {
        Vantor::Utility::UtilFunctions::AppendStringBuilderLine(_stringBuilder,
                                                                engine::Format("{0} {1}", bullet, text));
    };
    // For the two cycle times 0 stands for no next grade, while the parameters below use a null
    // pointer for that. A grade with two parameters gives four lines: working time, break time and
    // the two parameters.
    line(texts.StaffCycle(true, grade.cycle.workingTime, nextGrade != nullptr ? nextGrade->cycle.workingTime : 0));
    line(texts.StaffCycle(false, grade.cycle.breakTime, nextGrade != nullptr ? nextGrade->cycle.breakTime : 0));
    // The next grade's value is looked up by code and not by position, so the two grades may list
    // their parameters in different orders. A parameter found only in the next grade gets no line.
    for (const Staff::Parameter& parameter : grade.parameters)
        line(
            texts.StaffParameter(&parameter, nextGrade != nullptr ? nextGrade->GetParameter(parameter.code) : nullptr));
    return _stringBuilder;
}

void UIStaffPanel::UpdatetxtInsufficientText() {
    engine::Text* text = txtInsufficient.Get();
    if (text == nullptr)
        return;
    // Cleared first, so that the early return below leaves the line blank.
    text->SetText("");
    UIPriceButton* price = btnPrice.Get();
    AppDataManager* data = AppData();
    // The shortage is written out only for a hire: a member already in the storage returns here,
    // whatever the grade.
    if (_isExist || _state == State::MaxGrade || price == nullptr || data == nullptr)
        return;
    // An amount of 0 leaves the line empty; from 1 upwards it is shown.
    if (price->InsufficientAmount() >= 1)
        text->SetText(data->Tables()->LocalData().Insufficient(price->InsufficientAmount()));
}

// The checks run from unmet conditions to a short balance to the payment itself, and each failure
// shows a notice and returns. Nothing is granted until the payment has gone through.
void UIStaffPanel::OnClickPrice(bool available, const Managed::Item& price) {
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppData();
    if (hub == nullptr || data == nullptr || !_tbUnit)
        return;
    if (engine::Text* conditions = txtConditions.Get(); conditions != nullptr && !conditions->text().empty()) {
        hub->OpenSimpleNotification(conditions->text(), nullptr);
        return;
    }
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    if (!available) {
        // The row serves only to name what the player lacks; if it is not found, the notice is
        // made with an empty name.
        const ManagedTableUnit* row = data->GetManagedTableUnit(price.code, price.id);
        hub->OpenSimpleNotification(texts.NotEnough(row != nullptr ? row->localName.GetLocalizedString() : ""),
                                    nullptr);
        return;
    }
    // The button's availability flag does not settle the matter: the payment can still fail here,
    // and then neither the hire nor the upgrade takes place.
    if (!data->ConsumeManagedItem(price, Managed::ConsumeWhere::BuyStaff)) {
        hub->OpenNotification(texts.BuyOrUpgradeFailed(), "", "", nullptr);
        return;
    }
    switch (_state) {
    case State::Upgradable:
        data->Storages()->Staff().UpgradeStaff(_tbUnit->id, _tbUnit->MaxGrade());
        // Saved after both the payment and the new grade are in place, so that the save covers the
        // two together.
        data->Save(false);
        break;
    case State::NotExist: {
        // A local share of the row keeps it alive and unchanged through the calls below, which
        // still need its staff code after the panel has closed.
        const std::shared_ptr<StaffTableUnit> row = _tbUnit;
        data->CollectManagedItem(Managed::Item(Managed::Code::Staff, row->id, 1), Managed::CollectHow::BuyStaff);
        data->Save(false);
        // The member is spawned before FocusStaff is called, so that there is someone in the world
        // to point the camera at.
        if (LoadedObjectManager* spawner = LoadedObjectManager::Instance())
            spawner->SpawnStaffMember(row->staffCode, 0);
        Close();
        hub->CloseItem();
        if (WorldManager* world = WorldManager::Instance())
            world->FocusStaff(row->staffCode, true);
        break;
    }
    default:
        engine::Log::Error(engine::Format("{0}::{1}: 나와서는 안될 에러", ClassName, "OnClickPrice"));
        break;
    }
}

std::vector<std::string_view> UIStaffPanel::TextKeys() {
    // This list is kept by hand: a key newly used in Build or in the contents popup has to be
    // added here as well.
    return {"Staff/Panel/Title",    "Staff/Panel/Hire",      "Staff/Panel/Upgrade",       "Staff/Panel/Dress",
            "Staff/Panel/Story",    "Staff/Panel/OK",        "Staff/Contents/DressTitle", "Staff/Contents/StoryTitle",
            "Staff/Contents/Equip", "Staff/Contents/NoDress"};
}

UIStaffPanel* UIStaffPanel::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // Awake subscribes through handles that are filled further down and skips those that are null,
    // so it must not run before they are set. The batch stays in scope until the function returns.
    engine::SpawnBatch batch;
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(
        canvas, "StaffPanel", {960.0f, 1640.0f}, LocalizationData(LocalizationTable::UI, "Staff/Panel/Title"));
    auto* panel = window.root->AddComponent<UIStaffPanel>();
    UIPanelKit::AttachClose(window, *panel);
    engine::GameObject* body = window.body;
    // The window's title doubles as the member's name: Open writes the name over the title text
    // given above.
    panel->txtName = window.title;

    engine::GameObject* iconFrame =
        WidgetFactory::CreateCentred("IconFrame", body, {280.0f, 280.0f}, {-280.0f, 580.0f});
    WidgetFactory::AddImage(*iconFrame, style.colors.card);
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", iconFrame, {248.0f, 248.0f});
    panel->icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    panel->icon->SetPreserveAspect(true);

    engine::GameObject* description =
        WidgetFactory::CreateCentred("Description", body, {520.0f, 280.0f}, {160.0f, 580.0f});
    panel->txtDescription =
        WidgetFactory::AddText(*description, style.textSizes.small, engine::TextAnchor::MiddleLeft, style.colors.ink);
    // A long description shrinks to fit its box, from the small style size down to 32.
    panel->txtDescription->SetResizeTextForBestFit(true);
    panel->txtDescription->SetResizeTextMaxSize(style.textSizes.small);
    panel->txtDescription->SetResizeTextMinSize(32);

    // Makes one of the two contents buttons, returning the button and handing its badge back
    // through `mark`. At 400 wide and centred on -212 and 212, the two leave a gap of 24 between
    // them.
    const auto contentsButton = [&](const char* name, const char* key, float x,
                                    engine::Handle<engine::GameObject>& mark) {
        engine::Text* label = nullptr;
        engine::Button* button = WidgetFactory::CreateButton(name, body, {400.0f, 120.0f}, {x, 360.0f},
                                                             style.colors.cancelButton, style.textSizes.body, &label);
        UILocalizedText::Attach(*label, key);
        label->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        mark = UIPanelKit::CreateBadge(&button->gameObject());
        return button;
    };
    panel->btnDress = contentsButton("Dress", "Staff/Panel/Dress", -212.0f, panel->goDressNotificationMark);
    panel->btnStory = contentsButton("Story", "Staff/Panel/Story", 212.0f, panel->goStoryNotificationMark);

    // Centred at 45 and 450 high, the card spans -180 to 270. That leaves 30 below the contents
    // buttons, which end at 300, and 20 above the conditions line, which starts at -200. A change
    // of height has to respect both.
    engine::GameObject* card = WidgetFactory::CreateCentred("Parameters", body, {840.0f, 450.0f}, {0.0f, 45.0f});
    WidgetFactory::AddImage(*card, style.colors.card);
    engine::GameObject* parameter = WidgetFactory::CreateCentred("Text", card, {792.0f, 410.0f});
    panel->txtParameter =
        WidgetFactory::AddText(*parameter, style.textSizes.body, engine::TextAnchor::MiddleLeft, style.colors.ink);
    panel->txtParameter->SetResizeTextForBestFit(true);
    panel->txtParameter->SetResizeTextMaxSize(style.textSizes.body);
    panel->txtParameter->SetResizeTextMinSize(32);

    engine::GameObject* conditions =
        WidgetFactory::CreateCentred("Conditions", body, {840.0f, 100.0f}, {0.0f, -250.0f});
    panel->txtConditions = WidgetFactory::AddText(*conditions, style.textSizes.small, engine::TextAnchor::MiddleCenter,
                                                  style.colors.insufficient);

    // The hire label is only the starting text; ShowPrice replaces it with the one that fits the
    // state.
    const UIPanelKit::PriceRow priceRow = UIPanelKit::CreatePriceRow(
        body, "Price", {640.0f, 130.0f}, {0.0f, -450.0f}, LocalizationData(LocalizationTable::UI, "Staff/Panel/Hire"));
    panel->btnPrice = priceRow.price;
    panel->txtButtonLabel = priceRow.action;
    panel->txtInsufficient = priceRow.note;
    engine::Text* okLabel = nullptr;
    // Shares its centre with the price row, which works because ShowPrice hides one when it shows
    // the other.
    panel->btnOK = WidgetFactory::CreateButton("OK", body, {400.0f, 120.0f}, {0.0f, -450.0f}, style.colors.okButton,
                                               style.textSizes.button, &okLabel);
    UILocalizedText::Attach(*okLabel, "Staff/Panel/OK");
    okLabel->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    okLabel->SetFontStyle(engine::FontStyle::Bold);

    // Kept as localization data and not as finished strings, so ShowPrice resolves the text anew
    // at each redraw.
    panel->localHire = LocalizationData(LocalizationTable::UI, "Staff/Panel/Hire");
    panel->localUpgrade = LocalizationData(LocalizationTable::UI, "Staff/Panel/Upgrade");
    window.root->SetActive(false);
    return panel;
}

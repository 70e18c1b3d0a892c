/*
 * Runs the panel through which an area product is bought and upgraded. Open picks the table row,
 * UpdateUIs compares it with the stored item to choose a state, and that state's method fills the
 * parameters, the conditions and the buttons. A click on the price reaches OnClickPrice, which
 * acts on the state and the condition text left by the last refresh. While the panel is enabled, a
 * storage update for the shown id refreshes it again. Build lays out the widgets and sets the
 * handles the other methods work through.
 */
#include "game/ui/product/UIAreaProductPanel.h"

#include "game/data/AppDataManager.h"
#include "game/tables/SpriteTag.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/UILocalizedText.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPriceButton.h"
#include "game/ui/UIStyle.h"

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

void UIAreaProductPanel::Awake() {
    UIPanel::Awake();
    // The button callbacks capture a handle and test it, so a click arriving after the panel is
    // destroyed does nothing.
    engine::Handle<UIAreaProductPanel> self(this);
    // The button handles must be set before Awake runs: a button missing at this point is not
    // subscribed later.
    if (UIPriceButton* price = btnPrice.Get()) {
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
    // The two amounts are ignored because UpdateUIs reads the item from storage again.
    BindWhileEnabled(AreaProductStorage::OnUpdate, [this](int id, std::int64_t, std::int64_t) {
        if (_tbUnit && _tbUnit->id == id)
            UpdateUIs();
    });
}

void UIAreaProductPanel::Open(int id, CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    // Overwritten even when the lookup fails, so after an unknown id later refreshes and clicks
    // find no row and return.
    _tbUnit = data != nullptr ? data->Tables()->AreaProduct().GetUnit(id) : nullptr;
    // A panel that opened could not close again before its animation ends: an unknown id is refused up front.
    if (!_tbUnit) {
        engine::Log::Error(engine::Format("{0}::{1}: no area product row {2}", ClassName, "Open", id));
        // The caller still gets its callback, with an empty result, although the panel did not
        // open.
        if (cbClose)
            cbClose(std::any());
        return;
    }
    UIPanel::Open(std::move(cbClose));
    if (engine::Image* image = icon.Get())
        image->SetSprite(_tbUnit->icon);
    if (engine::Text* name = txtName.Get())
        name->SetText(_tbUnit->localName.GetLocalizedString());
    if (engine::Text* description = txtDescription.Get())
        description->SetText(_tbUnit->localDescription.GetLocalizedString());
    UpdateUIs();
}

void UIAreaProductPanel::UpdateUIs() {
    AppDataManager* data = AppDataManager::Instance();
    if (!_tbUnit || data == nullptr)
        return;
    const AreaProductStorage::AreaProductData* item = data->Storages()->AreaProduct().GetItem(_tbUnit->id);
    // _isExist and _state are both set before the state's method runs, because
    // UpdatetxtInsufficientText, called at the end of each, reads them.
    _isExist = item != nullptr;
    // A stored grade beyond the table's last counts as the last: with a MaxGrade of 4, grade 3 is
    // upgradable, while 4 and 5 both show the final state.
    if (!_isExist) {
        _state = State::NotExist;
        UpdateNotExistState();
    } else if (item->grade >= _tbUnit->MaxGrade()) {
        _state = State::MaxGrade;
        UpdateMaxGradeState(item->grade);
    } else {
        _state = State::Upgradable;
        UpdateUpgradableState(item->grade);
    }
}

// The text written here is also the lock on buying: OnClickPrice refuses while it is not empty. A
// null grade clears it.
void UIAreaProductPanel::ShowConditions(const AreaProduct::Grade* grade) {
    std::string reasons;
    if (grade != nullptr) {
        const auto [met, text] = Conditions::Checker::CheckConditions(grade->upgradableConditions);
        if (!met)
            reasons = text;
    }
    if (engine::Text* conditions = txtConditions.Get())
        conditions->SetText(reasons);
}

// Exactly one of the two buttons is left active: the price when there is a grade to buy, OK when
// there is none. A null label leaves the old label text in place.
void UIAreaProductPanel::ShowPrice(const AreaProduct::Grade* grade, const LocalizationData* label) {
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

void UIAreaProductPanel::UpdateNotExistState() {
    // Learning buys grade 0, so its parameters, conditions and price are all shown, with no next
    // grade to compare.
    const AreaProduct::Grade* first = _tbUnit->GetGradeData(0);
    if (engine::Text* parameter = txtParameter.Get())
        parameter->SetText(first != nullptr ? GetParameterText(*first, nullptr) : std::string());
    ShowConditions(first);
    ShowPrice(first, &localLearn);
    UpdatetxtInsufficientText();
}

void UIAreaProductPanel::UpdateUpgradableState(int grade) {
    const AreaProduct::Grade* current = _tbUnit->GetGradeData(grade);
    // At grade 2 the parameters come from grade 2 compared with grade 3, while the conditions and
    // the price are those of grade 3, the one being bought.
    const AreaProduct::Grade* next = _tbUnit->GetGradeData(grade + 1);
    if (engine::Text* parameter = txtParameter.Get())
        parameter->SetText(current != nullptr ? GetParameterText(*current, next) : std::string());
    ShowConditions(next);
    ShowPrice(next, &localUpgrade);
    // Must follow ShowPrice, since the shortfall is read from the price button, which has only now
    // received this grade's price.
    UpdatetxtInsufficientText();
}

void UIAreaProductPanel::UpdateMaxGradeState(int grade) {
    const AreaProduct::Grade* current = _tbUnit->GetGradeData(grade);
    if (engine::Text* parameter = txtParameter.Get())
        parameter->SetText(current != nullptr ? GetParameterText(*current, nullptr) : std::string());
    // With no grade left to buy, the nulls clear the conditions and swap the price button for OK.
    ShowConditions(nullptr);
    ShowPrice(nullptr, nullptr);
    UpdatetxtInsufficientText();
}

std::string UIAreaProductPanel::GetParameterText(const AreaProduct::Grade& grade, const AreaProduct::Grade* nextGrade) {
    // The buffer is a member reused between calls, so it is emptied first; callers receive a copy
    // of it.
    _stringBuilder.clear();
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return _stringBuilder;
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    const std::string bullet = SpriteTag::GetTag(SpriteTag::Code::BulletPoint);
    const auto line = [&](const std::string& text) {
        Vantor::Utility::UtilFunctions::AppendStringBuilderLine(_stringBuilder,
                                                                engine::Format("{0} {1}", bullet, text));
    };
    // Only the first income of a grade is shown. The next value is passed as 0 when there is no
    // next grade or that grade has no income.
    if (!grade.incomes.empty()) {
        const Managed::Item& income = grade.incomes.front();
        const std::int64_t next =
            nextGrade != nullptr && !nextGrade->incomes.empty() ? nextGrade->incomes.front().amount : 0;
        line(texts.AreaProductIncome(data->GetCurrencyCode(income.id), income.amount, next));
    }
    // The next grade's value is found by parameter code, not by position, so the two grades may
    // list their parameters in different orders.
    for (const AreaProduct::Parameter& parameter : grade.parameters)
        line(texts.AreaProductParameter(&parameter,
                                        nextGrade != nullptr ? nextGrade->GetParameter(parameter.code) : nullptr,
                                        data->Tables()->Currency()));
    return _stringBuilder;
}

void UIAreaProductPanel::UpdatetxtInsufficientText() {
    engine::Text* text = txtInsufficient.Get();
    if (text == nullptr)
        return;
    // Cleared before the checks, so each early return leaves the note blank instead of showing an
    // old amount.
    text->SetText("");
    UIPriceButton* price = btnPrice.Get();
    AppDataManager* data = AppDataManager::Instance();
    // The shortfall is shown only for a product not yet owned; during an upgrade the note stays
    // empty.
    if (_isExist || _state == State::MaxGrade || price == nullptr || data == nullptr)
        return;
    if (price->InsufficientAmount() >= 1)
        text->SetText(data->Tables()->LocalData().Insufficient(price->InsufficientAmount()));
}

void UIAreaProductPanel::OnClickPrice(bool available, const Managed::Item& price) {
    PlayUIManager* hub = PlayUIManager::Instance();
    AppDataManager* data = AppDataManager::Instance();
    if (hub == nullptr || data == nullptr || !_tbUnit)
        return;
    // Conditions are checked before funds. This refusal keeps the panel open, while the refusals
    // below close it.
    if (engine::Text* conditions = txtConditions.Get(); conditions != nullptr && !conditions->text().empty()) {
        hub->OpenSimpleNotification(conditions->text(), nullptr);
        return;
    }
    const LocalizationDataTable& texts = data->Tables()->LocalData();
    if (!available) {
        const ManagedTableUnit* row = data->GetManagedTableUnit(price.code, price.id);
        hub->OpenSimpleNotification(texts.NotEnough(row != nullptr ? row->localName.GetLocalizedString() : ""),
                                    nullptr);
        Close();
        return;
    }
    // Payment comes before the product or grade is given, so a failed payment returns with nothing
    // granted.
    if (!data->ConsumeManagedItem(price, Managed::ConsumeWhere::BuyAreaProduct)) {
        hub->OpenNotification(texts.BuyOrUpgradeFailed(), "", "", nullptr);
        Close();
        return;
    }
    // This copy keeps the row alive through the calls below, even if one of them leads to _tbUnit
    // being replaced.
    const std::shared_ptr<AreaProductTableUnit> row = _tbUnit;
    const std::string sprite = icon ? icon->sprite() : row->icon;
    const std::string name = row->localName.GetLocalizedString();
    switch (_state) {
    case State::Upgradable:
        data->Storages()->AreaProduct().UpgradeItem(row->id, row->MaxGrade());
        // Saved after both the payment and the new grade, so the save covers the two together.
        data->Save(false);
        hub->OpenAcquisitionNotification(sprite, engine::Format(localUpgradeComment.GetLocalizedString(), name),
                                         nullptr);
        Close();
        break;
    case State::NotExist:
        data->CollectManagedItem(Managed::Item(row->code, row->id, 1), Managed::CollectHow::BuyAreaProduct);
        data->Save(false);
        // This panel and the item panel are closed before the announcement opens; an upgrade
        // announces first and then closes.
        Close();
        hub->CloseItem();
        hub->OpenAcquisitionNotification(sprite, engine::Format(localAquisitionComment.GetLocalizedString(), name),
                                         nullptr);
        break;
    default:
        engine::Log::Error(engine::Format("{0}::{1}: 나와서는 안될 에러", ClassName, "OnClickPrice"));
        Close();
        break;
    }
}

// Must match the keys used in Build.
std::vector<std::string_view> UIAreaProductPanel::TextKeys() {
    return {"Product/Panel/Title", "Product/Panel/Learn",        "Product/Panel/Upgrade",
            "Product/Panel/OK",    "Product/Panel/LearnComment", "Product/Panel/UpgradeComment"};
}

UIAreaProductPanel* UIAreaProductPanel::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    // Lives until the function returns, so every handle is set and the root is already inactive
    // when the batch ends.
    engine::SpawnBatch batch;
    const UIPanelKit::Window window = UIPanelKit::CreateWindow(
        canvas, "AreaProductPanel", {960.0f, 1440.0f}, LocalizationData(LocalizationTable::UI, "Product/Panel/Title"));
    auto* panel = window.root->AddComponent<UIAreaProductPanel>();
    UIPanelKit::AttachClose(window, *panel);
    // The window's title widget doubles as the product name: Open replaces the title text with the
    // name of the row.
    panel->txtName = window.title;
    engine::GameObject* body = window.body;
    // Body: 840 x 1240 around its centre.
    engine::GameObject* iconFrame =
        WidgetFactory::CreateCentred("IconFrame", body, {280.0f, 280.0f}, {-280.0f, 480.0f});
    WidgetFactory::AddImage(*iconFrame, style.colors.card);
    // 248 inside a frame of 280 leaves a border of 16 on each side.
    engine::GameObject* iconObject = WidgetFactory::CreateCentred("Icon", iconFrame, {248.0f, 248.0f});
    panel->icon = WidgetFactory::AddImage(*iconObject, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    panel->icon->SetPreserveAspect(true);

    engine::GameObject* description =
        WidgetFactory::CreateCentred("Description", body, {520.0f, 280.0f}, {160.0f, 480.0f});
    // The description spans x -100 to 420: 40 units right of the icon frame, which ends at -140,
    // and level with the body's right edge.
    panel->txtDescription =
        WidgetFactory::AddText(*description, style.textSizes.small, engine::TextAnchor::MiddleLeft, style.colors.ink);
    panel->txtDescription->SetResizeTextForBestFit(true);
    // Best fit works between these limits, so a short text does not grow past the normal size and
    // a long one does not shrink below 32.
    panel->txtDescription->SetResizeTextMaxSize(style.textSizes.small);
    panel->txtDescription->SetResizeTextMinSize(32);

    // Spans y -100 to 300, which leaves 40 units below the icon frame's lower edge at 340.
    engine::GameObject* card = WidgetFactory::CreateCentred("Parameters", body, {840.0f, 400.0f}, {0.0f, 100.0f});
    WidgetFactory::AddImage(*card, style.colors.card);
    engine::GameObject* parameter = WidgetFactory::CreateCentred("Text", card, {792.0f, 360.0f});
    panel->txtParameter =
        WidgetFactory::AddText(*parameter, style.textSizes.body, engine::TextAnchor::MiddleLeft, style.colors.ink);
    panel->txtParameter->SetResizeTextForBestFit(true);
    panel->txtParameter->SetResizeTextMaxSize(style.textSizes.body);
    panel->txtParameter->SetResizeTextMinSize(32);

    engine::GameObject* conditions =
        WidgetFactory::CreateCentred("Conditions", body, {840.0f, 100.0f}, {0.0f, -170.0f});
    panel->txtConditions = WidgetFactory::AddText(*conditions, style.textSizes.small, engine::TextAnchor::MiddleCenter,
                                                  style.colors.insufficient);

    // The learn label is only a starting value; ShowPrice writes the label for the current state.
    const UIPanelKit::PriceRow priceRow =
        UIPanelKit::CreatePriceRow(body, "Price", {640.0f, 130.0f}, {0.0f, -370.0f},
                                   LocalizationData(LocalizationTable::UI, "Product/Panel/Learn"));
    panel->btnPrice = priceRow.price;
    panel->txtButtonLabel = priceRow.action;
    panel->txtInsufficient = priceRow.note;
    engine::Text* okLabel = nullptr;
    // Shares the price row's position, because ShowPrice activates only one of the two.
    panel->btnOK = WidgetFactory::CreateButton("OK", body, {400.0f, 120.0f}, {0.0f, -370.0f}, style.colors.okButton,
                                               style.textSizes.button, &okLabel);
    // The label is bound to its key here because no state method writes it.
    UILocalizedText::Attach(*okLabel, "Product/Panel/OK");
    okLabel->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    okLabel->SetFontStyle(engine::FontStyle::Bold);

    // Kept as table entries, not finished strings, so the text is looked up each time it is shown.
    panel->localLearn = LocalizationData(LocalizationTable::UI, "Product/Panel/Learn");
    panel->localUpgrade = LocalizationData(LocalizationTable::UI, "Product/Panel/Upgrade");
    panel->localAquisitionComment = LocalizationData(LocalizationTable::UI, "Product/Panel/LearnComment");
    panel->localUpgradeComment = LocalizationData(LocalizationTable::UI, "Product/Panel/UpgradeComment");
    window.root->SetActive(false);
    return panel;
}

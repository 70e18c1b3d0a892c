/*
 * Shows one hired staff member's preview above either a dress list or a story list, both built
 * once under the same parent and switched by Open. The preview is worked out from the dress id in
 * the staff storage, not from a copy kept here. When a dress cell reports a change, the popup
 * reads the storage again, refreshes the preview and then tells the cells to redraw, so the
 * storage has to be updated before the change is announced.
 */
#include "game/ui/staff/UIStaffContentsPopup.h"

#include "game/data/AppDataManager.h"
#include "game/ui/UIGridList.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIStyle.h"

#include "engine/core/SpawnBatch.h"
#include "vantor/UI/WidgetFactory.h"

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

void UIStaffContentsPopup::Awake() {
    UIPanel::Awake();
    // Dress cells reach the popup through this static event instead of a pointer to it;
    // SetDressCellCondition answers them through SetCellConditionEvent.
    BindWhileEnabled(ChangePreviewImageAction,
                     [this](int staffID, Staff::Code staffCode) { SetDressCellCondition(staffID, staffCode); });
}

void UIStaffContentsPopup::Preload() {
    UIPanel::Preload();
    if (UIStaffDressScrollerView* view = dressScroller.Get())
        view->Preload();
    if (UIStaffStoryScrollerView* view = storyScroller.Get())
        view->Preload();
}

void UIStaffContentsPopup::Open(int staffID, contentsType popupType, CloseCallback cbClose) {
    AppDataManager* data = AppDataManager::Instance();
    const Staff::Code staffCode = data != nullptr ? data->GetStaffCode(staffID) : Staff::Code::None;
    // Turning back here leaves _staffID, the preview and both lists as they were, and still runs
    // the callback so that a caller waiting for the popup to close can go on. The null test has to
    // come first, because the storage is reached through data.
    if (data == nullptr || !data->Storages()->Staff().ExistStaff(staffID)) {
        if (cbClose)
            cbClose(CurrentResults());
        return;
    }
    _staffID = staffID;
    // Runs for stories as well, since the preview above the list shows the current dress in both
    // modes.
    SetDressCellCondition(staffID, staffCode);
    if (popupType == contentsType::Story) {
        if (engine::Text* title = titleText.Get())
            title->SetText(localStory.GetLocalizedString());
        // Both views cover the same area, so the other one is hidden before this one is shown.
        if (UIStaffDressScrollerView* view = dressScroller.Get())
            view->Hide();
        if (UIStaffStoryScrollerView* view = storyScroller.Get())
            view->Show(staffCode);
    } else if (popupType == contentsType::Dress) {
        if (engine::Text* title = titleText.Get())
            title->SetText(localDress.GetLocalizedString());
        if (UIStaffStoryScrollerView* view = storyScroller.Get())
            view->Hide();
        if (UIStaffDressScrollerView* view = dressScroller.Get())
            view->Show(staffCode);
    }
    // The callback is moved only here, after the early return above that may still have to call
    // it.
    UIPanel::Open(std::move(cbClose));
}

void UIStaffContentsPopup::SetDressCellCondition(int staffID, Staff::Code) {
    AppDataManager* data = AppDataManager::Instance();
    const StaffStorage::MemberData* member = data != nullptr ? data->Storages()->Staff().GetStaff(staffID) : nullptr;
    // A member missing from the storage counts as dress 0, which SetPreviewUIs shows with the
    // staff member's own row.
    SetPreviewUIs(staffID, member != nullptr ? member->dressID : 0);
    SetCellConditionEvent.Invoke();
}

void UIStaffContentsPopup::SetPreviewUIs(int staffId, int dressId) {
    AppDataManager* data = AppDataManager::Instance();
    if (data == nullptr)
        return;
    const ManagedTableUnit* row = nullptr;
    // Dress 0 means no dress is worn. With staffId 5 and dressId 0, row 5 of the staff table
    // supplies the icon, name and description; with dressId 12 all three come from row 12 of the
    // dress table and staffId goes unused.
    if (dressId == 0)
        row = data->Tables()->Staff().GetUnit(staffId).get();
    else
        row = data->Tables()->StaffDress().GetUnit(dressId).get();
    // Without a row the previous preview stays on screen.
    if (row == nullptr)
        return;
    if (engine::Image* image = previewImage.Get())
        image->SetSprite(row->icon);
    if (engine::Text* name = nameText.Get())
        name->SetText(row->localName.GetLocalizedString());
    if (engine::Text* description = descriptionText.Get())
        description->SetText(row->localDescription.GetLocalizedString());
}

namespace {

// The scroll list and its controller, covering `parent`, hidden.
template <class View, class Controller>
View* BuildList(engine::GameObject* parent, const char* name, engine::Handle<Controller> View::*field) {
    engine::GameObject* object = WidgetFactory::CreateStretched(name, parent);
    auto* view = object->AddComponent<View>();
    auto* controller = object->AddComponent<Controller>();
    controller->scroller = UIGridList::Create(object, "Scroller", 24.0f, 0);
    controller->rowHeight = controller->cellSize.y;
    // The member pointer lets one template serve both views, whose controller fields differ in
    // name and type.
    view->*field = controller;
    object->SetActive(false);
    return view;
}

} // namespace

UIStaffContentsPopup* UIStaffContentsPopup::Build(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    const UIPanelKit::Window window =
        UIPanelKit::CreateWindow(canvas, "StaffContentsPopup", {960.0f, 1560.0f},
                                 LocalizationData(LocalizationTable::UI, "Staff/Contents/DressTitle"));
    auto* popup = window.root->AddComponent<UIStaffContentsPopup>();
    UIPanelKit::AttachClose(window, *popup);
    popup->titleText = window.title;
    engine::GameObject* body = window.body;
    // Body: 840 x 1360 around its centre.
    engine::GameObject* previewCard = WidgetFactory::CreateCentred("Preview", body, {840.0f, 320.0f}, {0.0f, 520.0f});
    WidgetFactory::AddImage(*previewCard, style.colors.card);
    // Within the card the image spans x -400 to -120 and the texts -100 to 400, which leaves a gap
    // of 20 between them.
    engine::GameObject* preview = WidgetFactory::CreateCentred("Image", previewCard, {280.0f, 280.0f}, {-260.0f, 0.0f});
    popup->previewImage = WidgetFactory::AddImage(*preview, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    popup->previewImage->SetPreserveAspect(true);
    engine::GameObject* name = WidgetFactory::CreateCentred("Name", previewCard, {500.0f, 80.0f}, {150.0f, 100.0f});
    popup->nameText =
        WidgetFactory::AddText(*name, style.textSizes.body, engine::TextAnchor::MiddleLeft, style.colors.ink);
    popup->nameText->SetFontStyle(engine::FontStyle::Bold);
    engine::GameObject* description =
        WidgetFactory::CreateCentred("Description", previewCard, {500.0f, 180.0f}, {150.0f, -40.0f});
    popup->descriptionText = WidgetFactory::AddText(*description, style.textSizes.small, engine::TextAnchor::UpperLeft,
                                                    style.colors.mutedInk);
    popup->descriptionText->SetResizeTextForBestFit(true);
    popup->descriptionText->SetResizeTextMaxSize(style.textSizes.small);
    popup->descriptionText->SetResizeTextMinSize(32);

    // Half the body's height is 680: the preview card spans y 360 to 680 and the lists -680 to
    // 320, so 40 stays free between them. A change to one height or offset needs the other
    // adjusted.
    engine::GameObject* lists = WidgetFactory::CreateCentred("Lists", body, {840.0f, 1000.0f}, {0.0f, -180.0f});
    UIStaffDressScrollerView* dresses =
        BuildList(lists, "Dresses", &UIStaffDressScrollerView::uiStaffContentsScrollerController);
    UIStaffDressScrollerController* dressController = dresses->uiStaffContentsScrollerController.Get();
    engine::GameObject* guide = WidgetFactory::CreateCentred("Guide", &dresses->gameObject(), {760.0f, 200.0f});
    dressController->guideText =
        WidgetFactory::AddText(*guide, style.textSizes.body, engine::TextAnchor::MiddleCenter, style.colors.mutedInk);
    // The guide lies over the middle of the dress list, so it must not catch touches meant for the
    // rows.
    dressController->guideText->SetRaycastTarget(false);
    dressController->dontHaveDresstext = LocalizationData(LocalizationTable::UI, "Staff/Contents/NoDress");
    popup->dressScroller = dresses;
    popup->storyScroller = BuildList(lists, "Stories", &UIStaffStoryScrollerView::uiStaffStoryScrollerController);

    popup->localDress = LocalizationData(LocalizationTable::UI, "Staff/Contents/DressTitle");
    popup->localStory = LocalizationData(LocalizationTable::UI, "Staff/Contents/StoryTitle");
    window.root->SetActive(false);
    return popup;
}

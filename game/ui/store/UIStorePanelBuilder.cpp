/*
 * Builds the store panel, its confirm popup and the cells of its lists in code, and wires the
 * finished widgets into the components' authored fields. Build lays the body out from the top
 * down, working out a row's centre from the one above, and gives the lists' controllers builder
 * functions for their cells. The package card has one builder for two uses: the package list calls
 * it directly, and catalogue templates reach it through the registered builder, which then puts
 * their own background on it. The cell builders create the children first and add the component
 * that holds handles to them last.
 */
#include "game/ui/store/UIStorePanelBuilder.h"

#include "game/ui/UIManagedItem.h"
#include "game/ui/UIPanelKit.h"
#include "game/ui/UIPanelParts.h"
#include "game/ui/UIReactedItem.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/plaza/UIPlazaShopPopupBuilder.h"
#include "game/ui/store/UIStoreCellPool.h"
#include "game/ui/store/UIStoreConfirmPopup.h"
#include "game/ui/store/UIStoreLinkScrollerCell.h"
#include "game/ui/store/UIStoreLinkScrollerController.h"
#include "game/ui/store/UIStorePackageController.h"
#include "game/ui/store/UIStorePackageScrollerCell.h"
#include "game/ui/store/UIStorePanel.h"
#include "game/ui/store/UIStorePriceButton.h"
#include "game/ui/store/UIStoreScrollerCell.h"
#include "game/ui/store/UIStoreScrollerLayoutCell.h"
#include "game/ui/store/UIStoreScrollerLayoutController.h"
#include "game/ui/store/UIStoreView.h"

#include "engine/assets/ObjectTemplates.h"
#include "engine/core/SpawnBatch.h"
#include "engine/json/Json.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantor/UI/ScrollerFlickSnap.h"
#include "vantor/UI/WidgetFactory.h"

#include <string>

using Vantor::Localization::LocalizationData;
using Vantor::Localization::LocalizationTable;
using Vantor::UI::WidgetFactory;

namespace {

constexpr engine::Vector2 kFrame{1040.0f, 2040.0f};
// The body: the frame less its margins and title bar, its top edge 920 above its centre.
constexpr float kStorePanelWidth = 920.0f;
constexpr float kStorePanelTop = 920.0f;
// The mirror of kStorePanelTop: the body is 1840 high around its centre.
constexpr float kBottom = -920.0f;
constexpr float kStorePanelGap = 20.0f;
// Four of these take 860 of the 920; Build spreads the other 60 as three gaps of 20.
constexpr engine::Vector2 kCounter{215.0f, 90.0f};
constexpr engine::Vector2 kTab{290.0f, 110.0f};
constexpr float kLinkHeight = 300.0f;
constexpr engine::Vector2 kArrow{80.0f, 140.0f};

// A section: its title, then rows of cells 300 wide and 400 high with their spacing.
constexpr float kSectionTitle = 90.0f;
// The pitch of the grid, gap included: three columns take 900 of the 920, and a fourth would not
// fit.
constexpr float kCellWidthAndEmpty = 300.0f;
constexpr float kCellHeightAndEmpty = 400.0f;
// Less than the pitch by the gap, 10 across and 20 down. BuildSection derives the grid's spacing
// from that difference, so a change here alters the gap and not the pitch.
constexpr engine::Vector2 kCell{290.0f, 380.0f};
constexpr engine::Vector2 kPriceButton{250.0f, 90.0f};

// The height of a list row. The card in it is kStorePanelGap less, 540, and the remaining 20
// separate it from the next card.
constexpr float kPackageHeight = 560.0f;
// The most bundle items a card can show. Five widgets of 170 with gaps of 5 take 870 of the 920; a
// sixth would run from 445 to 615, past the card's edge at 460.
constexpr int kBundleWidgets = 5;

// One set of limit texts, shared by the item cells and the package cards, which get it when they
// are built.
const LocalizationData kRemain = UIText("Store/Remain");
const LocalizationData kDaily = UIText("Store/Daily");
const LocalizationData kPeriod = UIText("Store/Period");

// A dark sheet stretched over its parent, off until the cell is locked. It takes no raycasts, so a
// press still reaches what lies under it. Children added to the parent later are drawn over it, so
// the place of this call among the others decides what gets darkened.
engine::GameObject* Dark(engine::GameObject* parent) {
    engine::GameObject* lock = WidgetFactory::CreateStretched("Lock", parent);
    WidgetFactory::AddImage(*lock, {0.0f, 0.0f, 0.0f, 0.55f})->SetRaycastTarget(false);
    lock->SetActive(false);
    return lock;
}

// The sprite keeps its aspect inside `size`, so the box is an upper bound: a wide sprite leaves
// space above and below. White leaves the sprite's own colours unchanged, and without raycasts the
// picture does not block a button it sits on.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::Vector2 size,
                       engine::Vector2 position) {
    engine::GameObject* object = WidgetFactory::CreateCentred(name, parent, size, position);
    engine::Image* image = WidgetFactory::AddImage(*object, engine::Color::White());
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// The store's price button: the free or counter text, the item price and the advert mark, all hidden until a row
// is set.
UIStorePriceButton* PriceButton(engine::GameObject* parent, engine::Vector2 size, engine::Vector2 position) {
    const UIStyle& style = UIStyle::Shipped();
    engine::Text* label = nullptr;
    // CreateButton hands its own text back through `label`. That text becomes the advert text, and
    // the other contents are laid over the same button.
    engine::Button* button = UIPanelKit::CreateButton(parent, "Price", size, position, UIText("Store/Ads"),
                                                      UIPanelKit::ButtonKind::Main, &label);
    engine::GameObject* root = &button->gameObject();
    label->gameObject().SetName("Ads");
    engine::Text* inApp = UIPanelParts::Label(root, "Text", {size.x - 20.0f, size.y - 10.0f}, {},
                                              style.textSizes.button, engine::TextAnchor::MiddleCenter);
    inApp->SetColor(engine::Color::White());
    UIManagedItem* item =
        UIPanelKit::CreateItem(root, "Item", {size.x - 20.0f, size.y - 10.0f}, {}, UIPanelKit::ItemLayout::Inline);
    // The icon's centre is 45 in from the left edge. On a button 90 high the icon is 60 wide and
    // covers 15 to 75 from that edge; on one 120 high it is 90 wide and covers 0 to 90.
    engine::Image* ads = Picture(root, "AdsIcon", {size.y - 30.0f, size.y - 30.0f}, {-size.x * 0.5f + 45.0f, 0.0f});
    ads->SetSprite("icon/consumables/ticket_skipads");
    // The left offset is the button's height, which clears the icon: 90 against an icon ending at
    // 75, or 120 against one ending at 90.
    label->gameObject().GetComponent<engine::RectTransform>()->SetOffsetMin({size.y, 8.0f});
    auto* price = root->AddComponent<UIStorePriceButton>();
    price->btn = button;
    price->txtInAppPrice = inApp;
    price->uiManagedItem = item;
    price->adsIcon = ads;
    price->txtAds = label;
    inApp->gameObject().SetActive(false);
    item->gameObject().SetActive(false);
    ads->gameObject().SetActive(false);
    label->gameObject().SetActive(false);
    return price;
}

UIStoreScrollerCell* BuildItemCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred("StoreCell", &parent, kCell);
    UIPanelParts::Card(root, "Card", kCell, {});
    engine::Image* icon = Picture(root, "Icon", {140.0f, 140.0f}, {0.0f, 100.0f});
    engine::Image* label = Picture(root, "Label", {110.0f, 55.0f}, {-80.0f, 160.0f});
    engine::Text* name = UIPanelParts::Label(root, "Name", {270.0f, 56.0f}, {0.0f, 2.0f}, style.textSizes.small,
                                             engine::TextAnchor::MiddleCenter);
    engine::Text* remain =
        UIPanelParts::Label(root, "Remain", {270.0f, 40.0f}, {0.0f, -44.0f}, 30, engine::TextAnchor::MiddleCenter);
    engine::Text* period =
        UIPanelParts::Label(root, "Period", {270.0f, 52.0f}, {0.0f, -90.0f}, 26, engine::TextAnchor::MiddleCenter);
    remain->SetColor(style.colors.mutedInk);
    period->SetColor(style.colors.mutedInk);
    // Added before the price button, so the lock darkens the card and its texts but leaves the
    // price bright.
    engine::GameObject* lock = Dark(root);
    // The centre is 60 above the cell's lower edge, at -190 + 60 = -130, so the button spans 15 to
    // 105 above that edge.
    UIStorePriceButton* price = PriceButton(root, kPriceButton, {0.0f, -kCell.y * 0.5f + 60.0f});
    auto* cell = root->AddComponent<UIStoreScrollerCell>();
    cell->itemName = name;
    cell->labelImage = label;
    cell->icon = icon;
    cell->limitPeriodText = period;
    cell->limitRemainText = remain;
    cell->uiPrice = price;
    cell->lockBlackImage = {lock};
    cell->localRemain = kRemain;
    cell->localDaily = kDaily;
    cell->localPeriod = kPeriod;
    return cell;
}

// Makes a section without store cells: a title picture and the grid under it. The cells come from
// the pool that the section controller is given, and the section's component gets the grid as
// storeLayoutGroup.
engine::RecyclingCellView* BuildSection(engine::GameObject& parent) {
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred("StoreSection", &parent, {kStorePanelWidth, 480.0f});
    engine::Image* title = Picture(root, "Title", {kStorePanelWidth - 40.0f, kSectionTitle - 10.0f}, {});
    auto* titleRect = title->gameObject().GetComponent<engine::RectTransform>();
    // Pinned to the top edge, so the title stays in place when the section's height changes: 5 of
    // space, 80 of picture, then 5 more before the grid begins at 90.
    titleRect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 5.0f, kSectionTitle - 10.0f);
    engine::GameObject* grid = WidgetFactory::CreateStretched("Grid", root);
    // Lowers the upper edge alone, so the grid takes whatever height the title leaves: 390 at the
    // built height of 480.
    grid->GetComponent<engine::RectTransform>()->SetOffsetMax({0.0f, -kSectionTitle});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(kCell);
    layout->SetSpacing({kCellWidthAndEmpty - kCell.x, kCellHeightAndEmpty - kCell.y});
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    auto* cell = root->AddComponent<UIStoreScrollerLayoutCell>();
    cell->storeLayoutGroup = grid;
    cell->layoutTitle = title;
    return cell;
}

// Makes one page of the link strip, as wide as the strip itself. The root carries the button, and
// the picture over it takes no raycasts, so a press on the picture lands on the button.
engine::RecyclingCellView* BuildLinkCell(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    engine::SpawnBatch batch;
    engine::GameObject* root = WidgetFactory::CreateCentred("StoreLink", &parent, {kStorePanelWidth, kLinkHeight});
    engine::Image* background = WidgetFactory::AddImage(*root, style.colors.card, style.sprites.card);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    engine::GameObject* pictureObject = WidgetFactory::CreateStretched("Image", root);
    engine::Image* picture = WidgetFactory::AddImage(*pictureObject, engine::Color::White());
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    // The text is 220 narrower than the page: 700 leaves 110 at either side, and the arrows over
    // the strip's ends take 80 of that.
    engine::Text* text =
        UIPanelParts::Label(root, "Text", {kStorePanelWidth - 220.0f, 80.0f}, {0.0f, -kLinkHeight * 0.5f + 50.0f},
                            style.textSizes.body, engine::TextAnchor::MiddleCenter);
    // Added last, so it darkens the picture and the text alike.
    engine::GameObject* lock = Dark(root);
    auto* cell = root->AddComponent<UIStoreLinkScrollerCell>();
    cell->image = picture;
    cell->text = text;
    cell->btn = button;
    cell->lockBlackImage = lock;
    return cell;
}

// A package template's own background: {"background": {"color": {"r", "g", "b", "a"}, "sprite": key}}, either part
// optional; the kit's card stays where the template gives none.
void ApplyBackground(UIStorePackageScrollerCell& card, const engine::JsonValue& params) {
    engine::Image* image = card.backgroundImage.Get();
    // Parameters that are no JSON object, such as null, leave the card as it was built.
    if (image == nullptr || !params.is_object())
        return;
    const auto background = params.find("background");
    if (background == params.end() || !background->is_object())
        return;
    if (const auto color = background->find("color"); color != background->end()) {
        const engine::JsonResult<engine::Color> read = engine::Json::FromJsonValue<engine::Color>(*color);
        // A colour that cannot be read leaves the kit's colour in place, and the sprite below is
        // still tried.
        if (!read.failed)
            image->SetColor(read.value);
    }
    if (const auto sprite = background->find("sprite"); sprite != background->end() && sprite->is_string())
        image->SetSprite(sprite->get<std::string>());
}

} // namespace

// Makes one package card of 920 by 540 with blank contents for SetData to fill. Positions count
// from the card's centre, so its upper left corner is at -460, 270 and its lower right one at 460,
// -270.
UIStorePackageScrollerCell* UIStorePanelBuilder::BuildPackageCard(engine::GameObject& parent) {
    const UIStyle& style = UIStyle::Shipped();
    // The card's Awake subscribes through priceButton, which is assigned after AddComponent. Awake
    // must therefore not run before the assignments at the end, and building and wiring belong in
    // the same batch.
    engine::SpawnBatch batch;
    const engine::Vector2 size{kStorePanelWidth, kPackageHeight - kStorePanelGap};
    engine::GameObject* root = WidgetFactory::CreateCentred("StorePackage", &parent, size);
    engine::GameObject* backgroundObject = WidgetFactory::CreateStretched("Background", root);
    engine::Image* background = WidgetFactory::AddImage(*backgroundObject, style.colors.card, style.sprites.card);
    background->SetRaycastTarget(false);
    // The left margin line, -460 + 30 = -430. A label's centre is this plus half its width: the
    // title, 600 wide, is centred at -430 + 300 = -130.
    const float left = -size.x * 0.5f + 30.0f;
    engine::Text* title = UIPanelParts::Label(root, "Title", {600.0f, 70.0f}, {left + 300.0f, size.y * 0.5f - 55.0f},
                                              style.textSizes.title, engine::TextAnchor::MiddleLeft);
    title->SetFontStyle(engine::FontStyle::Bold);
    engine::Text* description =
        UIPanelParts::Label(root, "Description", {640.0f, 90.0f}, {left + 320.0f, size.y * 0.5f - 135.0f},
                            style.textSizes.small, engine::TextAnchor::UpperLeft);
    engine::Image* label = Picture(root, "Label", {150.0f, 70.0f}, {size.x * 0.5f - 100.0f, size.y * 0.5f - 55.0f});
    std::vector<engine::Handle<UIManagedItem>> items;
    const float itemWidth = 170.0f;
    for (int i = 0; i < kBundleWidgets; ++i) {
        // The centres come to -345, -170, 5, 180 and 355. The last widget ends at 440, 20 short of
        // the card's edge.
        const float x = -size.x * 0.5f + 30.0f + itemWidth * 0.5f + i * (itemWidth + 5.0f);
        UIManagedItem* item =
            UIPanelKit::CreateItem(root, "Item " + std::to_string(i), {itemWidth, 160.0f}, {x, -20.0f});
        // Off until SetData switches on as many as the bundle needs.
        item->gameObject().SetActive(false);
        items.emplace_back(item);
    }
    // Runs from -430 to 130, as the period text below does; the price button begins at 150, so
    // long limit texts have to fit before it.
    engine::Text* remain =
        UIPanelParts::Label(root, "Remain", {560.0f, 44.0f}, {left + 280.0f, -size.y * 0.5f + 110.0f},
                            style.textSizes.small, engine::TextAnchor::MiddleLeft);
    engine::Text* period = UIPanelParts::Label(root, "Period", {560.0f, 64.0f}, {left + 280.0f, -size.y * 0.5f + 50.0f},
                                               30, engine::TextAnchor::MiddleLeft);
    remain->SetColor(style.colors.mutedInk);
    period->SetColor(style.colors.mutedInk);
    engine::GameObject* lock = Dark(root);
    UIStorePriceButton* price = PriceButton(root, {280.0f, 100.0f}, {size.x * 0.5f - 170.0f, -size.y * 0.5f + 80.0f});
    auto* card = root->AddComponent<UIStorePackageScrollerCell>();
    card->backgroundImage = background;
    card->labelImage = label;
    card->managedItems = items;
    card->titleText = title;
    card->descriptionText = description;
    card->limitPeriodText = period;
    card->limitRemainText = remain;
    card->priceButton = price;
    card->lockBlackImage = {lock};
    card->localRemain = kRemain;
    card->localDaily = kDaily;
    card->localPeriod = kPeriod;
    return card;
}

// Makes the catalogue's package templates buildable: the registered builder makes a plain card and
// puts the background from the template's parameters on it. Until this has run, TemplateBackground
// has no builder for such a template, and the card keeps its own background.
void UIStorePanelBuilder::RegisterTemplates() {
    engine::ObjectTemplates::RegisterBuilder(PackageTemplateBuilder,
                                             [](const engine::JsonValue& params, engine::GameObject* parent) {
                                                 // The card is built by reference to its parent, so a
                                                 // null one has to be turned away here. The cast
                                                 // gives both returns of the lambda one type; a bare
                                                 // nullptr would not compile beside the pointer
                                                 // returned below.
                                                 if (parent == nullptr)
                                                     return static_cast<engine::GameObject*>(nullptr);
                                                 UIStorePackageScrollerCell* card = BuildPackageCard(*parent);
                                                 ApplyBackground(*card, params);
                                                 return &card->gameObject();
                                             });
}

UIStorePanel* UIStorePanelBuilder::Build(engine::GameObject* canvas) {
    // Comes first, so that the builder is there by the time a package card is drawn with a
    // template.
    RegisterTemplates();
    UIStorePanel* panel = nullptr;
    {
        // The braces end the batch once the whole panel is wired and before it is hidden below.
        engine::SpawnBatch batch;
        const UIPanelKit::Window window = UIPanelKit::CreateWindow(canvas, "StorePanel", kFrame, UIText("Store/Title"));
        engine::GameObject* body = window.body;

        // The four currencies.
        const float counterY = kStorePanelTop - kCounter.y * 0.5f;
        const char* counterNames[] = {"Coin", "Gem", "Acorn", "Shell"};
        UIReactedItem* counters[4] = {};
        for (int i = 0; i < 4; ++i) {
            // Steps of 215 + 20 from the left edge put the centres at -352.5, -117.5, 117.5 and
            // 352.5.
            const float x = -kStorePanelWidth * 0.5f + kCounter.x * 0.5f +
                            i * (kCounter.x + (kStorePanelWidth - 4 * kCounter.x) / 3.0f);
            counters[i] = UIPanelKit::CreateCounter(body, counterNames[i], kCounter, {x, counterY}).item;
        }

        // Half the row above, the gap and half this row: 875 - 45 - 20 - 55 = 755. The strip below
        // follows the same sum, 755 - 55 - 20 - 150 = 530, so a changed height moves what lies
        // under it.
        const float tabY = counterY - kCounter.y * 0.5f - kStorePanelGap - kTab.y * 0.5f;
        // Three tabs of 290 and two gaps of 25 fill the 920 exactly. The order of the texts must
        // match `order` further down, which gives the tabs their categories.
        const UIPanelKit::TabRow tabs = UIPanelKit::CreateTabRow(
            body, {UIText("Store/Tab/Package"), UIText("Store/Tab/Currency"), UIText("Store/Tab/Game")}, kTab, 25.0f,
            {0.0f, tabY});

        // The link strip, one page per link, with its arrows over its ends.
        const float linkY = tabY - kTab.y * 0.5f - kStorePanelGap - kLinkHeight * 0.5f;
        engine::RecyclingScrollList* links =
            UIPanelParts::List(body, "Links", {kStorePanelWidth, kLinkHeight}, {0.0f, linkY}, 0.0f);
        links->SetScrollDirection(engine::RecyclingScrollList::ScrollDirection::Horizontal);
        links->SetSnapping(true);
        links->SetSnapWatchOffset(0.5f);
        links->SetSnapJumpToOffset(0.0f);
        links->SetSnapCellCenterOffset(0.0f);
        auto* snap = links->gameObject().AddComponent<ScrollerFlickSnap>();
        snap->scroller = links;
        snap->scrollerType = ScrollerFlickSnap::ScrollerType::Horizontal;
        auto* linkController = links->gameObject().AddComponent<UIStoreLinkScrollerController>();
        linkController->scroller = links;
        linkController->flickSnap = snap;
        linkController->cellTemplate = BuildLinkCell;
        // The strip scrolls sideways, so the size of a cell is its width, and rowHeight takes the
        // page width here.
        linkController->rowHeight = kStorePanelWidth;
        // Made after the strip and so drawn over it. The centre is half an arrow in from the edge,
        // -460 + 40 = -420; the right arrow mirrors it at 420.
        engine::Button* leftBtn =
            UIPanelKit::CreateButton(body, "Left", kArrow, {-kStorePanelWidth * 0.5f + kArrow.x * 0.5f, linkY},
                                     UIText("Store/Left"), UIPanelKit::ButtonKind::Second);
        engine::Button* rightBtn =
            UIPanelKit::CreateButton(body, "Right", kArrow, {kStorePanelWidth * 0.5f - kArrow.x * 0.5f, linkY},
                                     UIText("Store/Right"), UIPanelKit::ButtonKind::Second);

        // The lists fill the rest of the body.
        const float listTop = linkY - kLinkHeight * 0.5f - kStorePanelGap;
        // With the strip at 530, listTop is 530 - 150 - 20 = 360. The lists are then 360 + 920 =
        // 1280 high, centred at -280.
        const engine::Vector2 listSize{kStorePanelWidth, listTop - kBottom};
        const engine::Vector2 listAt{0.0f, (listTop + kBottom) * 0.5f};
        engine::GameObject* content = WidgetFactory::CreateCentred("Content", body, listSize, listAt);

        // The package list and the sections list fill the same area of `content`, so one has to be
        // hidden while the other shows. The package controller's SetScroller does that for its own
        // list.
        engine::RecyclingScrollList* packages = UIPanelParts::List(content, "Packages", listSize, {}, 0.0f);
        auto* packageController = packages->gameObject().AddComponent<UIStorePackageController>();
        packageController->scroller = packages;
        packageController->rowHeight = kPackageHeight;
        // Wrapped in a lambda that returns the list's cell type, since BuildPackageCard returns
        // the derived card.
        packageController->cellTemplate = [](engine::GameObject& parent) -> engine::RecyclingCellView* {
            return UIStorePanelBuilder::BuildPackageCard(parent);
        };

        engine::RecyclingScrollList* sections = UIPanelParts::List(content, "Sections", listSize, {}, 0.0f);
        engine::GameObject* poolObject = WidgetFactory::CreateWidget("CellPool", content);
        auto* pool = poolObject->AddComponent<UIStoreCellPool>();
        pool->cellTemplate = BuildItemCell;
        // The pool's object is switched off, so whatever is kept under it is not drawn.
        poolObject->SetActive(false);
        auto* sectionController = sections->gameObject().AddComponent<UIStoreScrollerLayoutController>();
        sectionController->scroller = sections;
        sectionController->sectionTemplate = BuildSection;
        sectionController->pool = pool;
        sectionController->cellHeightAndEmpty = kCellHeightAndEmpty;
        sectionController->cellTitleHeight = kSectionTitle;
        sectionController->cellWidthAndEmpty = kCellWidthAndEmpty;
        sectionController->preloadNumFacilityCell = 12;

        auto* view = content->AddComponent<UIStoreView>();
        view->uiStoreLinkScrollerController = linkController;
        view->uiStoreScrollerLayoutController = sectionController;
        view->uiStorePackageController = packageController;
        view->leftBtn = leftBtn;
        view->rightBtn = rightBtn;

        panel = window.root->AddComponent<UIStorePanel>();
        panel->view = view;
        panel->currencyUICoin = counters[0];
        panel->currencyUIGem = counters[1];
        panel->currencyUIAcorn = counters[2];
        panel->currencyUIShell = counters[3];
        // Must follow the enum's order, since Open looks a tab up at the category less one. It has
        // three entries, so a further tab needs one here as well as a text in the tab row.
        const Store::Category order[] = {Store::Category::Package, Store::Category::Currency, Store::Category::Game};
        for (std::size_t i = 0; i < tabs.tabs.size(); ++i)
            panel->categories.push_back({order[i], tabs.tabs[i]});
        for (engine::GameObject* badge : tabs.badges)
            badge->SetActive(false);
        UIPanelKit::AttachClose(window, *panel);
    }
    // Handed over hidden. Enabling the panel starts its refresh loop, so it stays idle until it is
    // opened.
    panel->gameObject().SetActive(false);
    return panel;
}

UIStoreConfirmPopup* UIStorePanelBuilder::BuildConfirm(engine::GameObject* canvas) {
    const UIStyle& style = UIStyle::Shipped();
    UIStoreConfirmPopup* popup = nullptr;
    {
        engine::SpawnBatch batch;
        const UIPanelKit::Window window =
            UIPanelKit::CreateWindow(canvas, "StoreConfirmPopup", {900.0f, 1000.0f}, UIText("Store/Confirm/Title"));
        engine::GameObject* body = window.body;
        engine::Image* icon = Picture(body, "Icon", {260.0f, 260.0f}, {0.0f, 230.0f});
        engine::Text* name = UIPanelParts::Label(body, "Name", {740.0f, 70.0f}, {0.0f, 50.0f}, style.textSizes.title,
                                                 engine::TextAnchor::MiddleCenter);
        name->SetFontStyle(engine::FontStyle::Bold);
        engine::Text* description = UIPanelParts::Label(body, "Description", {740.0f, 150.0f}, {-0.0f, -70.0f},
                                                        style.textSizes.body, engine::TextAnchor::MiddleCenter);
        // The two buttons are 340 wide and centred at 190 and -190, so they end at 20 and -20 with
        // a gap of 40 between them.
        UIStorePriceButton* price = PriceButton(body, {340.0f, 120.0f}, {190.0f, -300.0f});
        engine::Button* cancel = UIPanelKit::CreateButton(body, "Cancel", {340.0f, 120.0f}, {-190.0f, -300.0f},
                                                          UIText("Popup/Cancel"), UIPanelKit::ButtonKind::Close);
        popup = window.root->AddComponent<UIStoreConfirmPopup>();
        popup->btnPrice = price;
        // The window's close button counts as a cancel too, so the popup treats both ways out
        // alike.
        popup->btnCancels = {cancel, window.close};
        popup->nameText = name;
        popup->descriptionText = description;
        popup->icon = icon;
    }
    popup->gameObject().SetActive(false);
    return popup;
}

// Lists text keys used by the store's widgets, followed by those of the plaza shop popup;
// duplicates are not removed. The vector holds views: the ones written here point at literals, and
// the plaza's characters have to outlive its own vector, which ends with this call.
std::vector<std::string_view> UIStorePanelBuilder::TextKeys() {
    std::vector<std::string_view> keys = {"Store/Title",  "Store/Tab/Package", "Store/Tab/Currency", "Store/Tab/Game",
                                          "Store/Remain", "Store/Daily",       "Store/Period",       "Store/Ads",
                                          "Store/Left",   "Store/Right",       "Store/Confirm/Title"};
    const std::vector<std::string_view> plaza = UIPlazaShopPopupBuilder::TextKeys();
    keys.insert(keys.end(), plaza.begin(), plaza.end());
    return keys;
}

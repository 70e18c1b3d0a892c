#include "game/dev/AutoPlayer.h"

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/farm/HarvestObject.h"
#include "game/objects/staff/DeliveryStaff.h"
#include "game/scenes/CumulativeParameters.h"
#include "game/scenes/DeliveryManager.h"
#include "game/scenes/IPlayUIManager.h"
#include "game/tables/ItemMakingTable.h"
#include "game/tables/DeliveryOrderTableUnit.h"
#include "game/tables/defines/FacilityLayout.h"
#include "game/objects/idle/IdleRewardCounter.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/objects/staff/StaffObject.h"
#include "game/tables/FlowerBuyerTableUnit.h"
#include "game/scenes/LoadedObjectManager.h"
#include "game/scenes/PlayCameraController.h"
#include "game/scenes/PlaySceneBuilder.h"
#include "game/scenes/PlaySceneMain.h"
#include "game/scenes/PlayUIStandIn.h"
#include "game/scenes/PlazaShopHandler.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/QuestManager.h"
#include "game/scenes/UIAdsRewardPanelTypes.h"
#include "game/scenes/VisitorManager.h"
#include "game/scenes/quests/BaseQuest.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/Area.h"
#include "game/tables/AppDefines.h"
#include "game/tables/HarvesterTableUnit.h"
#include "game/tables/PlazaShopTable.h"
#include "game/tables/PromotionalTicketTableUnit.h"
#include "game/tables/TableContainer.h"
#include "vantor/Conditions/Checker.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/Managed/CodeName.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

namespace {

using Managed::AreaCode;
using Managed::Code;

constexpr AreaCode kAllAreas[] = {AreaCode::FlowerShop, AreaCode::FlowerWorkshop, AreaCode::Plaza, AreaCode::Farm,
                                  AreaCode::Aquarium,   AreaCode::Forest,         AreaCode::Desert};

AppDataManager& Data() {
    return *AppDataManager::Instance();
}
TableContainer& Tables() {
    return *Data().Tables();
}
StorageContainer& Storages() {
    return *Data().Storages();
}

std::string Name(Code code, int id) {
    if (const ManagedTableUnit* row = Data().GetManagedTableUnit(code, id)) {
        const std::string name = row->localName.GetLocalizedString();
        if (!name.empty())
            return name + " (" + std::to_string(id) + ")";
    }
    return Managed::CodeName(code) + " " + std::to_string(id);
}

// Where a finger touches a facility: the middle of its touch shape.
engine::Vector2 TouchPoint(const FacilityObject& facility) {
    const engine::Collider2D* collider = facility.touchCollider.Get();
    return collider != nullptr ? collider->WorldCenter() : facility.Position();
}

std::string Step(const BaseQuest& quest) {
    const auto& row = quest.TableUnit();
    return "step " + std::to_string(row->id) + " (" + Quest::ToString(row->condition) + ")";
}

} // namespace

AutoPlayer::AutoPlayer(Options options) : _options(std::move(options)) {}

AutoPlayTimeline AutoPlayer::Run() {
    _timeline = AutoPlayTimeline{};
    _timeline.frameDelta = _options.frameDelta;
    engine::Random::InitState(_options.seed);
    // The clock follows the frames: unscaled time, so it also runs while an advert holds the game.
    const auto start = std::chrono::system_clock::time_point(std::chrono::seconds(_options.startUnixSeconds));
    engine::WallClock::SetSource([start] {
        return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                           std::chrono::duration<double>(engine::Time::UnscaledTimeSeconds()));
    });
    if (!LoadScene())
        return _timeline;
    if (const auto* rows = Tables().Quest().GetList(Quest::Category::Tutorial))
        _timeline.lineLength = static_cast<int>(rows->size());
    for (const auto& payment : Storages().World().GetDroppedItems(DropItem::Kind::Payment))
        _seenPayments.insert(payment.dataID);
    _startSeconds = engine::Time::TimeSeconds();
    _fingerprint = Fingerprint();
    Observe();
    while (!Finished()) {
        if (GameMinutes() >= _options.maxGameMinutes) {
            _timeline.failure = "the run's " + std::to_string(static_cast<int>(_options.maxGameMinutes)) +
                                " game minutes are over at " +
                                (_blocker.empty() ? std::string("the end of the line") : _blocker) + " (" +
                                DescribeWorld() + ")";
            break;
        }
        const bool acted = PlayFrame();
        if (_cannotDo) {
            _timeline.failure = _blocker + " (" + DescribeWorld() + ")";
            break;
        }
        // Whether anything changed is asked at the player's pace: nothing it does happens between two actions.
        if (acted && Stuck())
            break;
    }
    _timeline.endMinutes = GameMinutes();
    std::sort(_timeline.steps.begin(), _timeline.steps.end(),
              [](const auto& a, const auto& b) { return a.minutes < b.minutes; });
    return _timeline;
}

bool AutoPlayer::LoadScene() {
    PlaySceneBuilder::Options options;
    // The player dismisses every panel itself, with the answer it chooses.
    options.closePanelsAtEndOfFrame = false;
    PlaySceneBuilder::Register(options);
    if (!engine::SceneManager::LoadScene(AppDefines::SCENE_PLAY)) {
        _timeline.failure = "the play scene could not be loaded";
        return false;
    }
    const bool playing = engine::Runtime::RunUntil(
        [this] {
            DismissPanels();
            return PlaySceneMain::Instance() != nullptr && PlaySceneMain::Instance()->IsOnPlaying();
        },
        static_cast<int>(std::ceil(60.0f / _options.frameDelta)), engine::Runtime::Seconds(_options.frameDelta));
    _timeline.frames = engine::Time::FrameCount();
    if (!playing)
        _timeline.failure = "the play scene did not start playing within a minute";
    return playing && AppDataManager::Instance() != nullptr && QuestManager::Instance() != nullptr;
}

bool AutoPlayer::PlayFrame() {
    engine::Runtime::Step(engine::Runtime::Seconds(_options.frameDelta));
    ++_timeline.frames;
    DismissPanels();
    Observe();
    if (_advertPending || engine::Time::TimeScale() == 0.0f)
        return false;
    // The player acts at its own pace, not the frame's: one action per ActionInterval of game time.
    if (engine::Time::TimeSeconds() < _nextActionSeconds)
        return false;
    _nextActionSeconds = engine::Time::TimeSeconds() + ActionInterval;
    ClaimRewards();
    if (BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder();
        quest != nullptr && quest->IsOngoing())
        DoStep(*quest);
    TouchCollectables();
    return true;
}

void AutoPlayer::DismissPanels() {
    auto* ui = engine::FindObjectOfType<PlayUIStandIn>();
    if (ui == nullptr)
        return;
    for (int guard = 0; guard < 16 && !ui->OpenPanels().empty(); ++guard) {
        const std::string panel = ui->OpenPanels().back().panel;
        if (panel == PlayUIStandIn::DialoguePanel) {
            if (!ui->SkipDialogue() && !ui->EndDialoguePhase())
                ui->CloseDialogue();
            if (ui->IsOpen(PlayUIStandIn::DialoguePanel))
                ui->CloseDialogue();
            continue;
        }
        if (panel == "Confirm" && _advertPending) {
            // The advert the player asked for.
            ui->Close(panel, Vantor::UI::UIConfirmPanel::Results{true});
            continue;
        }
        if (panel == "HarvestPopup") {
            StartHarvest();
            ui->Close(panel);
            continue;
        }
        if (panel == "SpriteConfirm" && _confirmWatering) {
            // The harvester asks whether to water the crop.
            _confirmWatering = false;
            ui->Close(panel, Vantor::UI::UIConfirmPanel::Results{true});
            continue;
        }
        if (panel == "AdsReward") {
            if (_advertPending)
                break;
            if (!_advertOnIdleReward) {
                ui->Close(panel, UIAdsRewardPanelTypes::Results{UIAdsRewardPanelTypes::Code::BasicReward});
                continue;
            }
            // The panel's advert button: the panel closes with the advert amount once the advert rewarded.
            _advertPending = true;
            RewardedAdHandler::Instance()->TryShowRewardedAd(true, "", [this](bool success) {
                _advertPending = false;
                _advertOnIdleReward = false;
                if (auto* shown = engine::FindObjectOfType<PlayUIStandIn>())
                    shown->Close("AdsReward", UIAdsRewardPanelTypes::Results{
                                                  success ? UIAdsRewardPanelTypes::Code::AdReward
                                                          : UIAdsRewardPanelTypes::Code::BasicReward});
            });
            continue;
        }
        ui->Close(panel);
    }
}

void AutoPlayer::Observe() {
    const double now = GameMinutes();
    auto* quests = QuestManager::Instance();
    if (quests != nullptr)
        if (const auto* list = quests->GetQuests(Quest::Category::Tutorial, false))
            for (BaseQuest* quest : *list)
                if (quest != nullptr && quest->IsCleared() && _cleared.insert(quest->TableUnit()->id).second) {
                    _timeline.steps.push_back(
                        {quest->TableUnit()->id, Quest::ToString(quest->TableUnit()->condition), now});
                    Record("step " + std::to_string(quest->TableUnit()->id) + " " +
                           Quest::ToString(quest->TableUnit()->condition) + " completes");
                }
    if (!_timeline.firstSaleMinutes && AppDataManager::Instance() != nullptr)
        for (const auto& payment : Storages().World().GetDroppedItems(DropItem::Kind::Payment))
            if (!_seenPayments.count(payment.dataID)) {
                _timeline.firstSaleMinutes = now;
                Record("the first sale");
                break;
            }
    if (AppDataManager::Instance() != nullptr)
        for (AreaCode area : kAllAreas)
            if (!_areasSeen.count(static_cast<int>(area)) && Storages().World().IsOpenedArea(area)) {
                _areasSeen.insert(static_cast<int>(area));
                _timeline.areas.push_back({area, now});
                Record(Managed::CodeName(area) + " opens");
            }
}

bool AutoPlayer::Finished() const {
    const int last = _options.lastQuestID;
    const bool lineDone = last != 0 ? _cleared.count(last) > 0 : _timeline.LineDone();
    if (!lineDone)
        return false;
    return !_options.untilAllAreasOpen || _timeline.areas.size() == std::size(kAllAreas);
}

std::string AutoPlayer::Fingerprint() const {
    std::string print = std::to_string(_cleared.size());
    const auto add = [&print](std::string_view part) {
        print += '/';
        print += part;
    };
    add(std::to_string(Storages().User().Exp()));
    for (const auto& row : Tables().Currency().GetList())
        add(std::to_string(Storages().Currency().GetAmount(row->currencyCode)));
    for (DropItem::Kind kind : {DropItem::Kind::Payment, DropItem::Kind::Garbage, DropItem::Kind::FishingBait})
        add(std::to_string(Storages().World().GetDroppedItemCount(kind)));
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        add(counter->SpriteCategory());
    if (BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder())
        add(std::to_string(quest->GetQuestData().numValue));
    return print;
}

bool AutoPlayer::Stuck() {
    // The step stands still while income flows: only a price is worth waiting for.
    BaseQuest* current = QuestManager::Instance()->GetAliveTutorialByOrder();
    const std::string step = std::to_string(_cleared.size()) + "/" +
                             (current != nullptr ? std::to_string(current->GetQuestData().numValue) : std::string());
    if (step != _stepPrint || _waitingForPrice) {
        _stepPrint = step;
        _lastStepMinutes = GameMinutes();
    } else if (GameMinutes() - _lastStepMinutes >= _options.stuckStepMinutes) {
        _timeline.failure = "the step has not moved for " +
                            std::to_string(static_cast<int>(_options.stuckStepMinutes)) +
                            " game minutes and no price is being saved for, at " +
                            (current != nullptr ? Step(*current) : std::string("the end of the line")) +
                            (_blocker.empty() ? std::string() : ": " + _blocker) + " (" + DescribeWorld() + ")";
        return true;
    }
    const std::string print = Fingerprint();
    if (print != _fingerprint) {
        _fingerprint = print;
        _lastChangeMinutes = GameMinutes();
        return false;
    }
    if (GameMinutes() - _lastChangeMinutes < _options.stuckMinutes)
        return false;
    BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder();
    _timeline.failure = "nothing the player can do has changed anything for " +
                        std::to_string(static_cast<int>(_options.stuckMinutes)) + " game minutes, at " +
                        (quest != nullptr ? Step(*quest) : std::string("the end of the line")) +
                        (_blocker.empty() ? std::string() : ": " + _blocker) + " (" + DescribeWorld() + ")";
    return true;
}

void AutoPlayer::ClaimRewards() {
    BaseQuest* quest = QuestManager::Instance()->GetAliveTutorialByOrder();
    if (quest != nullptr && quest->GetQuestData().IsRewardable()) {
        QuestManager::Instance()->CollectReward(Quest::Category::Tutorial, quest->TableUnit()->id);
        _blocker.clear();
        _callTaps = 0;
    }
}

void AutoPlayer::DoStep(BaseQuest& quest) {
    const QuestTableUnit& row = *quest.TableUnit();
    const int id = row.itemValue.id;
    const std::string step = Step(quest) + ": ";
    _blocker.clear();
    _waitingForPrice = false;
    switch (row.condition) {
    case Quest::Condition::CollectFacility:
        BuyFacility(id);
        break;
    case Quest::Condition::CollectStaff:
        HireStaff(id);
        break;
    case Quest::Condition::CollectAreaProduct:
        LearnProduct(id);
        break;
    case Quest::Condition::OpenArea:
        OpenArea(static_cast<AreaCode>(id));
        break;
    case Quest::Condition::CallFlowerBuyers:
        TapCallButton();
        break;
    case Quest::Condition::CallFlowerBuyersByPromotionalTicket:
        UseFlyer();
        break;
    case Quest::Condition::ReceiveDailyBonus:
        TakeDailyBonus();
        break;
    case Quest::Condition::ReceiveBasicPassReward:
        TakePassReward();
        break;
    case Quest::Condition::ShowRewardedAd:
        WatchAdvert();
        break;
    case Quest::Condition::BuyingAtPlazaShop:
        BuyAtPlaza();
        break;
    case Quest::Condition::Harvest:
        Harvest();
        break;
    case Quest::Condition::MakingBouquet:
        MakeBouquet(0);
        break;
    case Quest::Condition::DeliveryBouquet:
        DeliverBouquet();
        break;
    case Quest::Condition::Fishing:
    case Quest::Condition::PuttingFishInTank:
        // The fishing game and the aquarium display answer with the not-ready notice: no catch, no fish to show.
        _blocker = "the fishing game and the aquarium display are not open yet: the angler's and the display's "
                   "panels show the not-ready notice";
        _cannotDo = true;
        break;
    default:
        // Nothing the world offers does this step: waiting cannot help, so the run ends here.
        _blocker = "the scripted player knows no way the world offers to do this";
        _cannotDo = true;
        break;
    }
    if (!_blocker.empty())
        _blocker = step + _blocker;
}

bool AutoPlayer::Buy(const Managed::Item& price, const Conditions::Data* first, const Conditions::Data* second,
                     const std::string& what, const std::function<bool()>& take, int consumeWhere) {
    for (const Conditions::Data* conditions : {first, second})
        if (conditions != nullptr) {
            const auto [met, reason] = Conditions::Checker::CheckConditions(*conditions);
            if (!met) {
                _blocker = what + " is locked (" + reason + ")";
                return false;
            }
        }
    if (price.code != Code::None && price.amount > 0) {
        const std::int64_t held = Data().GetCollectedAmount(price.code, price.id);
        if (held < price.amount) {
            _blocker = what + " costs " + std::to_string(price.amount) + " " + Name(price.code, price.id) +
                       ", the player holds " + std::to_string(held);
            _waitingForPrice = true;
            return false;
        }
        if (!Data().ConsumeManagedItem(price, static_cast<Managed::ConsumeWhere>(consumeWhere))) {
            _blocker = "paying for " + what + " was refused";
            return false;
        }
    }
    if (!take()) {
        _blocker = what + " was paid for and not given";
        return false;
    }
    Data().Save(false);
    return true;
}

bool AutoPlayer::BuyFacility(int id) {
    const auto row = Tables().Facility().GetUnit(id);
    if (!row) {
        _blocker = "there is no facility " + std::to_string(id);
        return false;
    }
    return Buy(row->price, &row->unlockConditions, &row->buyableConditions, Name(Code::Facility, id),
               [id, exp = row->holdingExp] {
                   // The facility panel's purchase: the holding experience, then the facility into its slot.
                   Data().IncreaseExp(exp, Managed::CollectHow::BuyFacility);
                   return Data().CollectManagedItem(Code::Facility, id, 1, Managed::CollectHow::BuyFacility);
               },
               static_cast<int>(Managed::ConsumeWhere::BuyFacility));
}

bool AutoPlayer::HireStaff(int id) {
    const auto row = Tables().Staff().GetUnit(id);
    const Staff::Grade* grade = row ? row->GetGradeData(0) : nullptr;
    if (grade == nullptr) {
        _blocker = "there is no staff member " + std::to_string(id);
        return false;
    }
    return Buy(grade->price, &row->unlockConditions, &grade->upgradableConditions, Name(Code::Staff, id),
               [id, code = row->staffCode] {
                   // The staff panel's hire: the new member starts work at once.
                   if (!Data().CollectManagedItem(Code::Staff, id, 1, Managed::CollectHow::BuyStaff))
                       return false;
                   if (LoadedObjectManager* spawner = LoadedObjectManager::Instance())
                       spawner->SpawnStaffMember(code, 0);
                   return true;
               },
               static_cast<int>(Managed::ConsumeWhere::BuyStaff));
}

bool AutoPlayer::LearnProduct(int id) {
    const auto row = Tables().AreaProduct().GetUnit(id);
    const AreaProduct::Grade* grade = row ? row->GetGradeData(0) : nullptr;
    if (grade == nullptr) {
        _blocker = "there is no product " + std::to_string(id);
        return false;
    }
    return Buy(grade->price, &row->unlockConditions, &grade->upgradableConditions, Name(Code::AreaProduct, id),
               [id] {
                   return Data().CollectManagedItem(Code::AreaProduct, id, 1, Managed::CollectHow::BuyAreaProduct);
               },
               static_cast<int>(Managed::ConsumeWhere::BuyAreaProduct));
}

bool AutoPlayer::OpenArea(AreaCode areaCode) {
    const auto row = Tables().Area().GetUnit(areaCode);
    if (!row) {
        _blocker = "there is no area " + std::to_string(static_cast<int>(areaCode));
        return false;
    }
    return Buy(row->price, &row->buyableConditions, nullptr, Name(Code::Area, static_cast<int>(areaCode)),
               [areaCode] {
                   Storages().World().OpenArea(areaCode);
                   return Storages().World().IsOpenedArea(areaCode);
               },
               static_cast<int>(Managed::ConsumeWhere::BuyArea));
}

void AutoPlayer::TapCallButton() {
    // The call button calls once it has been tapped its count of times, one tap an action.
    const auto& settings = Data().Settings()->Play().visitorCall;
    if (++_callTaps < settings.manualClickCount)
        return;
    VisitorManager* visitors = VisitorManager::Instance();
    if (visitors == nullptr || !visitors->IsCanCallNumberOfVisitors(AreaCode::FlowerShop, settings.numManualCall)) {
        _callTaps = settings.manualClickCount;
        _blocker = "the flower shop takes no more visitors now";
        return;
    }
    _callTaps = 0;
    visitors->ArrangeNewVisitors(Visitor::CallType::Manual, AreaCode::FlowerShop, settings.numManualCall);
}

bool AutoPlayer::UseFlyer() {
    const auto tickets = Tables().Consumables().GetList(Managed::ConsumablesCode::PromotionalTicket);
    VisitorManager* visitors = VisitorManager::Instance();
    if (tickets && visitors != nullptr)
        for (const auto& row : *tickets) {
            const auto ticket = std::dynamic_pointer_cast<PromotionalTicketTableUnit>(row);
            if (!ticket || Data().GetCollectedAmount(Code::Consumables, ticket->id) <= 0)
                continue;
            if (!visitors->IsCanCallNumberOfVisitors(AreaCode::FlowerShop, ticket->numVisitorCalls)) {
                _blocker = "the flower shop cannot take the visitors of a flyer now";
                return false;
            }
            if (!Data().ConsumeManagedItem(Code::Consumables, ticket->id, 1, Managed::ConsumeWhere::CallVisitor)) {
                _blocker = "spending a flyer was refused";
                return false;
            }
            // A flyer is a manual call, as the call menu makes it.
            visitors->ArrangeNewVisitors(Visitor::CallType::Manual, AreaCode::FlowerShop, ticket->numVisitorCalls);
            return true;
        }
    _blocker = "the player holds no flyer";
    return false;
}

bool AutoPlayer::TakeDailyBonus() {
    ContentsStorage& contents = Storages().Contents();
    contents.UpdateDailyBonus();
    if (contents.GetTodayDailyBonusState() != DailyBonus::State::Rewardable) {
        _blocker = "today's daily bonus is not there to take";
        return false;
    }
    const int day = contents.GetDailyBonusDay();
    const auto row = Tables().DailyBonus().GetUnit(day);
    if (!row || !contents.SetDailyBonusRewarded(day)) {
        _blocker = "the daily bonus of day " + std::to_string(day) + " cannot be taken";
        return false;
    }
    Data().CollectManagedItem(row->basicReward, Managed::CollectHow::DailyBonus);
    QuestManager::ReceiveDailyBonus(false);
    Data().Save(false);
    return true;
}

bool AutoPlayer::TakePassReward() {
    const std::int64_t exp = Storages().User().Exp();
    const int count = Tables().Pass().GetUnitCount(Pass::Category::Exp01);
    for (int index = 0; index < count; ++index) {
        const auto row = Tables().Pass().GetUnitWithIndex(Pass::Category::Exp01, index);
        if (!row)
            continue;
        if (row->value > exp) {
            _blocker = "the pass's next reward needs experience " + std::to_string(row->value) + ", the player has " +
                       std::to_string(exp);
            return false;
        }
        ContentsStorage& contents = Storages().Contents();
        const auto* pass = contents.RegisterPass(Pass::Category::Exp01, row->value);
        if (pass == nullptr || pass->normalRewarded)
            continue;
        contents.SetRewarded(Pass::Category::Exp01, row->value, Pass::Grade::Basic, true);
        Data().CollectManagedItem(row->basicReward, Managed::CollectHow::ExpPass);
        QuestManager::ReceivePassReward(Pass::Category::Exp01, Pass::Grade::Basic);
        Data().Save(false);
        return true;
    }
    _blocker = "every pass reward the player can reach is taken";
    return false;
}

bool AutoPlayer::WatchAdvert() {
    // The advert reward panel of the idle reward: the player takes the advert amount, which needs an advert.
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        if (!counter->SpriteCategory().empty()) {
            _advertOnIdleReward = true;
            TapWorld(counter->Position(), counter->AreaCode());
            return true;
        }
    _blocker = "waits for an idle reward to take with an advert";
    return false;
}

bool AutoPlayer::BuyAtPlaza() {
    PlazaShopHandler* shop = PlazaShopHandler::Instance();
    if (shop == nullptr || !Storages().World().IsOpenedArea(AreaCode::Plaza)) {
        _blocker = "the plaza shop is not open";
        return false;
    }
    const auto items = shop->GetItemInformation(PlazaShop::Category::Buy).first;
    // The cheapest item on the list that the player can pay for in its own currency.
    const PlazaShop::Item* cheapest = nullptr;
    for (const PlazaShop::Item& item : items) {
        const auto row = Tables().PlazaShop().GetUnit(PlazaShop::Category::Buy, item.id);
        if (item.soldOut || !row || shop->IsBuyable(item.id) != PlazaShop::Error::None ||
            Data().GetCollectedAmount(row->price.code, row->price.id) < item.price)
            continue;
        if (cheapest == nullptr || item.price < cheapest->price)
            cheapest = &item;
    }
    if (cheapest == nullptr) {
        _blocker = "the plaza shop sells nothing the player can pay for now";
        return false;
    }
    const PlazaShop::Error error = shop->Trade(PlazaShop::Category::Buy, cheapest->id);
    if (error != PlazaShop::Error::None) {
        _blocker = "the plaza shop refused item " + std::to_string(cheapest->id) + " (error " +
                   std::to_string(static_cast<int>(error)) + ")";
        return false;
    }
    return true;
}

bool AutoPlayer::Harvest() {
    std::vector<HarvestObject*> harvesters = engine::FindObjectsOfType<HarvestObject>();
    if (harvesters.empty()) {
        _blocker = "there is no harvester in the world";
        return false;
    }
    // Every plot slot of the farm holds a harvester; only the ones with a facility in them grow anything.
    const auto loaded = std::find_if(harvesters.begin(), harvesters.end(),
                                     [](HarvestObject* harvester) { return harvester->IsValid(); });
    if (loaded == harvesters.end()) {
        _blocker = "no harvester has been built";
        return false;
    }
    HarvestObject* harvester = *loaded;
    switch (harvester->CurrentFlow()) {
    case HarvestObject::Flow::Step_1:
        // The tap opens the harvest popup, which the player answers in DismissPanels.
        _harvester = engine::Handle<HarvestObject>(harvester);
        TapWorld(TouchPoint(*harvester), AreaCode::Farm);
        if (_blocker.empty() && harvester->CurrentFlow() == HarvestObject::Flow::Step_1) {
            const auto* ui = engine::FindObjectOfType<PlayUIStandIn>();
            if (ui == nullptr || !ui->IsOpen("HarvestPopup"))
                _blocker = "the tap on the harvester opened no harvest popup";
        }
        return false;
    case HarvestObject::Flow::Step_2:
        if (!harvester->IsAsking()) {
            _blocker = "the crop grows";
            return false;
        }
        // The balloon asks for water: its tap opens the confirmation, which the player answers in DismissPanels.
        _confirmWatering = true;
        harvester->OnClickBalloon();
        return true;
    case HarvestObject::Flow::Step_4:
        harvester->OnClickBalloon();
        if (harvester->CurrentFlow() == HarvestObject::Flow::Step_4)
            _blocker = "the ripe crop cannot be brought in (is the farm's store there and has it room?)";
        return true;
    default:
        _blocker = "the crop grows";
        return false;
    }
}

bool AutoPlayer::MakeBouquet(int itemID) {
    // The workshop panel's make button: its gates in its order (the storehouse, room for the net gain, the fee),
    // then the fee and the materials are spent and the bouquet is added.
    WorldManager* world = WorldManager::Instance();
    FacilityObject* shed =
        world != nullptr ? world->GetFacility(static_cast<int>(FacilityLayout::Code::FA_Inventory)) : nullptr;
    if (shed == nullptr || !shed->IsValid()) {
        _blocker = "a bouquet needs the farm's storehouse";
        return false;
    }
    const auto* recipes = Tables().ItemMaking().GetList(ItemMaking::Category::Bouquet);
    if (recipes != nullptr)
        for (const auto& recipe : *recipes) {
            if (!recipe || (itemID != 0 && recipe->item.id != itemID))
                continue;
            bool held = true;
            std::int64_t net = recipe->item.amount;
            for (const Managed::Item& material : recipe->materials) {
                held = held && Data().GetCollectedAmount(material.code, material.id) >= material.amount;
                net -= material.amount;
            }
            if (!held)
                continue;
            if (CumulativeParameters* parameters = CumulativeParameters::Instance();
                parameters != nullptr && parameters->IsOverflowInventory(net)) {
                _blocker = "the storehouse has no room for " + Name(recipe->item.code, recipe->item.id);
                return false;
            }
            const Managed::Item& cost = recipe->cost;
            if (cost.amount > 0) {
                if (Data().GetCollectedAmount(cost.code, cost.id) < cost.amount) {
                    _blocker = "making " + Name(recipe->item.code, recipe->item.id) + " costs " +
                               std::to_string(cost.amount) + " " + Name(cost.code, cost.id);
                    _waitingForPrice = true;
                    return false;
                }
                if (!Data().ConsumeManagedItem(cost, Managed::ConsumeWhere::ItemMaking))
                    return false;
            }
            for (const Managed::Item& material : recipe->materials) {
                if (material.code == Code::AreaProduct)
                    Storages().AreaProduct().DecreaseAmount(material.id, material.amount,
                                                            Managed::ConsumeWhere::ItemMaking);
                else if (material.code == Code::Consumables)
                    Data().ConsumeManagedItem(material, Managed::ConsumeWhere::ItemMaking);
            }
            Storages().Consumables().Increase(recipe->item.id, recipe->item.amount, Managed::CollectHow::ItemMaking);
            Data().Save(false);
            if (IPlayUIManager* ui = IPlayUIManager::Instance())
                ui->OpenRewardPopup({{Code::Consumables, recipe->item.id, recipe->item.amount}}, nullptr);
            return true;
        }
    // No recipe's materials are held: the farm grows them.
    Harvest();
    if (_blocker.empty() || _blocker == "the crop grows")
        _blocker = "the materials of a bouquet are growing";
    return false;
}

bool AutoPlayer::DeliverBouquet() {
    // The delivery board's button: a rewardable order gives its reward and frees its staff member; a deliverable
    // one whose bouquet is held goes out with a free staff member, and the bouquet is spent.
    DeliveryManager* deliveries = DeliveryManager::Instance();
    const auto* orders = Storages().DeliveryOrder().GetOrders(DeliveryOrder::Category::Bouquet);
    if (deliveries == nullptr || orders == nullptr || orders->empty()) {
        _blocker = "the delivery board has no bouquet order";
        return false;
    }
    const std::vector<DeliveryOrderStorage::OrderData> board = *orders;
    for (const auto& order : board)
        if (order.state == DeliveryOrder::State::Rewardable) {
            if (!deliveries->TakeDeliveryRewards(DeliveryOrder::Category::Bouquet, order.orderID)) {
                _blocker = "the reward of delivery " + std::to_string(order.orderID) + " was refused";
                return false;
            }
            const Staff::Code staffCode = Tables().Staff().GetStaffCode(order.staffID);
            if (auto* staff = dynamic_cast<DeliveryStaff*>(
                    LoadedObjectManager::Instance() != nullptr ? LoadedObjectManager::Instance()->GetStaff(staffCode)
                                                               : nullptr)) {
                staff->SetWorkable(true);
                staff->SetBalloon();
            }
            return true;
        }
    int wanted = 0;
    for (const auto& order : board) {
        if (order.state == DeliveryOrder::State::OnDelivery) {
            _blocker = "a bouquet is out on delivery";
            return false;
        }
        const auto row = Tables().DeliveryOrder().GetUnit(DeliveryOrder::Category::Bouquet, order.orderID);
        if (!row || order.state != DeliveryOrder::State::Deliverable)
            continue;
        const Managed::Item& item = row->orderedItem;
        if (Data().GetCollectedAmount(item.code, item.id) < item.amount) {
            if (wanted == 0)
                wanted = item.id;
            continue;
        }
        // As the delivery board does: a free staff member first, then the bouquets are spent, then the order goes
        // out; an order that still does not go out gives the bouquets back.
        if (deliveries->GetWorkableStaffCode(DeliveryOrder::Category::Bouquet) == Staff::Code::None) {
            _blocker = "no delivery staff member is free";
            return false;
        }
        if (!Storages().Consumables().Decrease(item.id, item.amount, Managed::ConsumeWhere::DeliveryOrder).first)
            return false;
        if (!deliveries->TryStartDelivery(DeliveryOrder::Category::Bouquet, order.orderID)) {
            Storages().Consumables().GiveBack(item.id, item.amount);
            Data().Save(false);
            _blocker = "no delivery staff member is free";
            return false;
        }
        return true;
    }
    if (wanted == 0) {
        _blocker = "the delivery board has no order to send";
        return false;
    }
    // The board asks for a bouquet the player does not hold: the workshop makes it.
    MakeBouquet(wanted);
    return false;
}

void AutoPlayer::StartHarvest() {
    // The harvest popup's start: a learned crop this harvester grows, its cost at the player's grade paid.
    HarvestObject* harvester = _harvester.Get();
    _harvester = {};
    const auto row = harvester != nullptr ? std::dynamic_pointer_cast<HarvesterTableUnit>(harvester->TableUnit())
                                          : nullptr;
    if (!row)
        return;
    for (int productID : row->areaProductIDs) {
        const auto product = Tables().AreaProduct().GetUnit(productID);
        if (!product || Storages().AreaProduct().GetItem(productID) == nullptr)
            continue;
        const int grade = Storages().AreaProduct().GetItemGrade(productID);
        const AreaProduct::Grade* gradeData = product->GetGradeData(grade);
        const AreaProduct::Parameter* cost =
            gradeData != nullptr ? gradeData->GetParameter(AreaProduct::Parameter::Code::Cost) : nullptr;
        if (cost != nullptr && cost->item.amount > 0) {
            if (Data().GetCollectedAmount(cost->item.code, cost->item.id) < cost->item.amount) {
                _blocker = "planting " + Name(Code::AreaProduct, productID) + " costs " +
                           std::to_string(cost->item.amount) + " " + Name(cost->item.code, cost->item.id);
                _waitingForPrice = true;
                continue;
            }
            if (!Data().ConsumeManagedItem(cost->item, Managed::ConsumeWhere::ItemMaking))
                continue;
        }
        harvester->OnClickHarvestStart(productID, grade);
        return;
    }
}

void AutoPlayer::TouchCollectables() {
    // A buyer showing its order is tapped on, as a player does: served at once, or sent away when the shop does not
    // sell its flower, which frees its seat at the stand.
    for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>())
        if (buyer->IsTouchableState() && TapWorld(buyer->Position(), AreaCode::FlowerShop))
            return;
    for (DropItem::Kind kind : {DropItem::Kind::Payment, DropItem::Kind::Garbage, DropItem::Kind::FishingBait})
        for (const auto& drop : Storages().World().GetDroppedItems(kind)) {
            WorldManager* world = WorldManager::Instance();
            Area* area = world != nullptr ? world->GetArea(drop.position.x, drop.position.y) : nullptr;
            if (TapWorld(drop.position, area != nullptr ? area->AreaCode() : AreaCode::FlowerShop))
                return;
        }
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        if (!counter->SpriteCategory().empty() && TapWorld(counter->Position(), counter->AreaCode()))
            return;
}

bool AutoPlayer::TapWorld(engine::Vector2 world, AreaCode areaCode) {
    PlayCameraController* camera = PlayCameraController::Instance();
    WorldManager* manager = WorldManager::Instance();
    if (camera == nullptr || manager == nullptr || engine::Camera::Main() == nullptr)
        return false;
    // A finger is quicker than a long frame: the touch runs in frames of a sixtieth of a second, short enough
    // for the touch input to read it as a tap.
    const engine::Runtime::Seconds touchFrame{1.0 / 60.0};
    if (manager->CurrentArea() != areaCode) {
        // The area-move menu's jump: the camera moves and the world takes the area as the current one, so the
        // tap that follows lands there (a jump of the camera alone leaves the world in the old area).
        manager->JumpToTargetArea(areaCode);
        engine::Runtime::RunFrames(1, touchFrame);
        ++_timeline.frames;
        if (manager->CurrentArea() != areaCode)
            return false;
    }
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x > static_cast<float>(engine::Screen::width()) ||
        screen.y > static_cast<float>(engine::Screen::height()))
        return false;
    if (engine::InputSystem::IsPointerOverUI())
        return false;
    const engine::Vector2 point{screen.x, screen.y};
    // The finger lands where it touches and lifts a frame later.
    engine::InputSystem::InjectMouseMove(point);
    engine::InputSystem::InjectMouseDown(point);
    engine::Runtime::RunFrames(1, touchFrame);
    engine::InputSystem::InjectMouseUp(point);
    engine::Runtime::RunFrames(1, touchFrame);
    _timeline.frames += 2;
    return true;
}

void AutoPlayer::Record(std::string line) {
    if (_options.onEvent) {
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.1f min: ", GameMinutes());
        _options.onEvent(minutes + line);
    }
}

std::string AutoPlayer::DescribeWorld() const {
    std::string text = "coins " + std::to_string(Storages().Currency().GetAmount(Managed::CurrencyCode::Coin)) +
                       ", experience " + std::to_string(Storages().User().Exp()) + ", " +
                       std::to_string(Storages().World().GetDroppedItemCount(DropItem::Kind::Payment)) +
                       " payments on the field";
    for (IdleRewardCounter* counter : engine::FindObjectsOfType<IdleRewardCounter>())
        text += counter->SpriteCategory().empty() ? ", an idle reward gathering" : ", an idle reward to take";
    std::map<std::string, int> buyers;
    for (FlowerBuyer* buyer : engine::FindObjectsOfType<FlowerBuyer>()) {
        const auto* buy = buyer->behaviors != nullptr ? buyer->behaviors->GetBehavior<BuyFlowers>() : nullptr;
        const FlowerBuyerTableUnit* row = buyer->TableUnit();
        ++buyers[std::to_string(row != nullptr ? row->id : 0) + " in state " +
                 std::to_string(static_cast<int>(buyer->CurrentState())) + " step " +
                 std::to_string(buy != nullptr ? static_cast<int>(buy->CurrentStep()) : -1)];
    }
    for (const auto& [what, count] : buyers)
        text += "; " + std::to_string(count) + " buyer(s) " + what;
    for (StaffObject* staff : engine::FindObjectsOfType<StaffObject>()) {
        text += "; staff " + std::to_string(staff->StaffID()) + (staff->IsBreakTime() ? " on a break" : " at work");
        if (auto* florist = dynamic_cast<FlowerWorkbenchStaff*>(staff))
            text += florist->Workbench() == nullptr ? " without a workbench"
                                                    : (florist->HasOrder() ? " trimming" : " waiting for orders");
    }
    return text;
}

double AutoPlayer::GameMinutes() const {
    return (engine::Time::TimeSeconds() - _startSeconds) / 60.0;
}

/*
 * Records a run of the game as text lines by comparing the world with what was seen at the last
 * reading. RunUntil() steps a frame and calls Observe(), which polls buyers, counters, texts and
 * preferences in a fixed order and adds a line for what changed. Currency gains are the exception:
 * they arrive through an event between Attach() and Detach(). Attach() starts a new baseline for
 * each process, while the lines collected so far stay.
 */
#pragma once

#include "game/data/AppDataManager.h"
#include "game/data/StorageContainer.h"
#include "game/objects/behavior/BehaviorContainer.h"
#include "game/objects/behavior/visitor/BuyFlowers.h"
#include "game/objects/drop/FloatingTextObject.h"
#include "game/objects/environment/WaitingLine.h"
#include "game/objects/facility/FSSaleStand.h"
#include "game/objects/facility/FWWorkbench.h"
#include "game/objects/staff/FlowerWorkbenchStaff.h"
#include "game/objects/visitor/FlowerBuyer.h"
#include "game/scenes/DialogueManager.h"
#include "game/scenes/world/WorldManager.h"
#include "game/scenes/world/area/FlowerShop.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/events/Event.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What a player would see of the first loop, one line per event with the frame it happened in: visitors appearing
// and changing state, the line, the stand, the florist, payments on the field, gains, texts, dialogues and saves.
// Everything is read after whole frames, in the order the objects were made, and no line holds an address, a time
// or a position, so the same run gives the same lines in every build.
class FirstLoopLog {
public:
    // The label "stand 101 state" in Observe() spells this number out, so the two have to be
    // changed together.
    static constexpr int kSaleStand = 101;
    static constexpr int kWorkbench = 201;

    // The frame counter goes on across restarts, so the lines of a later process follow the earlier ones.
    void Attach() {
        // Takes the last process's frames into the base before the count starts again: after 1200
        // frames, frame 3 of the next process is written as 1203. A Note() made before this call
        // still gets the old process's last frame.
        _frameBase += _lastFrame;
        _lastFrame = 0;
        _gains = CurrencyStorage::OnCollectCurrency.Subscribe(
            [this](Managed::CurrencyCode code, std::int64_t total, std::int64_t gain) {
                // The event comes while a frame is being stepped, before Observe() reads it, so
                // the line carries the number of the last reading and stands ahead of that frame's
                // other lines.
                Add("gain currency " + std::to_string(static_cast<int>(code)) + " +" + std::to_string(gain) + " = " +
                    std::to_string(total));
            });
        // Instance IDs and counts belong to the process that has ended; kept, they could hide the
        // first changes of the new one.
        _buyers.clear();
        _texts.clear();
        _seen = {};
        // The values already stored are the starting point, so only later changes show up as
        // saves.
        for (std::size_t i = 0; i < kSavedKeys.size(); ++i)
            _saved[i] = engine::PlayerPrefs::GetString(kSavedKeys[i]);
    }

    // The callback holds a pointer to this log, so it has to go before the log does. It also has
    // to go before the next Attach(), which overwrites the only token it can be removed with.
    void Detach() { CurrencyStorage::OnCollectCurrency.Unsubscribe(_gains); }

    void Note(const std::string& text) { Add(text); }

    // Steps frames of `delta`, reading the world after each, until the predicate holds (false after maxFrames).
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames, engine::Runtime::Seconds delta) {
        for (int i = 0; i < maxFrames; ++i) {
            if (predicate())
                return true;
            engine::Runtime::Step(delta);
            Observe();
        }
        return predicate();
    }
    void Run(int frames, engine::Runtime::Seconds delta) {
        // A predicate that never holds makes RunUntil() step the full number of frames, each one
        // still observed.
        RunUntil([] { return false; }, frames, delta);
    }

    // Reads the world once; each change since the last reading becomes a line.
    void Observe() {
        // Set first, because Add() numbers the lines below with it. The order of the calls is the
        // order of lines within a frame, so moving one changes the log.
        _lastFrame = static_cast<std::int64_t>(engine::Time::FrameCount());
        ObserveBuyers();
        World(_seen.waiting, WaitingCount(), "waiting calls");
        World(_seen.stored, StoredCalls(), "stored calls");
        World(_seen.line, LineCount(), "entrance line holds");
        World(_seen.stand, StandState(), "stand 101 state");
        World(_seen.orders, WorkbenchOrders(), "workbench orders");
        World(_seen.florist, FloristBusy(), "florist trimming");
        World(_seen.payments, Payments(), "payments on the field");
        World(_seen.dialogue, DialogueID(), "dialogue on show");
        ObserveTexts();
        ObserveSaves();
    }

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    // The zeros stand for "None" in both name tables, so a buyer first seen in that state and step
    // adds no line.
    struct Buyer {
        int id = 0;
        int state = 0;
        int step = 0;
    };
    // -1: not read yet, so the first reading of each is a line too.
    struct Seen {
        // The readers also return -1 when their object is not there. At the start that equals the
        // value here and adds no line; later, losing the object is logged as a change to -1.
        int waiting = -1, stored = -1, line = -1, stand = -1, orders = -1, florist = -1, payments = -1, dialogue = -1;
    };

    // Looked up by the number of the enum value, so the order has to follow FlowerBuyer::State;
    // the steps below depend on theirs in the same way.
    static constexpr std::array<const char*, 6> kBuyerStates{
        "None", "BuyFlower", "ExitWorld", "FindAfterpaymentState", "MoveToTarget", "VisitFacility"};
    static constexpr std::array<const char*, 8> kSteps{"None",
                                                       "GoToFlowerShop",
                                                       "WaitForEntranceFlowerShop",
                                                       "GoToFlowerSaleStand",
                                                       "ShowFlowers",
                                                       "OrderFlowers",
                                                       "PayForFlowers",
                                                       "LeaveSaleStand"};
    // _saved takes its size from this list and shares its index, so a key added here is watched
    // without further changes.
    static constexpr std::array<const char*, 5> kSavedKeys{"Currency", "World", "Contents", "Visitor", "AreaProduct"};

    void Add(const std::string& text) {
        _lines.push_back("frame " + std::to_string(_frameBase + _lastFrame) + ": " + text);
    }

    // Writes a line only when the value differs from the last one: 2, 2, 3 gives two lines.
    void World(int& seen, int now, const char* what) {
        if (seen != now)
            Add(std::string(what) + " " + std::to_string(now));
        seen = now;
    }

    // A number outside the table gives "?" rather than a read past its end, so an enum that has
    // grown still logs.
    static const char* Name(int value, const auto& names) {
        return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(value)] : "?";
    }

    void ObserveBuyers() {
        std::vector<FlowerBuyer*> buyers = engine::FindObjectsOfType<FlowerBuyer>();
        // Sorting by instance ID keeps the lines of several buyers in one order, whatever order
        // the search returns.
        std::sort(buyers.begin(), buyers.end(),
                  [](const FlowerBuyer* a, const FlowerBuyer* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        std::map<std::uint32_t, Buyer> now;
        for (FlowerBuyer* buyer : buyers) {
            const FlowerBuyerTableUnit* row = buyer->TableUnit();
            const int id = row != nullptr ? row->id : 0;
            const std::string who = "buyer " + std::to_string(id);
            auto known = _buyers.find(buyer->GetInstanceID());
            Buyer& seen = now[buyer->GetInstanceID()];
            // A pooled object can come back as another buyer. The old state and step carry over
            // only if the ID is the same; otherwise the buyer starts from "None" and its first
            // state is logged.
            if (known != _buyers.end() && known->second.id == id)
                seen = known->second;
            seen.id = id;
            const int state = static_cast<int>(buyer->CurrentState());
            if (state != seen.state)
                Add(who + " state " + Name(state, kBuyerStates));
            seen.state = state;
            // Without behaviors or a purchase the step reads as 0, so a purchase that ends is
            // logged as step "None".
            const BuyFlowers* purchase = buyer->behaviors ? buyer->behaviors->GetBehavior<BuyFlowers>() : nullptr;
            const int step = purchase != nullptr ? static_cast<int>(purchase->CurrentStep()) : 0;
            if (step != seen.step)
                Add(who + " step " + Name(step, kSteps));
            seen.step = step;
        }
        // A buyer that has left goes back to the pool, where it is no longer active.
        for (const auto& [instance, buyer] : _buyers)
            if (now.find(instance) == now.end() && buyer.state != 0)
                Add("buyer " + std::to_string(buyer.id) + " gone");
        // This reading becomes the baseline for the next, which also forgets the buyers that left.
        _buyers = std::move(now);
    }

    void ObserveTexts() {
        std::vector<FloatingTextObject*> texts = engine::FindObjectsOfType<FloatingTextObject>();
        std::map<std::uint32_t, std::string> now;
        for (FloatingTextObject* text : texts)
            now[text->GetInstanceID()] = text->Text();
        // A line comes for a new object or a changed text, in order of instance ID. A text that
        // stays is logged once, one that disappears gives no line, and the same text shown again
        // after a reading without it counts as new.
        for (const auto& [id, text] : now)
            if (_texts.find(id) == _texts.end() || _texts[id] != text)
                Add("text shows \"" + text + "\"");
        _texts = std::move(now);
    }

    void ObserveSaves() {
        std::string saved;
        for (std::size_t i = 0; i < kSavedKeys.size(); ++i) {
            // A save is recognised by its changed value, so writing the same data again leaves no
            // trace. Keys that changed since the last reading share one line, such as "saved
            // Currency, World".
            std::string value = engine::PlayerPrefs::GetString(kSavedKeys[i]);
            if (value != _saved[i]) {
                saved += std::string(saved.empty() ? "" : ", ") + kSavedKeys[i];
                _saved[i] = std::move(value);
            }
        }
        if (!saved.empty())
            Add("saved " + saved);
    }

    static StorageContainer* Storages() {
        // Null while there is no app data, as between two processes; the readers below turn that
        // into -1.
        AppDataManager* data = AppDataManager::Instance();
        return data != nullptr ? data->Storages() : nullptr;
    }
    static FlowerShop* Shop() {
        WorldManager* world = WorldManager::Instance();
        return world != nullptr ? dynamic_cast<FlowerShop*>(world->GetArea(Managed::AreaCode::FlowerShop)) : nullptr;
    }
    static int WaitingCount() { return Shop() != nullptr ? Shop()->WaitingVisitorCount() : -1; }
    static int StoredCalls() {
        return Storages() != nullptr ? static_cast<int>(Storages()->World().Data().calledFlowerBuyers.size()) : -1;
    }
    static int LineCount() {
        return Shop() != nullptr && Shop()->EntranceLine() != nullptr ? Shop()->EntranceLine()->NumHolder() : -1;
    }
    // May be null, and a dynamic_cast of null is null too, so callers need a single check for a
    // missing world, a missing facility and one of another type.
    static FacilityObject* Facility(int layout) {
        WorldManager* world = WorldManager::Instance();
        return world != nullptr ? world->GetFacility(layout) : nullptr;
    }
    static int StandState() {
        auto* stand = dynamic_cast<FSSaleStand*>(Facility(kSaleStand));
        return stand != nullptr ? static_cast<int>(stand->CurrentState()) : -1;
    }
    static int WorkbenchOrders() {
        auto* bench = dynamic_cast<FWWorkbench*>(Facility(kWorkbench));
        return bench != nullptr ? bench->OrderCount() : -1;
    }
    static int FloristBusy() {
        auto* florist = engine::FindObjectOfType<FlowerWorkbenchStaff>();
        // Three values: -1 without a florist, 0 for one with no order and 1 for one with an order.
        return florist != nullptr ? (florist->HasOrder() ? 1 : 0) : -1;
    }
    static int Payments() {
        return Storages() != nullptr ? Storages()->World().GetDroppedItemCount(DropItem::Kind::Payment) : -1;
    }
    static int DialogueID() {
        DialogueManager* dialogues = DialogueManager::Instance();
        // Having no dialogue is 0 here, not -1, so the first reading always adds a line and the
        // end of a dialogue is logged as 0.
        return dialogues != nullptr && dialogues->CurrentDialogue() != nullptr ? dialogues->CurrentDialogue()->id : 0;
    }

    // Attach() does not clear these, so one log covers the runs before and after a restart.
    std::vector<std::string> _lines;
    std::int64_t _frameBase = 0;
    std::int64_t _lastFrame = 0;
    std::map<std::uint32_t, Buyer> _buyers;
    std::map<std::uint32_t, std::string> _texts;
    std::array<std::string, kSavedKeys.size()> _saved;
    Seen _seen;
    engine::EventToken _gains = 0;
};

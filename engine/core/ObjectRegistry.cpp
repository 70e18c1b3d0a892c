#include "engine/core/ObjectRegistry.h"

#include "engine/fsm/StateMachineBase.h"

#include <algorithm>

namespace engine {
namespace {

struct RegistryData {
    std::vector<Component*> order;
    // Per phase (update, late update, fixed update), the indices into `order` of the components whose class takes
    // part in it, ascending. A phase walks only its own list and loads no component it does not concern: the fixed
    // update runs many times in a long frame and concerns only a few components.
    std::vector<size_t> members[3];
    std::vector<Component*> pendingStart;
    std::vector<Object*> destroyQueue;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<Component*> batch;
    int batchDepth = 0;
    bool orderHasHoles = false;
    std::uint64_t departures = 0;
};

// Kept for the whole process and never torn down: scenes are static too, and the objects still in them at exit
// unregister here while statics are destroyed, in whichever order they were first made.
RegistryData& Data() {
    static RegistryData* data = new RegistryData;
    return *data;
}

// The component's phase bits, in the order of RegistryData::members (checked against Component in RunPhase).
constexpr uint8_t kPhaseBits[] = {1, 2, 4};

constexpr size_t MemberList(uint8_t bit) {
    return bit == kPhaseBits[0] ? 0 : bit == kPhaseBits[1] ? 1 : 2;
}

void AddMember(RegistryData& d, uint8_t bits, size_t index) {
    for (uint8_t bit : kPhaseBits)
        if (bits & bit) {
            std::vector<size_t>& list = d.members[MemberList(bit)];
            if (list.empty() || list.back() < index)
                list.push_back(index);
            else if (auto at = std::lower_bound(list.begin(), list.end(), index); at == list.end() || *at != index)
                list.insert(at, index);
        }
}

} // namespace

void ObjectRegistry::Register(Component* component) {
    RegistryData& d = Data();
    component->_orderIndex = d.order.size();
    d.order.push_back(component);
    AddMember(d, component->_phases, component->_orderIndex);
}

void ObjectRegistry::PhasesChanged(Component* component) {
    RegistryData& d = Data();
    size_t index = component->_orderIndex;
    if (index < d.order.size() && d.order[index] == component)
        AddMember(d, component->_phases, index);
}

void ObjectRegistry::Unregister(Component* component) {
    RegistryData& d = Data();
    size_t index = component->_orderIndex;
    if (index < d.order.size() && d.order[index] == component) {
        d.order[index] = nullptr;
        d.orderHasHoles = true;
    }
    component->_orderIndex = SIZE_MAX;
    ++d.departures;
    std::replace(d.pendingStart.begin(), d.pendingStart.end(), component, static_cast<Component*>(nullptr));
    std::replace(d.batch.begin(), d.batch.end(), component, static_cast<Component*>(nullptr));
}

const std::vector<Component*>& ObjectRegistry::Components() { return Data().order; }

std::uint64_t ObjectRegistry::Departures() { return Data().departures; }

size_t ObjectRegistry::ComponentCount() {
    size_t n = 0;
    for (Component* c : Data().order)
        if (c && c->IsAlive())
            ++n;
    return n;
}

void ObjectRegistry::QueueStart(Component* component) {
    if (component->_started || component->_startQueued)
        return;
    component->_startQueued = true;
    Data().pendingStart.push_back(component);
}

void ObjectRegistry::RunPendingStarts() {
    RegistryData& d = Data();
    // Starts may add components whose starts then run in this same pass.
    for (size_t i = 0; i < d.pendingStart.size(); ++i) {
        Component* c = d.pendingStart[i];
        if (!c)
            continue;
        c->_startQueued = false;
        if (!c->_started && c->IsAlive() && c->isActiveAndEnabled())
            c->CallStart();
    }
    d.pendingStart.clear();
}

namespace {

// One phase over the components registered when it begins, in update order. The books may grow while it runs (an
// update adds components, or gives one a state machine and so the update phase), so they are read afresh at every
// step: an index below the last one visited moved up by an insertion and has been visited already.
template <uint8_t Bit, class F> void RunOver(RegistryData& d, F call) {
    const std::vector<size_t>& members = d.members[MemberList(Bit)];
    const size_t count = d.order.size();
    size_t next = 0;
    for (size_t position = 0; position < members.size(); ++position) {
        const size_t i = members[position];
        if (i >= count)
            break;
        if (i < next)
            continue;
        next = i + 1;
        Component* c = d.order[i];
        if (c == nullptr)
            continue;
        if (c->HasStarted() && c->IsAlive() && c->isActiveAndEnabled())
            call(c);
    }
}

} // namespace

void ObjectRegistry::RunPhase(Phase phase) {
    static_assert(Component::UpdatePhase == kPhaseBits[0] && Component::LateUpdatePhase == kPhaseBits[1] &&
                  Component::FixedUpdatePhase == kPhaseBits[2]);
    RegistryData& d = Data();
    switch (phase) {
    case Phase::Update:
        RunOver<Component::UpdatePhase>(d, [](Component* c) { c->CallUpdate(); });
        break;
    case Phase::LateUpdate:
        RunOver<Component::LateUpdatePhase>(d, [](Component* c) { c->LateUpdate(); });
        break;
    case Phase::FixedUpdate:
        RunOver<Component::FixedUpdatePhase>(d, [](Component* c) { c->FixedUpdate(); });
        break;
    }
}

void ObjectRegistry::QueueDestroy(Object* object) { Data().destroyQueue.push_back(object); }

void ObjectRegistry::ProcessDestroys() {
    RegistryData& d = Data();
    // Destroy hooks may ask for more destroys; they are carried out in this same pass.
    for (size_t i = 0; i < d.destroyQueue.size(); ++i) {
        Object* o = d.destroyQueue[i];
        if (o && !o->IsDestroyed())
            Object::DestroyImmediate(o);
    }
    d.destroyQueue.clear();
}

void ObjectRegistry::Bury(std::unique_ptr<Object> object) { Data().graveyard.push_back(std::move(object)); }

void ObjectRegistry::ReleaseDestroyed() {
    RegistryData& d = Data();
    // Releasing may run destructors that bury more; loop until the graveyard stays empty.
    while (!d.graveyard.empty()) {
        auto dead = std::move(d.graveyard);
        d.graveyard.clear();
        dead.clear();
    }
    if (d.orderHasHoles) {
        std::erase(d.order, nullptr);
        for (std::vector<size_t>& list : d.members)
            list.clear();
        for (size_t i = 0; i < d.order.size(); ++i) {
            d.order[i]->_orderIndex = i;
            AddMember(d, d.order[i]->_phases, i);
        }
        d.orderHasHoles = false;
        ++d.departures;
    }
}

bool ObjectRegistry::IsBatching() { return Data().batchDepth > 0; }

void ObjectRegistry::BeginBatch() { ++Data().batchDepth; }

void ObjectRegistry::AddToBatch(Component* component) { Data().batch.push_back(component); }

void ObjectRegistry::EndBatch() {
    RegistryData& d = Data();
    if (--d.batchDepth > 0)
        return;
    // Awake and OnEnable per component, in the order they were added.
    for (size_t i = 0; i < d.batch.size(); ++i) {
        Component* c = d.batch[i];
        if (!c || !c->IsAlive() || !c->gameObject().activeInHierarchy())
            continue;
        if (!c->_awoken)
            c->CallAwake();
        if (c->IsAlive() && c->_enabled && c->gameObject().activeInHierarchy())
            c->CallEnable();
    }
    d.batch.clear();
}

template <class F> static void ForEachActive(F fn) {
    RegistryData& d = Data();
    const size_t count = d.order.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = d.order[i];
        if (c && c->IsAlive() && c->HasAwoken() && c->gameObject().activeInHierarchy())
            fn(c);
    }
}

void ObjectRegistry::BroadcastPause(bool paused) {
    ForEachActive([paused](Component* c) { c->OnApplicationPause(paused); });
}

void ObjectRegistry::BroadcastFocus(bool focused) {
    ForEachActive([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void ObjectRegistry::BroadcastQuit() {
    ForEachActive([](Component* c) { c->OnApplicationQuit(); });
}

void ObjectRegistry::Clear() {
    RegistryData& d = Data();
    ProcessDestroys();
    ReleaseDestroyed();
    d.pendingStart.clear();
    d.batch.clear();
    d.batchDepth = 0;
}

} // namespace engine

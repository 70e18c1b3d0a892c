/*
 * Keeps the unlocked animals as a list searched linearly by id. AddItem and RemoveItem change the
 * list first and raise the static events afterwards, so listeners that query the storage see the
 * new state. A refused call raises none.
 */
#include "game/data/storages/AnimalStorage.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <string>

AnimalStorage::AnimalStorage() : RecordStorage<StorageData>(std::string(StorageKey), std::string(ClassName)) {}

bool AnimalStorage::ExistAnimal(int animalID) const {
    return GetItem(animalID) != nullptr;
}

// The pointer refers into the list, so a later AddItem or RemoveItem can leave it dangling.
const AnimalStorage::AnimalData* AnimalStorage::GetItem(int id) const {
    for (const AnimalData& animal : Data().animals)
        if (animal.id == id)
            return &animal;
    return nullptr;
}

bool AnimalStorage::AddItem(int id, Managed::CollectHow /*how*/) {
    if (ExistAnimal(id)) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: 이미 존재하는 아이템입니다. id({2})", TypeName(), "AddItem", id));
        return false;
    }
    Mutable().animals.emplace_back(id);
    OnCollect.Invoke(id);
    OnUpdate.Invoke(id);
    return true;
}

bool AnimalStorage::RemoveItem(int id, Managed::ConsumeWhere /*where*/) {
    auto& animals = Record().animals;
    auto it = std::find_if(animals.begin(), animals.end(), [id](const AnimalData& a) { return a.id == id; });
    if (it == animals.end())
        return false;
    animals.erase(it);
    // An unknown id has already returned above, since nothing changed.
    SetDirty();
    OnUpdate.Invoke(id);
    return true;
}

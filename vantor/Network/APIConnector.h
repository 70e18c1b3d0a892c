#pragma once

#include <string>

namespace Vantor::Network {

// The game's REST client. For now it only names the server's data categories; the requests join it later.
class APIConnector {
public:
    // The server's data categories, one per storage of the player. On the wire a category is always sent as its
    // name, never as its number; the numbering is the server's own and differs from the storage container's bits.
    enum class StorageType {
        Animal = 1,
        AreaProduct = 2,
        Consumables = 3,
        Contents = 4,
        Currency = 5,
        DeliveryOrder = 6,
        Facility = 7,
        Preferences = 8,
        Staff = 9,
        Store = 10,
        User = 11,
        Visitor = 12,
        World = 13,
        Social = 14,
    };

    // The category's name as the server expects it. A value outside the list gives its number as text, as the
    // enumeration's own text would, so a stray value shows up in the request instead of vanishing.
    static std::string StorageTypeName(StorageType type) {
        switch (type) {
        case StorageType::Animal:
            return "Animal";
        case StorageType::AreaProduct:
            return "AreaProduct";
        case StorageType::Consumables:
            return "Consumables";
        case StorageType::Contents:
            return "Contents";
        case StorageType::Currency:
            return "Currency";
        case StorageType::DeliveryOrder:
            return "DeliveryOrder";
        case StorageType::Facility:
            return "Facility";
        case StorageType::Preferences:
            return "Preferences";
        case StorageType::Staff:
            return "Staff";
        case StorageType::Store:
            return "Store";
        case StorageType::User:
            return "User";
        case StorageType::Visitor:
            return "Visitor";
        case StorageType::World:
            return "World";
        case StorageType::Social:
            return "Social";
        }
        return std::to_string(static_cast<int>(type));
    }
};

} // namespace Vantor::Network

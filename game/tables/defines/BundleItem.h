#pragma once

#include "engine/json/JsonRecord.h"
#include "vantor/Managed/CollectHow.h"
#include "vantor/Managed/Item.h"

#include <vector>

// The contents of a store bundle, authored in the store row's `bundle`.
class BundleItem {
public:
    // The one door through which a bundle's items are granted; the application data manager stands behind it.
    class ICollector {
    public:
        virtual ~ICollector() = default;
        virtual bool CollectManagedItem(const Managed::Item& item, Managed::CollectHow how) = 0;
    };

    BundleItem() = default;

    bool IsEmpty() const { return items.empty(); }

    // Appends the other bundle's items in their order; a bundle may be added to itself.
    void Add(const BundleItem& bundle);

    // Grants every item in order with the reason how. A refused item does not stop the rest; the result is true only
    // when every item was granted.
    bool Apply(Managed::CollectHow how, ICollector& collector) const;

    std::vector<Managed::Item> items;

    ENGINE_RECORD(BundleItem, items)
};

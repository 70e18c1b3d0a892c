#include "game/tables/defines/BundleItem.h"

void BundleItem::Add(const BundleItem& bundle) {
    // Copied first: inserting a vector's own range into it would read from storage the insertion may reallocate.
    const std::vector<Managed::Item> added = bundle.items;
    items.insert(items.end(), added.begin(), added.end());
}

bool BundleItem::Apply(Managed::CollectHow how, ICollector& collector) const {
    bool allGranted = true;
    for (const auto& item : items)
        allGranted = collector.CollectManagedItem(item, how) && allGranted;
    return allGranted;
}

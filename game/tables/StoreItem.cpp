#include "game/tables/StoreItem.h"

#include <utility>

StoreItem::StoreItem(std::shared_ptr<const StoreTableItemUnit> tableUnit) : _tableUnit(std::move(tableUnit)) {}

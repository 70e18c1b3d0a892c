/*
 * Copies an offer; `soldOut` is set separately because the constructor takes only id and price.
 */
#include "vantor/Domain/PlazaShop.h"

namespace PlazaShop {

Item Item::Clone() const {
    Item copy(id, price);
    copy.soldOut = soldOut;
    return copy;
}

} // namespace PlazaShop

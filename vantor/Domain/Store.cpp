/*
 * Answers each product id request with nullopt, without reading the code or the stored ids.
 */
#include "vantor/Domain/Store.h"

namespace Store {

std::optional<std::string> ProductIDs::GetProdectID(std::string_view) const {
    return std::nullopt;
}

} // namespace Store

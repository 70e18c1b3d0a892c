/*
 * Turns a type_info into a short class name by demangling it and cutting off the qualifiers that
 * stand before any template arguments.
 */
#include "vantor/Framework/ClassName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Vantor::Framework {

std::string ClassName::Of(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter; if it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());

    // Only a "::" outside template arguments separates the namespaces from the class itself.
    const std::size_t templateStart = full.find('<');
    const std::size_t searchEnd = templateStart == std::string::npos ? full.size() : templateStart;
    // In "A::B<C::D>" the backward search starts at the '<' at 4, finds the "::" at 1 and leaves
    // "B<C::D>".
    const std::size_t separator = full.rfind("::", searchEnd);
    if (separator == std::string::npos || separator + 2 > searchEnd)
        return full;
    return full.substr(separator + 2);
}

} // namespace Vantor::Framework

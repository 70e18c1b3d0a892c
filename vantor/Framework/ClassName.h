#pragma once

#include <string>
#include <typeinfo>

namespace Vantor::Framework {

// The name a class answers to in log lines: its own name without namespaces, as declared.
class ClassName {
public:
    // "Outer::AreaTable" gives "AreaTable"; template arguments are kept ("Box<int>").
    static std::string Of(const std::type_info& type);
};

} // namespace Vantor::Framework

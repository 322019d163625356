#pragma once
// Names of an enumeration's values in order, for content files ("mesh": "Sphere").
// Specialise EnumNames<T>::names() next to the enumeration's registration.
#include <string_view>
#include <vector>

namespace ls {

template <class T>
struct EnumNames {
    static std::vector<std::string_view> names() { return {}; }
};

} // namespace ls

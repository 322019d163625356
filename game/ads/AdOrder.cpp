#include "ads/AdOrder.h"

#include <cctype>
#include <charconv>

namespace ls {

float orderValue(const std::vector<float>* list, int position) {
    if (position < 0) position = 0;
    if (!list || list->empty()) return static_cast<float>(position);
    return (*list)[static_cast<size_t>(position) % list->size()];
}

int integerTextOrZero(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b < e && text[b] == '+') {
        ++b;
        if (b < e && text[b] == '-') return 0;
    }
    int value = 0;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (first == last) return 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return 0;
    return value;
}

} // namespace ls

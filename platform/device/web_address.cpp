/*
 * Accepts an address by its text alone, without looking up the host: it must have no spaces or
 * control characters, a known scheme in any letter case, and something after it.
 */
#include "platform/device/web_address.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace hr {

bool isOpenableWebAddress(std::string_view address) {
    bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    size_t colon = address.find(':');
    if (!printable || colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view rest = address.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme != "http" && scheme != "https") return false;
    if (!rest.starts_with("//")) return false;
    std::string_view host = rest.substr(2);
    // The host ends at the first '/', '?' or '#', or at the end of the text. A rest of "//?q"
    // therefore has an empty host and is refused.
    host = host.substr(0, host.find_first_of("/?#"));
    return !host.empty();
}

}  // namespace hr

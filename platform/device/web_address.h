#pragma once
// Which addresses the game hands to the browser: web pages and mail only. Anything else (file:,
// javascript:, a bare word a helper program could take for an option) is refused.

#include <string_view>

namespace hr {

// An http or https address with a host, or a mailto address with a recipient; no spaces or control
// characters anywhere. The scheme may be in any case.
bool isOpenableWebAddress(std::string_view address);

}  // namespace hr

// Only web pages and mail go to the browser.

#include <gtest/gtest.h>

#include "platform/device/web_address.h"

namespace hr {
namespace {

struct AddressCase {
    const char* address;
    bool openable;
};

TEST(WebAddressTest, OnlyHttpHttpsAndMailtoAddressesAreOpenable) {
    // The scheme matches in capitals too. After http or https come two slashes and a host, and
    // mailto needs something after its colon. A space, a line break or the control character 0x7f
    // spoils an address that would otherwise pass.
    const AddressCase cases[] = {
        {"https://example.com", true},
        {"http://example.com/privacy?lang=en#top", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"market://details?id=game", false},
        {"data:text/html,<b>hi</b>", false},
        {"--help", false},
        {"example.com", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"http:example.com", false},
        {"mailto:", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--new-window", false},
        {"https://example.com\x7f", false},
    };
    // The address is printed in quotes so that the empty one can be seen in a failure.
    for (const AddressCase& c : cases)
        EXPECT_EQ(isOpenableWebAddress(c.address), c.openable) << '"' << c.address << '"';
}

}  // namespace
}  // namespace hr

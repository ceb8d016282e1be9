// Whether the machine counts as on a network, judged over made-up interface lists: only an interface
// that is up, running, not loopback and holding a real address counts.

#include "platform/device/network_reachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <deque>
#include <string>
#include <vector>

namespace hr::testing {
namespace {

// One interface entry as getifaddrs lists it. The address is an IPv4 or IPv6 text, "" for none, or
// "packet" for a link-layer entry.
struct Interface {
    // The IFF_ bits from net/if.h, as they appear in ifa_flags.
    unsigned flags;
    const char* address;
};

// An interface needs both bits to count. The DownInterface and UpButNotRunning cases each leave
// one of them out.
constexpr unsigned kLive = IFF_UP | IFF_RUNNING;

// Links entries into the list getifaddrs would give, owning every address.
class InterfaceList {
  public:
    explicit InterfaceList(const std::vector<Interface>& interfaces) {
        for (const Interface& each : interfaces) {
            // Made without arguments, the entry starts zeroed. The last entry's ifa_next therefore
            // stays null and ends the list.
            ifaddrs& entry = entries_.emplace_back();
            entry.ifa_flags = each.flags;
            entry.ifa_addr = address(each.address);
        }
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty list.
        for (size_t i = 0; i + 1 < entries_.size(); ++i)
            entries_[i].ifa_next = &entries_[i + 1];
    }
    // An empty list is a null pointer, which reachabilityOf() has to accept. The pointer is good
    // only as long as this object lives.
    const ifaddrs* first() const { return entries_.empty() ? nullptr : &entries_.front(); }

  private:
    // Turns the text into a socket address held in addresses_. A sockaddr_storage is large enough
    // and suitably aligned for either IP family, so one container serves all kinds.
    sockaddr* address(const std::string& text) {
        if (text.empty()) return nullptr;
        sockaddr_storage& storage = addresses_.emplace_back();
        if (text == "packet") {
            // Only the family is set, as there is no IP address to read in such an entry.
            storage.ss_family = AF_PACKET;
        } else if (text.find(':') != std::string::npos) {
            auto& ip = reinterpret_cast<sockaddr_in6&>(storage);
            ip.sin6_family = AF_INET6;
            // Anything but 1 means that the text did not parse. Without this check a typing error
            // in a case would leave the address all zeros, which is the unspecified address and a
            // case of its own.
            EXPECT_EQ(inet_pton(AF_INET6, text.c_str(), &ip.sin6_addr), 1) << text;
        } else {
            auto& ip = reinterpret_cast<sockaddr_in&>(storage);
            ip.sin_family = AF_INET;
            EXPECT_EQ(inet_pton(AF_INET, text.c_str(), &ip.sin_addr), 1) << text;
        }
        return reinterpret_cast<sockaddr*>(&storage);
    }

    // Deques, because adding at the end does not move the elements already there. The entries
    // point at each other and into addresses_, and a vector that grew would leave those pointers
    // dangling.
    std::deque<ifaddrs> entries_;
    std::deque<sockaddr_storage> addresses_;
};

struct ReachabilityCase {
    const char* name;
    std::vector<Interface> interfaces;
    NetworkReachability expected;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const ReachabilityCase& c, std::ostream* out) {
    *out << c.name;
}

class Reachability : public ::testing::TestWithParam<ReachabilityCase> {};

TEST_P(Reachability, CountsOnlyALiveInterfaceWithARealAddress) {
    // A named variable, since the list must outlive the call that walks its pointers.
    InterfaceList list(GetParam().interfaces);
    EXPECT_EQ(reachabilityOf(list.first()), GetParam().expected);
}

constexpr auto kOn = NetworkReachability::ReachableViaLocalArea;
constexpr auto kOff = NetworkReachability::NotReachable;

// LocalAreaAddress is the pattern that counts, and several cases differ from it in the flags or
// the address alone. The last case puts the one address that counts in third place, so a search
// that stopped at the first entry would get it wrong.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, Reachability,
    ::testing::Values(ReachabilityCase{"NoInterfaces", {}, kOff},
                      ReachabilityCase{"LoopbackOnly", {{kLive | IFF_LOOPBACK, "127.0.0.1"}}, kOff},
                      ReachabilityCase{"LocalAreaAddress", {{kLive, "192.168.1.20"}}, kOn},
                      ReachabilityCase{"DownInterface", {{IFF_RUNNING, "192.168.1.20"}}, kOff},
                      ReachabilityCase{"UpButNotRunning", {{IFF_UP, "192.168.1.20"}}, kOff},
                      ReachabilityCase{"UnspecifiedAddress", {{kLive, "0.0.0.0"}}, kOff},
                      ReachabilityCase{"NoAddress", {{kLive, ""}}, kOff},
                      ReachabilityCase{"LinkLayerEntry", {{kLive, "packet"}}, kOff},
                      ReachabilityCase{"OnlyTheOwnLinkLocalAddress", {{kLive, "fe80::1"}}, kOff},
                      ReachabilityCase{"UnspecifiedAddress6", {{kLive, "::"}}, kOff},
                      ReachabilityCase{"GlobalAddress6", {{kLive, "2001:db8::5"}}, kOn},
                      ReachabilityCase{
                          "NetworkAfterLoopbackAndLinkLocal",
                          {{kLive | IFF_LOOPBACK, "127.0.0.1"}, {kLive, "fe80::1"}, {kLive, "10.0.0.7"}},
                          kOn}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hr::testing

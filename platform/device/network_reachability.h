#pragma once
// Whether the machine is on a network at all: some interface other than loopback is up and has an
// address. It says nothing about the internet beyond; a ping tells that.

#include "platform/engine/enum_codec.h"

struct ifaddrs;

namespace hr {

// Saved and printed by name; new kinds go at the end. A desktop only ever finds a local area network;
// a mobile data network is what a phone or a test says it has.
enum class NetworkReachability { NotReachable, ReachableViaLocalArea, ReachableViaCarrierDataNetwork };

template <>
struct EnumNames<NetworkReachability> {
    static constexpr std::string_view what = "a network reachability";
    static constexpr EnumName<NetworkReachability> names[] = {
        {NetworkReachability::NotReachable, "NotReachable"},
        {NetworkReachability::ReachableViaLocalArea, "ReachableViaLocalArea"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"}};
};

// Looks at the interfaces now. Never throws; an error reading them counts as not reachable.
NetworkReachability probeNetworkReachability();
// The same judgement over a list of interfaces as getifaddrs gives it (nullptr: none).
NetworkReachability reachabilityOf(const ::ifaddrs* interfaces);

}  // namespace hr

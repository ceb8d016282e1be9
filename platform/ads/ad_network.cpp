/*
 * Sets up a back end's screens from the settings of its service.
 */
#include "platform/ads/ad_network.h"

#include "platform/ads/ads_service.h"

namespace hr {

AdNetwork::AdNetwork(Engine& engine, AdsService& service, bool timedScreens)
    : service_(service), screens_(engine, service.settings(), timedScreens) {}

}  // namespace hr

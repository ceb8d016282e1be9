/*
 * Gives the engine its Analytics subsystem, built on the module's data folder.
 */
#include "platform/analytics/analytics_module.h"

#include "platform/analytics/analytics.h"

namespace hr {

void AnalyticsModule::start(Engine& engine) {
    engine.addSubsystem(std::make_unique<Analytics>(engine, dataFolder_));
}

}  // namespace hr

#pragma once
// The console command of the device module.

namespace hr {

class Console;

// `device` prints {"device":{"reachability":..,"memoryMegabytes":..,"screenKeptAwake":..,
// "vibrations":..,"lastOpenedAddress":..}}.
void addDeviceCommands(Console& console);

}  // namespace hr

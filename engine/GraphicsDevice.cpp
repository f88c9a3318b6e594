/*
 * Registers each device under a fresh serial for as long as it lives, so looking up a stale serial
 * gives null instead of a dangling pointer.
 */
#include "engine/GraphicsDevice.h"

#include <map>

namespace engine {

namespace {
// Starts at 1, so 0 is never a device's serial.
uint64_t nextSerial = 1;
std::map<uint64_t, GraphicsDevice*>& liveDevices() {
    static std::map<uint64_t, GraphicsDevice*> devices;
    return devices;
}
}  // namespace

GraphicsDevice::GraphicsDevice() : serial_(nextSerial++) {
    liveDevices()[serial_] = this;
}

GraphicsDevice::~GraphicsDevice() {
    liveDevices().erase(serial_);
}

GraphicsDevice* GraphicsDevice::find(uint64_t serial) {
    auto it = liveDevices().find(serial);
    return it == liveDevices().end() ? nullptr : it->second;
}

}  // namespace engine

/*
 * Holds one process-wide pointer to the active back end, not owned, and reset when that back end
 * is destroyed.
 */
#include "engine/Backend.h"

namespace engine {

namespace {
Backend* activeBackend = nullptr;
}

Backend::Backend() = default;

Backend::~Backend() {
    if (activeBackend == this) activeBackend = nullptr;
}

Backend* Backend::active() {
    return activeBackend;
}

void Backend::setActive(Backend* backend) {
    activeBackend = backend;
}

}  // namespace engine

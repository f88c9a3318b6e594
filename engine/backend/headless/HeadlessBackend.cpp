/*
 * Builds an offscreen SDL renderer and stands in for a window's event source. Drawing goes through
 * the graphics device into a surface in memory, from which screenshots are read back. Injected
 * input passes through `injectEvent`, which stamps it with a time and queues it until `pollEvents`
 * hands it over in injection order.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/common/SdlGraphicsDevice.h"

namespace engine {

namespace {
// The software renderer reports no limit; a fixed one keeps the texture cache's reduction testable.
constexpr int kMaxTextureSize = 8192;
}  // namespace

std::unique_ptr<HeadlessBackend> createHeadlessBackend(Size size) {
    const int w = int(std::lround(size.width));
    const int h = int(std::lround(size.height));
    // Checked after rounding, so a side of 0.4 pixels counts as 0 and is refused.
    if (w <= 0 || h <= 0) return nullptr;
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    backend->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // On an early return the destructor frees whatever was already made, which is why it tests
    // both pointers.
    if (!backend->surface_) return nullptr;
    backend->renderer_ = SDL_CreateSoftwareRenderer(backend->surface_);
    if (!backend->renderer_) return nullptr;
    backend->device_ = std::make_unique<SdlGraphicsDevice>(backend->renderer_, kMaxTextureSize);
    // Done last, so a back end that could not be completed is never made active.
    Backend::setActive(backend.get());
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    // Members are destroyed only after this body, which would be too late for the device: it draws
    // through the renderer, and the renderer into the surface, so they go in that order.
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    // Appends, leaving events already in `out` in place.
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

GraphicsDevice& HeadlessBackend::graphics() {
    return *device_;
}

void HeadlessBackend::injectTouch(InputEvent::Type type, int id, float x, float y,
                                  std::optional<double> instantMs) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
    injectEvent(e, instantMs);
}

void HeadlessBackend::injectTouchBegan(int id, float x, float y, std::optional<double> instantMs) {
    injectTouch(InputEvent::Type::TouchBegan, id, x, y, instantMs);
}
void HeadlessBackend::injectTouchMoved(int id, float x, float y, std::optional<double> instantMs) {
    injectTouch(InputEvent::Type::TouchMoved, id, x, y, instantMs);
}
void HeadlessBackend::injectTouchEnded(int id, float x, float y, std::optional<double> instantMs) {
    injectTouch(InputEvent::Type::TouchEnded, id, x, y, instantMs);
}
void HeadlessBackend::injectTouchCancelled(int id, float x, float y, std::optional<double> instantMs) {
    injectTouch(InputEvent::Type::TouchCancelled, id, x, y, instantMs);
}

void HeadlessBackend::injectKeyPressed(KeyCode key, std::optional<double> instantMs) {
    InputEvent e;
    e.type = InputEvent::Type::KeyPressed;
    e.key = key;
    injectEvent(e, instantMs);
}

void HeadlessBackend::injectKeyReleased(KeyCode key, std::optional<double> instantMs) {
    InputEvent e;
    e.type = InputEvent::Type::KeyReleased;
    e.key = key;
    injectEvent(e, instantMs);
}

void HeadlessBackend::injectText(const std::string& utf8) {
    InputEvent e;
    e.type = InputEvent::Type::TextInput;
    e.text = utf8;
    injectEvent(e);
}

void HeadlessBackend::injectEvent(InputEvent event, std::optional<double> instantMs) {
    // Replaces any instant the event already carried; the clock is in seconds, so 0.5 becomes 500
    // ms.
    event.instant = instantMs.value_or(clock_ * 1000.0);
    queue_.push_back(std::move(event));
}

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    return encodePng(device_->readPixels(), path);
}

}  // namespace engine

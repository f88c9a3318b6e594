/*
 * Keeps a picture's pixels in memory and makes the device texture on the first getDeviceId call.
 * The device is remembered by serial number, not by pointer, so a texture can outlive it: a lookup
 * that finds no device means there is nothing to destroy. Changing the picture or meeting another
 * device drops the old id, and the next request uploads the pixels again.
 */
#include "engine/Texture2D.h"

namespace engine {

RefPtr<Texture2D> Texture2D::create(Image image) {
    if (!image.isValid()) return nullptr;
    return RefPtr<Texture2D>(new Texture2D(std::move(image)));
}

RefPtr<Texture2D> Texture2D::createUndrawable() {
    return RefPtr<Texture2D>(new Texture2D(Image()));
}

Texture2D::~Texture2D() {
    releaseDeviceTexture();
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return {0, 0, 0, 0};
    const uint8_t* p = image_.pixels.data() + (size_t(y) * image_.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::setLinearFilter(bool linear) {
    if (linear == linear_) return;
    linear_ = linear;
    if (GraphicsDevice* device = GraphicsDevice::find(deviceSerial_))
        device->setTextureFilter(deviceId_, linear_);
}

void Texture2D::updateImage(Image image) {
    if (!image.isValid()) return;
    releaseDeviceTexture();
    image_ = std::move(image);
}

TextureId Texture2D::getDeviceId(GraphicsDevice& device) const {
    if (deviceSerial_ == device.serial() && deviceId_ != 0) return deviceId_;
    releaseDeviceTexture();
    // A refused texture leaves the id at 0, so the check above fails next time and creation is
    // tried again.
    deviceId_ = device.createTexture(image_);
    deviceSerial_ = device.serial();
    if (deviceId_ != 0 && !linear_) device.setTextureFilter(deviceId_, false);
    return deviceId_;
}

void Texture2D::releaseDeviceTexture() const {
    // A device that has gone away took its textures with it.
    if (deviceId_ != 0)
        if (GraphicsDevice* device = GraphicsDevice::find(deviceSerial_)) device->destroyTexture(deviceId_);
    deviceId_ = 0;
    deviceSerial_ = 0;
}

}  // namespace engine

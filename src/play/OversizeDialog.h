#pragma once
// The notice that a theme picture is larger than the graphics device can hold: the "size_over"
// text with the device's limit and the picture's name over a dimmed screen. A tap anywhere or the
// back key closes it (fading out), and then the play is left.

#include <functional>
#include <string>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"

class OversizeDialog : public engine::Layer {
  public:
    /// The dialog naming picture `image` (its file name); `closed` runs once it has faded out.
    static engine::RefPtr<OversizeDialog> create(const std::string& image, std::function<void()> closed);
    /// The text shown.
    static std::string message(int maxTextureSize, const std::string& image);

    void onEnter() override;
    void onExit() override;

  protected:
    OversizeDialog() = default;

  private:
    bool initWithImage(const std::string& image, std::function<void()> closed);
    void close();

    std::function<void()> closed_;
    bool closing_ = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches_;
    engine::RefPtr<engine::EventListenerKeyboard> keys_;
};

#pragma once
// A modal message box centred on the screen: a framed text that swallows every touch and key.
// A tap anywhere, the back key, Return or Space run its callback, which decides whether the
// dialog closes (callers find it again by the tag they added it under).

#include <functional>
#include <set>
#include <string>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/KeyCode.h"
#include "engine/Layer.h"

class Dialog : public engine::Layer {
  public:
    /// Called with the dialog as sender.
    using Callback = std::function<void(engine::Ref* sender)>;
    static constexpr int kFrameTag = 0;
    static constexpr int kTextTag = 1;

    /// A dialog showing `text`; `second` is kept for the callers' form and never called.
    static engine::RefPtr<Dialog> create(const std::string& text, Callback callback, Callback second);
    bool initWithText(const std::string& text, Callback callback);

    /// Opacity 0, then a fade to full over `duration` seconds.
    void fadeIn(float duration);
    /// Drops the tag and stops taking touches and keys at once, fades out over `duration`
    /// seconds, then removes itself.
    void fadeOut(float duration);
    /// Removes the frame picture, leaving the text.
    void removeFrame();
    /// Replaces the touch listener; when on, the new one claims every touch and a lifted finger
    /// runs the callback.
    void setTouchEnabled(bool enabled);

    void onEnter() override;
    void onExit() override;

  protected:
    Dialog() = default;
    /// Keys reach these only when they were pressed while the dialog was on screen, so the key
    /// that opened it does not close it on its release.
    virtual void keyPressed(engine::KeyCode key);
    virtual void keyReleased(engine::KeyCode key);
    void runCallback();

    Callback callback;
    engine::RefPtr<engine::EventListenerKeyboard> keyboardListener;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener;

  private:
    std::set<engine::KeyCode> pressed_;
};

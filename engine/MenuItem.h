#pragma once
// Menu items: a touchable node with a call-back. MenuItemSprite shows any nodes as its normal,
// selected and disabled looks; MenuItemLabel shows one label that grows while selected.

#include <functional>

#include "engine/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    /// Called with the item when it is activated.
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    bool initWithCallback(Callback callback);

    /// Runs the call-back when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

  protected:
    MenuItem();
    bool selected_ = false;
    bool enabled_ = true;
    Callback callback_;
};

class MenuItemSprite : public MenuItem {
  public:
    /// The looks are retained as children; `selected` and `disabled` may be null (the normal look
    /// stands in). The item takes the normal look's content size.
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                         Callback callback = {});
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemLabel : public MenuItem {
  public:
    /// `label` (any node, retained as the only child) gives the item its content size.
    static RefPtr<MenuItemLabel> create(Node* label, Callback callback = {});
    bool initWithLabel(Node* label, Callback callback);

    Node* getLabel() const { return label_; }
    /// Colour of the label while the item is disabled.
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemLabel() = default;

  private:
    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float originalScale_ = 1.f;
};

}  // namespace engine

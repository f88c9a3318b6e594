#pragma once
// Intrusive reference counting for scene-graph objects. `T::create(...)` returns a `RefPtr<T>`
// (empty when initialisation failed); a parent holds its children through `RefPtr`s.

#include <cstddef>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++referenceCount_; }
    /// Drops one reference; the object deletes itself when none is left.
    void release() {
        if (--referenceCount_ <= 0) delete this;
    }
    int getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    int referenceCount_ = 0;
};

/// Owning pointer to a `Ref`: retains on copy, releases on destruction. Converts to `T*` so that
/// `parent->addChild(Sprite::create(...))` works; a raw pointer taken from a temporary
/// (`Node* n = Node::create();`) dangles at once, so keep the `RefPtr` (`auto n = ...`).
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

  private:
    T* p_ = nullptr;
};

}  // namespace engine

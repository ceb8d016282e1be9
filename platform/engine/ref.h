#pragma once
// Weak references between engine objects. A Ref reads as empty once its target has been destroyed,
// so a component can hold another object across frames without dangling.

#include <memory>

namespace hr {

// Shared token that outlives the object it describes; cleared when the object is freed.
struct Lifetime {
    bool alive = true;
    bool destroying = false;  // destruction requested; the object still exists until the end of the frame
};

// Base of everything a Ref can point at (objects and components).
class Tracked {
  public:
    Tracked() : lifetime_(std::make_shared<Lifetime>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { lifetime_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

  private:
    std::shared_ptr<Lifetime> lifetime_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Through Tracked, so a component's own member called `lifetime` (a particle's) cannot hide it.
    Ref(T* target)
        : target_(target), lifetime_(target ? static_cast<const Tracked*>(target)->lifetime() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return lifetime_ && lifetime_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        target_ = nullptr;
        lifetime_.reset();
    }

  private:
    T* target_ = nullptr;
    std::shared_ptr<const Lifetime> lifetime_;
};

}  // namespace hr

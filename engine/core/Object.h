#pragma once
// Base of everything that lives in a scene and can be destroyed: game objects and components.
// `Ref<T>` is the weak handle other code keeps; it reads as null once its target is destroyed,
// which is what "its object has been destroyed" tests rely on.
#include <memory>
#include <string>

namespace qm {

class Object {
public:
    Object() : alive_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *alive_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool isDestroyed() const { return destroyed_; }

protected:
    friend class Engine;
    template <class T>
    friend class Ref;
    void markDestroyed() {
        destroyed_ = true;
        *alive_ = nullptr;
    }

private:
    std::shared_ptr<Object*> alive_;
    bool destroyed_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Object*>(p)->alive_;
    }
    T* get() const {
        auto t = token_.lock();
        return t && *t ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Object*> token_;
};

}  // namespace qm

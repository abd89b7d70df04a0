#pragma once
// Ref<T>: the reference of the object graph. Objects are shared, never copied behind the caller's
// back; a void reference is a valid value, but calling through it is a failure, not a crash.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/failure.h"

namespace qz7 {

[[noreturn]] void raise_void_call();
[[noreturn]] void raise_bad_cast(const char* wanted);

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : p_(other.shared()) {}

    T* operator->() const {
        if (!p_) raise_void_call();
        return p_.get();
    }
    T& operator*() const {
        if (!p_) raise_void_call();
        return *p_;
    }

    bool is_void() const { return !p_; }
    explicit operator bool() const { return static_cast<bool>(p_); }
    T* get() const { return p_.get(); }
    const std::shared_ptr<T>& shared() const { return p_; }
    void reset() { p_.reset(); }

    // The object as a U, or void when it is not one (or this is void).
    template <class U>
    Ref<U> as() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(p_));
    }
    // The object as a U; a non-void object of another class is a failure. Void stays void.
    template <class U>
    Ref<U> cast() const {
        if (!p_) return Ref<U>();
        auto q = std::dynamic_pointer_cast<U>(p_);
        if (!q) raise_bad_cast(typeid(U).name());
        return Ref<U>(std::move(q));
    }

    // Identity: two references are equal when they name the same object (or both are void).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return !p_; }

private:
    std::shared_ptr<T> p_;
};

template <class T, class... Args>
Ref<T> make_ref(Args&&... args) {
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {};
template <class T>
inline constexpr bool is_ref_v = is_ref<T>::value;

}  // namespace qz7

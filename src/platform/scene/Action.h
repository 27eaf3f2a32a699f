#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

// A copyable callback with an identity, so that the callback that was subscribed can be unsubscribed.
// Copies of one Action share its identity. An Action bound to a component's method is identified by
// that component and that method, so binding the same method of the same component twice gives two
// equal Actions, as a listener removed by "the same method" expects.
template <typename... Args>
class Action {
public:
    Action() = default;

    // A free callback (a lambda): its identity is this Action and its copies.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Action>>>
    Action(F&& f) : _fn(std::make_shared<std::function<void(Args...)>>(std::forward<F>(f))) {
        _target = _fn.get();
    }

    // A callback bound to a method of an object.
    template <typename T>
    static Action Bind(T* target, void (T::*method)(Args...)) {
        Action a([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); });
        a._target = target;
        static_assert(sizeof(method) <= sizeof(a._method));
        std::memcpy(a._method, &method, sizeof(method));
        return a;
    }

    void operator()(Args... args) const {
        if (_fn && *_fn) (*_fn)(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _fn && *_fn; }

    bool operator==(const Action& other) const {
        return _target == other._target && std::memcmp(_method, other._method, sizeof(_method)) == 0;
    }

private:
    std::shared_ptr<std::function<void(Args...)>> _fn;
    const void* _target = nullptr;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
};

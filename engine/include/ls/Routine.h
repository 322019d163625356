#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   Routine Blink(Foo* self) { co_await WaitSeconds{1}; self->x = 1; co_await NextFrame{}; }
//   startRoutine(Blink(this));
//
// A routine stops when its owner's object is deactivated or the owner is destroyed.
#include <coroutine>
#include <functional>

namespace ls {

enum class WaitKind : int { None, NextFrame, GameSeconds, RealSeconds, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        double resumeAt = -1; // filled by the runner when it first sees the wait
        std::function<bool()> until;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool done() const { return !h_ || h_.done(); }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.seconds = seconds;
        p.resumeAt = -1;
        p.until = std::move(until);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Wait this many seconds of game time (waits while the time scale is 0).
struct WaitSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::GameSeconds, seconds, {}}; }
};
// Wait this many real seconds.
struct WaitRealSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds, {}}; }
};
// Resume in the next frame.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0, {}}; }
};
// Resume once the condition holds (checked once per frame; an asynchronous request is awaited
// this way: WaitUntil{[req]{ return req->done(); }}).
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::Until, 0, condition}; }
};

} // namespace ls

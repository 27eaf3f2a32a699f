/*
 * Checks the order, timing and identity rules of Event by having listeners append to a log and
 * comparing it after each Invoke. The actions reach that log by reference or through a pointer, so
 * it has to outlive every call that runs them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Event.h"

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnEvent() { log->push_back(name); }
};
}  // namespace

TEST(Event, RunsInSubscriptionOrderAndSubscriptionsDuringAnInvocationTakeEffectNextTime) {
    Event<> e;
    std::vector<std::string> log;
    Action<> late([&] { log.push_back("late"); });
    e.Subscribe(Action<>([&] {
        log.push_back("first");
        // Runs on both Invokes, so late is subscribed again during the second; the log still shows
        // it once there, because that new subscription has to wait for a later Invoke.
        e.Subscribe(late);
    }));
    e.Subscribe(Action<>([&] { log.push_back("second"); }));
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "late"}));
}

TEST(Event, UnsubscribeByIdentityAlsoDuringAnInvocation) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared before a, whose lambda captures it by reference to unsubscribe it.
    Action<int> b([&](int v) { log.push_back("b" + std::to_string(v)); });
    Action<int> a([&](int v) {
        log.push_back("a" + std::to_string(v));
        e.Unsubscribe(b);  // b has not run yet in this invocation: it must not
    });
    e.Subscribe(a);
    e.Subscribe(b);
    e.Invoke(1);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
    Action<int> copyOfA = a;
    e.Unsubscribe(copyOfA);  // a copy shares the identity
    // The log is not cleared after Invoke(1), so a lone "a1" afterwards proves that nobody ran.
    e.Invoke(2);
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
    EXPECT_EQ(e.Count(), 0u);
    e.Unsubscribe(b);  // unknown listeners are ignored
}

TEST(Event, BoundMethodsAreEqualForTheSameObjectAndMethod) {
    std::vector<std::string> log;
    Listener x{&log, "x"};
    Listener y{&log, "y"};
    Event<> e;
    e.Subscribe(Action<>::Bind(&x, &Listener::OnEvent));
    e.Subscribe(Action<>::Bind(&y, &Listener::OnEvent));
    // This is a freshly bound action, not the one subscribed, so removal works only if equality
    // compares object and method.
    e.Unsubscribe(Action<>::Bind(&x, &Listener::OnEvent));
    e.Invoke();
    EXPECT_EQ(log, std::vector<std::string>{"y"});
    EXPECT_FALSE(Action<>::Bind(&x, &Listener::OnEvent) == Action<>::Bind(&y, &Listener::OnEvent));
}

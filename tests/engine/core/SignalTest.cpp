/*
 * Checks how a Signal delivers to its slots and how Connection objects own the subscriptions.
 * Slots record their calls in a list, so the tests can compare the exact order, also when a slot
 * connects, disconnects, emits or destroys the signal during a delivery.
 */
#include "engine/core/Signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using eng::Connection;
using eng::Signal;

TEST(Signal, DeliversInConnectionOrderAndEndsWithConnection) {
  Signal<int, const std::string&> sig;
  std::vector<std::string> calls;
  auto record = [&](char who, int n, const std::string& s) {
    calls.push_back(std::string(1, who).append(std::to_string(n)).append(s));
  };
  Connection a = sig.connect([&](int n, const std::string& s) { record('a', n, s); });
  {
    // b leaves scope after the first emission and takes its subscription along, so the second one
    // reaches a alone.
    Connection b = sig.connect([&](int n, const std::string& s) { record('b', n, s); });
    sig.emit(1, "x");
  }
  sig.emit(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y"}));
  EXPECT_EQ(sig.subscriber_count(), 1u);
}

TEST(Signal, ReentrantConnectAndDisconnectDuringDelivery) {
  Signal<> sig;
  std::vector<std::string> calls;
  // Declared ahead of the slots because the lambdas capture these connections by reference and
  // change them while running.
  Connection first, second, third, late;
  // first disconnects third and connects a late slot; second disconnects itself.
  first = sig.connect([&] {
    calls.push_back("first");
    third.disconnect();
    // Without this check the second emission would subscribe the late slot anew.
    if (!late.connected()) late = sig.connect([&] { calls.push_back("late"); });
  });
  second = sig.connect([&] {
    calls.push_back("second");
    second.disconnect();
  });
  third = sig.connect([&] { calls.push_back("third"); });

  sig.emit();
  // A slot removed before its turn is skipped in the current round, and one added during the round
  // waits for the next emission.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  sig.emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Signal, SubscriberMayDestroyTheSignalDuringDelivery) {
  auto sig = std::make_unique<Signal<>>();
  int after = 0;
  // This slot destroys the signal whose emit is still running. Delivery must end there, so after
  // stays 0 and next reports itself disconnected.
  Connection kill = sig->connect([&] { sig.reset(); });
  Connection next = sig->connect([&] { ++after; });
  sig->emit();
  EXPECT_EQ(sig, nullptr);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(next.connected());
}

TEST(Signal, ConnectionOutlivingSignalIsHarmless) {
  Connection c;
  {
    Signal<int> sig;
    c = sig.connect([](int) {});
    EXPECT_TRUE(c.connected());
  }
  EXPECT_FALSE(c.connected());
  c.disconnect();
}

TEST(Signal, MovedConnectionKeepsTheSubscription) {
  Signal<> sig;
  int n = 0;
  Connection a = sig.connect([&] { ++n; });
  Connection b = std::move(a);
  sig.emit();
  EXPECT_EQ(n, 1);
  // Assigning an empty connection over b drops the subscription that was moved into it, so n stays
  // at 1.
  b = Connection();
  sig.emit();
  EXPECT_EQ(n, 1);
}

TEST(Signal, EmitFromInsideADeliveryRunsAFullNestedRound) {
  Signal<int> sig;
  std::vector<std::string> calls;
  Connection a = sig.connect([&](int n) {
    calls.push_back(std::string("a").append(std::to_string(n)));
    // The check on n stops the recursion. The inner round reaches both slots before the outer one
    // resumes, so b hears 2 before 1.
    if (n == 1) sig.emit(2);
  });
  Connection b = sig.connect([&](int n) { calls.push_back(std::string("b").append(std::to_string(n))); });
  sig.emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

/*
 * Turns a ping into a yes-or-no verdict about the connection. Both public checks start the test
 * routine, which polls the ping until it is done or the budget is used up, judges it with
 * connected and hands the outcome to the callback. The console operations go through the same
 * checks and store their outcome with keep, where the read-only fields show it.
 */
#include "game/services/check_internet_connectivity_qx.h"

#include "platform/device/device.h"
#include "platform/engine/engine.h"

namespace hillrace {

void CheckInternetConnectivity_Qx::describe(hr::TypeBuilder<CheckInternetConnectivity_Qx>& type) {
    type.HR_STATIC_FIELD(_instance)
        .HR_FIELD(timeOut)
        .HR_FIELD(tempTime)
        .HR_FIELD(busy)
        .readOnly("lastSuccess", [](const CheckInternetConnectivity_Qx& c) { return c.lastSuccess_; })
        .readOnly("lastPing", [](const CheckInternetConnectivity_Qx& c) { return c.lastPing_; })
        .readOnly("finished", [](const CheckInternetConnectivity_Qx& c) { return c.finished_; })
        .operation("TestConnection", &CheckInternetConnectivity_Qx::TestConnection)
        .operation("TestPing", &CheckInternetConnectivity_Qx::TestPing);
}

void CheckInternetConnectivity_Qx::onCreate() {
    if (!_instance) _instance = this;
}

bool CheckInternetConnectivity_Qx::connected(float elapsed, float budget, bool answered, int ping) {
    // All three must hold, and the limits are strict: 0.4 s of a 1 s budget with a ping of 80
    // gives true, while a ping of exactly 120 or an elapsed time equal to the budget gives false.
    return elapsed < budget && answered && ping < kGoodPingMilliseconds;
}

void CheckInternetConnectivity_Qx::CheckInternetConnection(Result callback) {
    if (busy) return;
    busy = true;
    startRoutine(test(std::string(kPingAddress), std::move(callback)), "test");
}

void CheckInternetConnectivity_Qx::CheckPing(std::string address, Result callback) {
    startRoutine(test(std::move(address), std::move(callback)), "test");
}

void CheckInternetConnectivity_Qx::keep(bool success, int ping) {
    lastSuccess_ = success;
    lastPing_ = ping;
    ++finished_;
}

void CheckInternetConnectivity_Qx::TestConnection() {
    hr::Ref<CheckInternetConnectivity_Qx> self(this);
    // When busy makes the check return early this callback is dropped, so the finished count does
    // not change.
    CheckInternetConnection([self](bool success, int ping) {
        if (auto* check = self.get()) check->keep(success, ping);
    });
}

void CheckInternetConnectivity_Qx::TestPing(std::string address) {
    hr::Ref<CheckInternetConnectivity_Qx> self(this);
    CheckPing(std::move(address), [self](bool success, int ping) {
        if (auto* check = self.get()) check->keep(success, ping);
    });
}

hr::Routine CheckInternetConnectivity_Qx::test(std::string address, Result callback) {
    auto* device = engine().subsystem<hr::Device>();
    if (!device) co_return;
    hr::Ping ping = device->ping(address);
    while (!ping.isDone() && tempTime < timeOut) {
        tempTime += time().delta();
        co_await hr::waitRealtime(0.05);
    }
    busy = false;
    // Copied before the reset, because the verdict still needs the time used while the next test
    // must start from zero.
    float elapsed = tempTime;
    tempTime = 0.0f;
    bool success = connected(elapsed, timeOut, ping.isDone() && !ping.failed(), ping.time());
    if (callback) callback(success, ping.time());
}

}  // namespace hillrace

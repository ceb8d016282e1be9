#pragma once
// A ping-based connectivity test with a result callback (success, the ping in milliseconds): a ping to
// a public DNS server, or to a given address, that answers within the time budget in under 120 ms.
// The budget is counted in game time, so while the game stands still only the answer ends a test. No
// screen of the game calls it; the console's TestConnection and TestPing run it and keep the result.

#include <functional>
#include <string>

#include "platform/engine/component.h"

namespace hillrace {

class CheckInternetConnectivity_Qx final : public hr::Component {
    HR_COMPONENT(CheckInternetConnectivity_Qx)
  public:
    static constexpr std::string_view kPingAddress = "8.8.8.8";
    static constexpr int kGoodPingMilliseconds = 120;
    using Result = std::function<void(bool success, int ping)>;

    static inline hr::Ref<CheckInternetConnectivity_Qx> _instance;
    float timeOut = 1.0f;
    float tempTime = 0.0f;
    bool busy = false;

    // Ignored while a test it began is running.
    void CheckInternetConnection(Result callback);
    void CheckPing(std::string address, Result callback);

    // The verdict of a finished test: in time, answered and under 120 ms. A ping that could not even be
    // sent is no connection.
    static bool connected(float elapsed, float timeOut, bool answered, int ping);

    static void describe(hr::TypeBuilder<CheckInternetConnectivity_Qx>& type);

  protected:
    void onCreate() override;

  private:
    void TestConnection();
    void TestPing(std::string address);
    void keep(bool success, int ping);
    hr::Routine test(std::string address, Result callback);

    bool lastSuccess_ = false;
    int lastPing_ = -1;
    int finished_ = 0;
};

}  // namespace hillrace

#pragma once
// One ICMP echo to an IPv4 address, answered over the following frames: poll isDone once a frame,
// then read the round trip in whole milliseconds. It uses an unprivileged ICMP datagram socket where
// the system allows one (net.ipv4.ping_group_range), else a raw socket (CAP_NET_RAW), and never a
// program or a shell. The round trip is taken from the kernel's receive time, so how often the game
// polls does not change it.
//
// A ping that cannot be sent is done at once, failed, with the reason in error() and time() -1. A ping
// that is never answered stays not done; the caller decides how long to wait.

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace hr {

class Ping {
  public:
    explicit Ping(std::string_view ipv4Address);
    ~Ping();
    Ping(Ping&& other) noexcept;
    Ping& operator=(Ping&& other) noexcept;
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& address() const { return address_; }
    // Takes in any reply that has arrived, without waiting. True once answered or failed.
    bool isDone();
    // The round trip in whole milliseconds once answered; -1 before, and after a failure.
    int time() const { return time_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    void fail(std::string reason);
    void closeSocket();
    // Whether the packet is the answer to this ping.
    bool isOurReply(const unsigned char* packet, size_t length) const;

    std::string address_;
    int socket_ = -1;
    bool raw_ = false;  // raw sockets hand over the IP header too, and every ICMP packet of the host
    uint16_t identifier_ = 0;
    uint16_t sequence_ = 0;
    uint64_t token_ = 0;
    timespec sent_{};
    bool done_ = false;
    int time_ = -1;
    std::string error_;
};

}  // namespace hr

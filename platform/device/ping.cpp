/*
 * Sends one ICMP echo from the constructor and collects the answer through repeated, non-blocking
 * isDone calls. The constructor opens the socket, draws random values to recognise the reply by,
 * notes the send time and sends. isDone drains waiting packets until one matches, then works out
 * the round trip and closes the socket. A failure on either path goes through one method that
 * records the text and ends the ping, so a finished ping holds no socket.
 */
#include "platform/device/ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace hr {

namespace {

// The echo's data: a token that tells our answer from anyone else's, padded to a usual ping size.
constexpr size_t kPayloadSize = 56;

// Adds the data as big-endian 16-bit words, an odd last byte counting as the high half, and
// returns the complement in network order. The carries are folded back in: 0x1fffe becomes 0xffff
// + 1 = 0x10000, which still has a carry, and the next round gives 1. That is why folding is a
// loop.
uint16_t internetChecksum(const unsigned char* data, size_t length) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (length % 2) sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

Ping::Ping(std::string_view ipv4Address) : address_(ipv4Address) {
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    if (inet_pton(AF_INET, address_.c_str(), &destination.sin_addr) != 1) {
        fail("'" + address_ + "' is not an IPv4 address");
        return;
    }
    socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_ < 0) {
        // Kept because the second socket call overwrites errno, and the message gives both
        // reasons.
        int datagramError = errno;
        socket_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (socket_ < 0) {
            fail(std::string("this system allows neither unprivileged ICMP sockets (") +
                 std::strerror(datagramError) + "; see net.ipv4.ping_group_range) nor raw sockets (" +
                 std::strerror(errno) + "; needs CAP_NET_RAW)");
            return;
        }
        raw_ = true;
    }
    int on = 1;
    // Asks the kernel to attach its receive time to each packet. The result isn't checked, as
    // isDone falls back to reading the clock itself.
    setsockopt(socket_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);

    std::random_device random;
    token_ = static_cast<uint64_t>(random()) << 32 | random();
    identifier_ = static_cast<uint16_t>(random());
    sequence_ = static_cast<uint16_t>(random());

    std::array<unsigned char, sizeof(icmphdr) + kPayloadSize> packet{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.id = htons(identifier_);
    header.un.echo.sequence = htons(sequence_);
    std::memcpy(packet.data(), &header, sizeof header);
    std::memcpy(packet.data() + sizeof header, &token_, sizeof token_);
    // Computed while the checksum field in the packet is still zero, as the ICMP checksum
    // requires; the header is then copied in again with the result.
    header.checksum = internetChecksum(packet.data(), packet.size());
    std::memcpy(packet.data(), &header, sizeof header);

    // The realtime clock is used because the kernel's receive stamps are on that clock, and the
    // two are subtracted later. It is read just before sending, so the setup above isn't counted.
    clock_gettime(CLOCK_REALTIME, &sent_);
    if (sendto(socket_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&destination),
               sizeof destination) < 0) {
        fail(systemError("sending the echo failed"));
    }
}

Ping::~Ping() {
    closeSocket();
}

// The source is left with socket -1, so its destructor doesn't close the descriptor that now
// belongs to this object.
Ping::Ping(Ping&& other) noexcept
    : address_(std::move(other.address_)),
      socket_(std::exchange(other.socket_, -1)),
      raw_(other.raw_),
      identifier_(other.identifier_),
      sequence_(other.sequence_),
      token_(other.token_),
      sent_(other.sent_),
      done_(other.done_),
      time_(other.time_),
      error_(std::move(other.error_)) {}

Ping& Ping::operator=(Ping&& other) noexcept {
    if (this != &other) {
        // The socket held so far is closed first, or its descriptor would be lost when the member
        // is overwritten.
        closeSocket();
        address_ = std::move(other.address_);
        socket_ = std::exchange(other.socket_, -1);
        raw_ = other.raw_;
        identifier_ = other.identifier_;
        sequence_ = other.sequence_;
        token_ = other.token_;
        sent_ = other.sent_;
        done_ = other.done_;
        time_ = other.time_;
        error_ = std::move(other.error_);
    }
    return *this;
}

void Ping::closeSocket() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
}

// A non-empty error_ is what failed() tests, and the prefix ensures that. Setting done_ makes
// later isDone calls return before they touch the closed socket.
void Ping::fail(std::string reason) {
    error_ = "ping " + address_ + ": " + std::move(reason);
    done_ = true;
    time_ = -1;
    closeSocket();
}

bool Ping::isOurReply(const unsigned char* packet, size_t length) const {
    // The low four bits of the first IP byte give the header length in 32-bit words: 0x45 means 5
    // * 4 = 20 bytes to skip. A datagram socket delivers the ICMP header first, so nothing is
    // skipped.
    size_t offset = raw_ ? static_cast<size_t>(packet[0] & 0x0f) * 4 : 0;
    // The type, sequence and token read below must lie within the received bytes: at least 16 for
    // a datagram socket, or 36 behind a 20-byte IP header.
    if (length < offset + sizeof(icmphdr) + sizeof token_) return false;
    icmphdr header;
    std::memcpy(&header, packet + offset, sizeof header);
    if (header.type != ICMP_ECHOREPLY || ntohs(header.un.echo.sequence) != sequence_) return false;
    // A datagram socket's identifier is the kernel's choice, and the kernel hands it only its own
    // answers; a raw socket sees every echo reply of the host.
    if (raw_ && ntohs(header.un.echo.id) != identifier_) return false;
    uint64_t token;
    std::memcpy(&token, packet + offset + sizeof header, sizeof token);
    return token == token_;
}

bool Ping::isDone() {
    if (done_) return true;
    while (true) {
        std::array<unsigned char, 1500> packet;
        alignas(cmsghdr) std::array<unsigned char, 256> control;
        iovec part{packet.data(), packet.size()};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        ssize_t received = recvmsg(socket_, &message, MSG_DONTWAIT);
        if (received < 0) {
            if (errno == EINTR) continue;
            // Nothing is waiting at the moment; the ping stays open and the next poll tries again.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
            fail(systemError("receiving the answer failed"));
            return true;
        }
        // Other packets are dropped and the next one is read at once, so unrelated traffic doesn't
        // cost a frame per packet.
        if (!isOurReply(packet.data(), static_cast<size_t>(received))) continue;
        timespec arrived{};
        bool stamped = false;
        for (cmsghdr* each = CMSG_FIRSTHDR(&message); each; each = CMSG_NXTHDR(&message, each)) {
            if (each->cmsg_level == SOL_SOCKET && each->cmsg_type == SCM_TIMESTAMPNS) {
                std::memcpy(&arrived, CMSG_DATA(each), sizeof arrived);
                stamped = true;
            }
        }
        if (!stamped) clock_gettime(CLOCK_REALTIME, &arrived);
        // The nanosecond part may be negative and still add up correctly: sent at 10.9 s and
        // arrived at 12.05 s gives 2000000000 - 850000000 = 1150000000, so 1150 ms. Fractions of a
        // millisecond are cut off.
        int64_t nanoseconds = (static_cast<int64_t>(arrived.tv_sec) - sent_.tv_sec) * 1'000'000'000 +
                              (arrived.tv_nsec - sent_.tv_nsec);
        // A clock step between send and answer must not give a negative time.
        time_ = nanoseconds > 0 ? static_cast<int>(nanoseconds / 1'000'000) : 0;
        done_ = true;
        closeSocket();
        return true;
    }
}

}  // namespace hr

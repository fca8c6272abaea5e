#pragma once

#include <optional>
#include <string>

/** A UDP socket for tests at an address of the test namespace (the device's side, 10.77.0.2, unless
    told otherwise; "0.0.0.0" receives broadcasts too), on a free port unless one is given. Written
    with the system's socket calls only, so it checks the program's transport without sharing its
    code. It sets no SO_REUSEADDR, so the port it holds cannot be bound by another socket. */
class ZTestUDPPeer
{
public:
    struct Datagram
    {
        std::string bytes;
        std::string sourceAddress;
        int sourcePort = 0;
    };

    explicit ZTestUDPPeer(const std::string& address = "10.77.0.2", int port = 0);
    ~ZTestUDPPeer();

    bool ZisBound() const noexcept { return port > 0; }
    int ZgetPort() const noexcept { return port; }
    const std::string& ZgetAddress() const noexcept { return address; }

    /** One datagram to host and port; false when the system refused it. */
    bool ZsendTo(const std::string& host, int toPort, const std::string& bytes);

    /** The next datagram, waiting up to timeoutMs; none when the time ran out. */
    std::optional<Datagram> ZreceiveOne(int timeoutMs = 5000);

private:
    std::string address;
    int fd = -1;
    int port = 0;
};

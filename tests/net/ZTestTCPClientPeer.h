#pragma once

#include <string>

/** A device-side TCP client for tests of the program's servers: connects from the device's address
    of the test namespace (10.77.0.2) to the program's (10.77.0.1), written with the system's socket
    calls only, so it checks the program's transport without sharing its code. Closes when it goes. */
class ZTestTCPClientPeer
{
public:
    /** Connects at once; ZisConnected tells whether it worked. */
    explicit ZTestTCPClientPeer(int port, const std::string& serverAddress = "10.77.0.1",
                                const std::string& fromAddress = "10.77.0.2");
    ~ZTestTCPClientPeer();

    bool ZisConnected() const noexcept { return fd >= 0; }

    /** Writes everything (blocking); false when the server's side has gone. */
    bool Zsend(const std::string& bytes);
    /** Reads until count bytes came, the server closed, or timeoutMs passed. */
    std::string ZreadExactly(size_t count, int timeoutMs = 10000);
    /** True when the server closed the connection within timeoutMs (bytes still coming are read
        and dropped). */
    bool ZwaitForClose(int timeoutMs = 10000);
    /** Closes now. */
    void Zclose();

private:
    int fd = -1;
};

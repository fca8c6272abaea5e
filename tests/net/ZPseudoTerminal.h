#pragma once

#include "ZTestSupport.h"
#include "net/ZNetworkTestSupport.h"

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

/** A test double of a serial device: a pseudo-terminal pair. The port opens the device side
    (/dev/pts/N); the test talks through the controlling side, in raw mode so that bytes pass
    unchanged. */
class ZTestPseudoTerminal
{
public:
    ZTestPseudoTerminal()
    {
        controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (controller < 0 || ::grantpt(controller) != 0 || ::unlockpt(controller) != 0)
            return;
        const char* name = ::ptsname(controller);
        if (name == nullptr)
            return;
        devicePath = name;
        termios raw {};
        if (::tcgetattr(controller, &raw) == 0)
        {
            ::cfmakeraw(&raw);
            ::tcsetattr(controller, TCSANOW, &raw);
        }
    }

    ~ZTestPseudoTerminal()
    {
        if (controller >= 0)
            ::close(controller);
    }

    bool ok() const { return controller >= 0 && devicePath.isNotEmpty(); }

    bool send(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size())
        {
            const auto n = ::write(controller, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

    /** Reads until count bytes came or timeoutMs passed. */
    std::string receive(size_t count, int timeoutMs = 10000)
    {
        std::string got;
        const auto end = ZmonotonicMilliseconds() + timeoutMs;
        while (got.size() < count)
        {
            const auto left = end - ZmonotonicMilliseconds();
            pollfd entry { controller, POLLIN, 0 };
            if (left <= 0 || ::poll(&entry, 1, int(left)) <= 0)
                break;
            char chunk[4096];
            const auto n = ::read(controller, chunk, std::min(sizeof(chunk), count - got.size()));
            if (n <= 0)
                break;
            got.append(chunk, size_t(n));
        }
        return got;
    }

    int controller = -1;
    juce::String devicePath;
};

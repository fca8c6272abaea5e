#include "platform/ZSerialCalls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace
{
juce::String serialSystemError(const char* what)
{
    return juce::String(what) + ": " + juce::String(std::strerror(errno));
}

bool serialSpeed(std::uint32_t bitsPerSecond, speed_t& speed)
{
    struct Entry
    {
        std::uint32_t rate;
        speed_t code;
    };
    static constexpr Entry table[] {
        { 50, B50 },           { 75, B75 },           { 110, B110 },         { 134, B134 },
        { 150, B150 },         { 200, B200 },         { 300, B300 },         { 600, B600 },
        { 1200, B1200 },       { 1800, B1800 },       { 2400, B2400 },       { 4800, B4800 },
        { 9600, B9600 },       { 19200, B19200 },     { 38400, B38400 },     { 57600, B57600 },
        { 115200, B115200 },   { 230400, B230400 },   { 460800, B460800 },   { 500000, B500000 },
        { 576000, B576000 },   { 921600, B921600 },   { 1000000, B1000000 }, { 1152000, B1152000 },
        { 1500000, B1500000 }, { 2000000, B2000000 }, { 2500000, B2500000 }, { 3000000, B3000000 },
        { 3500000, B3500000 }, { 4000000, B4000000 },
    };
    for (const auto& entry : table)
        if (entry.rate == bitsPerSecond)
        {
            speed = entry.code;
            return true;
        }
    return false;
}

/** The first line of a small sysfs text file, without control characters; empty when unreadable. */
juce::String serialSysText(const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    juce::String line;
    for (const auto c : file.loadFileAsString().substring(0, 256).upToFirstOccurrenceOf("\n", false, false))
        if (c >= 0x20 && c != 0x7F)
            line += juce::String::charToString(c);
    return line.trim();
}

juce::String serialRealPath(const juce::File& file)
{
    char resolved[PATH_MAX] {};
    if (::realpath(file.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return {};
    return juce::String::fromUTF8(resolved);
}
} // namespace

int ZserialOpen(const juce::String& path, juce::String& error)
{
    const int handle = ::open(path.toRawUTF8(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
    {
        error = serialSystemError("open");
        return -1;
    }
    // The advisory lock keeps out every other user of the port, the terminal's exclusive mode also
    // those that do not ask for the lock.
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0)
    {
        error = serialSystemError("the port is in use");
        ::close(handle);
        return -1;
    }
    termios settings {};
    if (::tcgetattr(handle, &settings) != 0)
    {
        error = serialSystemError("not a terminal device");
        ::close(handle);
        return -1;
    }
    ::ioctl(handle, TIOCEXCL);
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(handle, TCSANOW, &settings) != 0)
    {
        error = serialSystemError("raw mode");
        ::close(handle);
        return -1;
    }
    return handle;
}

void ZserialClose(int handle) noexcept
{
    if (handle < 0)
        return;
    ::ioctl(handle, TIOCNXCL);
    ::close(handle);
}

bool ZserialModesFor(const ZSerialLineSettings& line, ZSerialTermiosModes& modes, juce::String& error)
{
    speed_t speed {};
    if (! serialSpeed(line.bitsPerSecond, speed))
    {
        error = "no standard speed of " + juce::String(line.bitsPerSecond) + " bits per second";
        return false;
    }
    static constexpr tcflag_t sizes[] { CS5, CS6, CS7, CS8 };
    if (line.dataBits < 5 || line.dataBits > 8)
    {
        error = juce::String(line.dataBits) + " data bits";
        return false;
    }
    tcflag_t control = sizes[line.dataBits - 5] | CLOCAL | CREAD;
    switch (line.parity)
    {
        case 1:
            control |= PARENB | PARODD;
            break;
        case 2:
            control |= PARENB;
            break;
        case 3:
            control |= PARENB | CMSPAR;
            break; // space: the parity bit always 0
        case 4:
            control |= PARENB | CMSPAR | PARODD;
            break; // mark: always 1
        default:
            break;
    }
    if (line.stopBits == 1 || line.stopBits == 2)
        control |= CSTOPB; // Linux has no one and a half: the next longer stop time
    tcflag_t input = 0;
    if (line.flowControl == 1)
        control |= CRTSCTS;
    else if (line.flowControl == 2)
        input |= IXON | IXOFF;
    modes = { std::uint32_t(control), std::uint32_t(input), std::uint32_t(speed) };
    return true;
}

bool ZserialConfigure(int handle, const ZSerialLineSettings& line, juce::String& error)
{
    ZSerialTermiosModes modes;
    if (! ZserialModesFor(line, modes, error))
        return false;
    termios settings {};
    if (::tcgetattr(handle, &settings) != 0)
    {
        error = serialSystemError("tcgetattr");
        return false;
    }
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, speed_t(modes.speedCode));
    ::cfsetospeed(&settings, speed_t(modes.speedCode));
    settings.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    settings.c_cflag |= tcflag_t(modes.controlFlags);
    settings.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    settings.c_iflag |= tcflag_t(modes.inputFlags);
    settings.c_cc[VSTART] = 0x11;
    settings.c_cc[VSTOP] = 0x13;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(handle, TCSANOW, &settings) != 0)
    {
        error = serialSystemError("tcsetattr");
        return false;
    }
    if (line.flowControl != 1)
    {
        // Devices powered or woken by DTR and RTS see them raised; a pseudo-terminal has no lines.
        int lines = TIOCM_DTR | TIOCM_RTS;
        ::ioctl(handle, TIOCMBIS, &lines);
    }
    return true;
}

int ZserialWait(int handle, bool forReading, const ZSocketWakeEvent& wake, const ZSocketWakeEvent* alsoWake,
                int timeoutMs) noexcept
{
    if (handle < 0)
        return ZSERIAL_GONE;
    pollfd entries[3] { { handle, short(forReading ? POLLIN : POLLOUT), 0 } };
    nfds_t count = 1;
    for (const auto* event : { &wake, alsoWake })
        if (event != nullptr && event->ZisUsable())
            entries[count++] = { event->ZgetHandle(), POLLIN, 0 };
    for (;;)
    {
        const int result = ::poll(entries, count, std::max(timeoutMs, 0));
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0 || (entries[0].revents & (POLLNVAL | POLLERR | POLLHUP)) != 0)
            return (entries[0].revents & (forReading ? POLLIN : POLLOUT)) != 0 ? ZSERIAL_READY : ZSERIAL_GONE;
        if (result == 0)
            return ZSERIAL_TIMEOUT;
        if ((entries[0].revents & (forReading ? POLLIN : POLLOUT)) != 0)
            return ZSERIAL_READY;
        return ZSOCKET_WOKEN;
    }
}

int ZserialRead(int handle, void* buffer, int capacity) noexcept
{
    for (;;)
    {
        const auto got = ::read(handle, buffer, size_t(std::max(capacity, 0)));
        if (got >= 0)
            return got == 0 && capacity > 0 ? ZSERIAL_GONE : int(got);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : ZSERIAL_GONE;
    }
}

int ZserialWrite(int handle, const void* data, int size) noexcept
{
    for (;;)
    {
        const auto written = ::write(handle, data, size_t(std::max(size, 0)));
        if (written >= 0)
            return int(written);
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : ZSERIAL_GONE;
    }
}

std::vector<ZSerialDeviceEntry> ZlistSerialDevices(const juce::File& root)
{
    std::vector<ZSerialDeviceEntry> found;
    for (const auto& entry : juce::RangedDirectoryIterator(root, false, "*", juce::File::findFilesAndDirectories))
    {
        const auto node = entry.getFile().getFileName();
        if (! node.startsWith("ttyUSB") && ! node.startsWith("ttyACM") && ! node.startsWith("ttyS"))
            continue;
        const auto device = serialRealPath(entry.getFile().getChildFile("device"));
        if (device.isEmpty())
            continue;
        const juce::File deviceFolder(device);
        if (node.startsWith("ttyS") && deviceFolder.getFileName() == "serial8250")
            continue;

        ZSerialDeviceEntry item { node, {} };
        auto folder = deviceFolder;
        for (int level = 0; level < 4 && item.describing.isEmpty(); ++level, folder = folder.getParentDirectory())
            item.describing = serialSysText(folder.getChildFile("product"));
        if (item.describing.isEmpty())
        {
            const auto driver = serialRealPath(deviceFolder.getChildFile("driver"));
            if (driver.isNotEmpty())
                item.describing = juce::File(driver).getFileName();
        }
        found.push_back(item);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.node < b.node; });
    return found;
}

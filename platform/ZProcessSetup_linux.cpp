#include "platform/ZProcessSetup.h"

#include <csignal>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

void ZprepareProcess()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

int ZgetProcessID() noexcept
{
    return static_cast<int>(::getpid());
}

void ZsetCurrentThreadSystemName(const char* name) noexcept
{
    if (name == nullptr)
        return;
    char shortName[16] {};
    std::strncpy(shortName, name, sizeof(shortName) - 1);
    (void) ::pthread_setname_np(::pthread_self(), shortName);
}

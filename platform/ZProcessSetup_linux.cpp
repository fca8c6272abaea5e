#include "platform/ZProcessSetup.h"

#include <csignal>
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

#include "platform/ZProcessSetup.h"

#include <csignal>

void ZprepareProcess()
{
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

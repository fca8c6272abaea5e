#pragma once

#include <csignal>
#include <sys/resource.h>

/** Limits the size of files this process may write for its lifetime, so writes fail as on a full
    disk (the signal such a write raises is ignored meanwhile). */
class ZScopedFileSizeLimit
{
public:
    explicit ZScopedFileSizeLimit(rlim_t bytes)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }

    ~ZScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

    ZScopedFileSizeLimit(const ZScopedFileSizeLimit&) = delete;
    ZScopedFileSizeLimit& operator=(const ZScopedFileSizeLimit&) = delete;

private:
    rlimit previous {};
    void (*previousHandler)(int) = nullptr;
};

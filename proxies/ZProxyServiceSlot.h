#pragma once

#include <atomic>

/** The family service a proxy's commands talk through: set by its manager (or a test), read by
    each command as it begins. A service that ends first is taken back (Zdetach) by the manager,
    which then waits for the commands that had read it. */
template <typename Service>
class ZProxyServiceSlot
{
public:
    void Zset(Service* service) noexcept { held = service; }
    Service* Zget() const noexcept { return held.load(); }

    /** Forgets the service when it is the one held: one set since stays. */
    void Zdetach(Service& service) noexcept
    {
        auto* expected = &service;
        held.compare_exchange_strong(expected, nullptr);
    }

private:
    std::atomic<Service*> held { nullptr };
};

#pragma once

#include <mutex>

/** The device-listener list of a service: the one the family proxy managers join. */
struct ZDeviceListenerList
{
    template <typename Service, typename Listener>
    static void add(Service& service, Listener* listener)
    {
        service.ZaddDeviceServiceListener(listener);
    }
    template <typename Service, typename Listener>
    static void remove(Service& service, Listener* listener)
    {
        service.ZremoveDeviceServiceListener(listener);
    }
};

/** The DSP-listener list of a service: the one the DSP proxy manager joins. */
struct ZDSPListenerList
{
    template <typename Service, typename Listener>
    static void add(Service& service, Listener* listener)
    {
        service.ZaddDSPServiceListener(listener);
    }
    template <typename Service, typename Listener>
    static void remove(Service& service, Listener* listener)
    {
        service.ZremoveDSPServiceListener(listener);
    }
};

/** The device service a proxy manager joined as a listener (of the service's List), and how it
    leaves it again.

    A manager joins either a service it is given (tests run their own) or the process's own one.
    The process's service may be shut down and deleted before the manager goes (the managers live
    until the program ends), so that one is looked up again when the manager leaves, and left
    only if it is still there. A given service must outlive the membership or be left first. */
template <typename Service, typename Listener, typename List = ZDeviceListenerList>
class ZServiceMembership
{
public:
    /** Joins the service (the process's own when null), leaving a service joined before; the
        listener lists ignore a second entry. */
    void Zjoin(Service* service, Listener* listener)
    {
        const bool processOwn = service == nullptr;
        if (processOwn)
            service = Service::ZgetInstance();
        if (service == nullptr)
            return;
        Zleave(listener);
        {
            const std::lock_guard<std::mutex> guard(lock);
            joined = service;
            ownOfProcess = processOwn;
        }
        List::add(*service, listener);
    }

    void Zleave(Listener* listener)
    {
        Service* service = nullptr;
        bool processOwn = false;
        {
            const std::lock_guard<std::mutex> guard(lock);
            std::swap(service, joined);
            processOwn = ownOfProcess;
        }
        if (service == nullptr || (processOwn && Service::ZgetInstance() != service))
            return;
        List::remove(*service, listener);
    }

    /** The service is being deleted: forgotten, and left, when it is the one joined. */
    void ZserviceEnding(Service& ending, Listener* listener)
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (joined != &ending)
                return;
            joined = nullptr;
        }
        List::remove(ending, listener);
    }

    /** The service joined, or null. */
    Service* Zget() const
    {
        const std::lock_guard<std::mutex> guard(lock);
        return joined;
    }

private:
    mutable std::mutex lock;
    Service* joined = nullptr; // guarded by lock
    bool ownOfProcess = false; // guarded by lock
};

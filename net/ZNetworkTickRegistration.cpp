#include "net/ZNetworkTickRegistration.h"

#include "net/ZNetworkTimerManager.h"

bool ZNetworkTickRegistration::Zregister()
{
    auto* current = ZNetworkTimerManager::ZgetInstance();
    if (current != nullptr)
        current->ZaddListener(&listener);
    const std::lock_guard<std::mutex> guard(lock);
    manager = current;
    return current != nullptr;
}

void ZNetworkTickRegistration::Zunregister()
{
    ZNetworkTimerManager* registeredWith = nullptr;
    {
        const std::lock_guard<std::mutex> guard(lock);
        registeredWith = manager;
        manager = nullptr;
    }
    if (registeredWith != nullptr && ZNetworkTimerManager::ZgetInstance() == registeredWith)
        registeredWith->ZremoveListener(&listener);
}

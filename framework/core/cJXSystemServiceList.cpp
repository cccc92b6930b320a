#include "framework/core/cJXSystemServiceList.h"

#include <ranges>

namespace {
auto Descending(const std::multimap<int32_t, cIJXSystemService*>& services) {
    return std::views::reverse(services) | std::views::values;
}
auto Ascending(const std::multimap<int32_t, cIJXSystemService*>& services) {
    return services | std::views::values;
}
}  // namespace

bool cJXSystemServiceList::Add(cIJXSystemService* service) {
    mServices.emplace(service->GetServiceID(), service);  // multimap: equal keys go last
    return true;
}

bool cJXSystemServiceList::AddList(const cJXSystemServiceList& other) {
    for (const auto& [id, service] : other.mServices)
        mServices.emplace(id, service);
    return true;
}

bool cJXSystemServiceList::InitAll() {
    for (cIJXSystemService* service : Descending(mServices)) {
        if (service->Init())
            service->SetServiceRunning(true);
    }
    return true;
}

bool cJXSystemServiceList::TickAll(uint32_t pass) {
    for (cIJXSystemService* service : Descending(mServices))
        service->OnTick(pass);
    return true;
}

void cJXSystemServiceList::InstallAll() {
    for (cIJXSystemService* service : Descending(mServices))
        service->Install();
}

bool cJXSystemServiceList::NotifyAll(uint32_t code, bool stopOnFailure, bool reverse) {
    return reverse ? NotifyReverse(code, stopOnFailure) : NotifyForward(code, stopOnFailure);
}

bool cJXSystemServiceList::SuspendAll() {
    bool ok = true;
    for (cIJXSystemService* service : Descending(mServices)) {
        if (service->Suspend())
            service->SetServiceRunning(false);
        else
            ok = false;
    }
    return ok;
}

bool cJXSystemServiceList::ResumeAll() {
    bool ok = true;
    for (cIJXSystemService* service : Ascending(mServices)) {
        if (service->Resume())
            service->SetServiceRunning(true);
        else
            ok = false;
    }
    return ok;
}

bool cJXSystemServiceList::ShutdownAll() {
    bool ok = true;
    for (cIJXSystemService* service : Ascending(mServices)) {
        if (service->Shutdown())
            service->SetServiceRunning(false);
        else
            ok = false;
    }
    return ok;
}

bool cJXSystemServiceList::NotifyForward(uint32_t code, bool stopOnFailure) {
    bool ok = true;
    for (cIJXSystemService* service : Ascending(mServices)) {
        if (service->Notify(code))
            continue;
        if (stopOnFailure)
            return false;
        ok = false;
    }
    return ok;
}

// The reverse walk ends at the first failure; only the stop flag decides whether that counts.
bool cJXSystemServiceList::NotifyReverse(uint32_t code, bool stopOnFailure) {
    for (cIJXSystemService* service : Descending(mServices)) {
        if (!service->Notify(code))
            return !stopOnFailure;
    }
    return true;
}

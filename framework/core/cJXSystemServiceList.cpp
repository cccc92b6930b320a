#include "framework/core/cJXSystemServiceList.h"

namespace {
using ServiceMap = std::multimap<int32_t, cIJXSystemService*>;

// The services of a stretch of the map. Not std::views: the clang that builds the fuzz targets cannot
// compile libstdc++'s reverse and values views.
template <typename Iterator>
struct Services {
    struct Walk {
        Iterator at;
        cIJXSystemService* operator*() const { return at->second; }
        Walk& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const Walk& other) const { return at != other.at; }
    };
    Iterator first;
    Iterator last;
    Walk begin() const { return {first}; }
    Walk end() const { return {last}; }
};

Services<ServiceMap::const_reverse_iterator> Descending(const ServiceMap& services) {
    return {services.rbegin(), services.rend()};
}
Services<ServiceMap::const_iterator> Ascending(const ServiceMap& services) {
    return {services.begin(), services.end()};
}
}  // namespace

bool cJXSystemServiceList::Add(cIJXSystemService* service) {
    mServices.emplace(service->GetServiceID(), service);  // multimap: equal keys go last
    return true;
}

bool cJXSystemServiceList::Remove(cIJXSystemService* service) {
    return std::erase_if(mServices, [service](const auto& entry) { return entry.second == service; }) != 0;
}

bool cJXSystemServiceList::AddList(const cJXSystemServiceList& other) {
    for (const auto& [id, service] : other.mServices)
        mServices.emplace(id, service);
    return true;
}

bool cJXSystemServiceList::InitAll() {
    // A service may add services while it starts. The walk holds the entry it is at, not a reverse
    // iterator (which points past it): an entry added above is then never taken for the next one, and
    // one added below is started by the same walk.
    for (auto entry = mServices.end(); entry != mServices.begin();) {
        --entry;
        cIJXSystemService* service = entry->second;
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

// The system services ordered by service id. Services start from the highest id down and stop from
// the lowest id up; equal ids keep the order in which they were added. The list owns nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "framework/core/cIJXSystemService.h"

class cJXSystemServiceList {
public:
    cJXSystemServiceList() = default;
    explicit cJXSystemServiceList(cIJXSystemService* service) { Add(service); }
    cJXSystemServiceList(const cJXSystemServiceList& other) { AddList(other); }
    cJXSystemServiceList& operator=(const cJXSystemServiceList&) = delete;
    virtual ~cJXSystemServiceList() = default;

    // Keyed by the service's id at the time of adding; an equal id goes after the ones present.
    virtual bool Add(cIJXSystemService* service);
    // Takes out every entry of the service; false when there was none.
    virtual bool Remove(cIJXSystemService* service);
    // Every entry of the other list, in its ascending order, with the keys it has there.
    virtual bool AddList(const cJXSystemServiceList& other);
    // Descending; marks each service that started as running. Always true: a service that fails to
    // start stays in the list, not running.
    virtual bool InitAll();
    virtual bool TickAll(uint32_t pass);
    virtual void InstallAll();
    virtual bool NotifyAll(uint32_t code, bool stopOnFailure, bool reverse);
    virtual bool SuspendAll();
    virtual bool ResumeAll();
    virtual bool ShutdownAll();
    virtual bool NotifyForward(uint32_t code, bool stopOnFailure);
    virtual bool NotifyReverse(uint32_t code, bool stopOnFailure);

    size_t GetCount() const { return mServices.size(); }
    // Entries in ascending order, for lookups by interface.
    const std::multimap<int32_t, cIJXSystemService*>& Entries() const { return mServices; }

private:
    std::multimap<int32_t, cIJXSystemService*> mServices;
};

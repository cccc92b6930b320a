// The component director of this module: counts the live references on the module's objects so that
// the module can tell whether it may be unloaded. The class registry of component libraries is
// added with the component host.
#pragma once

#include <atomic>
#include <cstdint>

class cQLCOMDllDirector {
public:
    virtual ~cQLCOMDllDirector() = default;
    virtual uint32_t IncrementLiveCount();
    // -1 when above 0.
    virtual uint32_t DecrementLiveCount();
    virtual uint32_t GetLiveCount() const;
    virtual bool CanUnloadNow() const { return GetLiveCount() == 0; }

private:
    // Objects are counted from any thread (timer callbacks release references too).
    std::atomic<uint32_t> mLiveCount{0};
};

// The module's one director, constructed on first use and destroyed when the module ends.
cQLCOMDllDirector& GetCOMDllDirector();

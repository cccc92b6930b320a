// A component library for the tests: its own director, three classes, and the four entry points.
#include "framework/platform/tests/component/SampleComponent.h"

#include "framework/core/ComponentEntryPoints.h"
#include "framework/core/cIJXCOM.h"
#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLCOMDllDirector.h"
#include "framework/core/cQLGameCommandFactory.h"
#include "framework/core/cQLUnknown.h"

#ifndef SAMPLE_COMPONENT_VERSION
#error "build with SAMPLE_COMPONENT_VERSION"
#endif

namespace {

// Tells the tests what happened to the library's objects, through the host's framework.
void Say(const char* text) {
    // The director may have no framework and the framework no debug stream; either way the text is
    // dropped.
    cIJXFrameWork* frameWork = GetCOMDllDirector().GetFrameWork();
    if (cIJXDebugStream* stream = frameWork != nullptr ? frameWork->GetDebugStream() : nullptr; stream != nullptr)
        stream->WriteText(text);
}

// Both bases bring QueryInterface, AddRef and Release; the overrides send them all to cQLUnknown,
// so a pointer to either base works on the same reference count.
class SampleObject : public cIJXSampleObject, public cQLUnknown {
public:
    bool QueryInterface(uint32_t id, void** out) override {
        // The cast yields the address of the cIJXSampleObject part, which is not that of the
        // cQLUnknown part.
        if (id == kIID_cIJXSampleObject)
            return Answer(out, static_cast<cIJXSampleObject*>(this));
        return cQLUnknown::QueryInterface(id, out);
    }
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    uint32_t Release() override { return cQLUnknown::Release(); }
    uint32_t GetLibraryVersion() override { return SAMPLE_COMPONENT_VERSION; }
};

class SampleService : public cJXSystemService {
public:
    SampleService() : cJXSystemService(kSampleServiceId) {}
    ~SampleService() override { Say("sample service released\n"); }
    bool Init() override {
        Say("sample service started\n");
        return true;
    }
    bool Shutdown() override {
        Say("sample service stopped\n");
        return true;
    }
};

class SampleFactory : public cQLGameCommandFactory {
public:
    bool HandleCommand(uint32_t a, uint32_t, uint32_t) override { return a == kSampleCommand; }
};

template <typename Class>
cIJXUnknown* Create() {
    // SampleObject reaches cIJXUnknown through both of its bases, so a direct conversion would be
    // ambiguous; going by cQLUnknown settles which one is returned.
    return static_cast<cQLUnknown*>(new Class());
}

// The first call registers the classes and later ones only return the director: a function-local
// static is initialised once, even when threads race to it.
cQLCOMDllDirector& Director() {
    static const bool registered = [] {
        cQLCOMDllDirector& director = GetCOMDllDirector();
        director.AddClass(kSampleObjectClassId, Create<SampleObject>, SAMPLE_COMPONENT_VERSION);
        if (SAMPLE_COMPONENT_VERSION == 1) {
            director.AddClass(kSampleServiceClassId, Create<SampleService>, 1);
            director.AddClass(kSampleFactoryClassId, Create<SampleFactory>, 1);
        }
        return true;
    }();
    (void)registered;
    return GetCOMDllDirector();
}

}  // namespace

// Handing over Director() instead of GetCOMDllDirector() gets the classes registered before the
// director is used.
JX_COMPONENT_ENTRY_POINTS(Director())

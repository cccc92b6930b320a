// The application as the framework sees it.
#pragma once

#include "framework/core/cIJXUnknown.h"

class cIJXSystemService;
class cIJXFrameWork;
class cIJXGameCommandFactory;

class cIJXApp : public cIJXUnknown {
public:
    virtual bool AddSystemService(cIJXSystemService* service) = 0;
    virtual const char* GetExeName() = 0;
    virtual bool PreStartUp() = 0;
    virtual bool PostStartUp() = 0;
    virtual bool Exit() = 0;
    virtual bool PostExit() = 0;
    virtual cIJXFrameWork* GetFrameWork() = 0;
    virtual cIJXGameCommandFactory* GetGameCommandFactory() = 0;

protected:
    // Protected and not virtual, so code that holds only a cIJXApp pointer cannot delete the
    // application through it; the destructor is reached only from a derived class's own
    // destruction.
    ~cIJXApp() = default;
};

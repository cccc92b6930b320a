/*
 * Offers a command to the chained factories until one accepts it, and otherwise falls back to
 * HandleCommand.
 */
#include "framework/core/cQLGameCommandFactory.h"

cQLGameCommandFactory::~cQLGameCommandFactory() {
    for (cIJXGameCommandFactory* factory : mChain)
        factory->Release();
}

bool cQLGameCommandFactory::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXGameCommandFactory)
        return Answer(out, static_cast<cIJXGameCommandFactory*>(this));
    return cQLUnknown::QueryInterface(id, out);
}

bool cQLGameCommandFactory::Dispatch(uint32_t a, uint32_t b, uint32_t c) {
    for (cIJXGameCommandFactory* factory : mChain) {
        if (factory->Dispatch(a, b, c))
            return true;
    }
    return HandleCommand(a, b, c);
}

bool cQLGameCommandFactory::AddFactory(cIJXGameCommandFactory* factory) {
    if (factory == nullptr)
        return false;
    // Takes over the caller's reference: there is no AddRef here, yet the destructor releases the
    // pointer. A caller that goes on using the factory needs a reference of its own.
    mChain.push_back(factory);
    return true;
}

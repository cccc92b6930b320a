// The base game-command factory: asks its chained factories in the order they were added, then
// handles the command itself. Owns one reference of each chained factory.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/cIJXGameCommandFactory.h"
#include "framework/core/cQLUnknown.h"

class cQLGameCommandFactory : public cIJXGameCommandFactory, public cQLUnknown {
public:
    cQLGameCommandFactory() = default;
    cQLGameCommandFactory(const cQLGameCommandFactory&) = delete;
    cQLGameCommandFactory& operator=(const cQLGameCommandFactory&) = delete;
    ~cQLGameCommandFactory() override;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    uint32_t Release() override { return cQLUnknown::Release(); }
    bool Dispatch(uint32_t a, uint32_t b, uint32_t c) override;
    bool AddFactory(cIJXGameCommandFactory* factory) override;

    size_t GetFactoryCount() const { return mChain.size(); }

private:
    std::vector<cIJXGameCommandFactory*> mChain;
};

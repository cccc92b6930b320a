// Holds one reference to a framework interface and gives it back when the holder goes.
#pragma once

#include "framework/core/cIJXUnknown.h"

class InterfaceHolder {
public:
    explicit InterfaceHolder(cIJXUnknown* held = nullptr) : mHeld(held) {}
    ~InterfaceHolder() {
        if (mHeld != nullptr)
            mHeld->Release();
    }
    InterfaceHolder(const InterfaceHolder&) = delete;
    InterfaceHolder& operator=(const InterfaceHolder&) = delete;

    cIJXUnknown* Get() const { return mHeld; }

private:
    cIJXUnknown* mHeld;
};

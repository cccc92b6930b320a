// Which keys are held down, as the main window's key messages report them, and key and modifier
// questions. One instance lives in the window manager.
#pragma once

#include <cstdint>
#include <vector>

#include "host/VirtualKeys.h"

class cIJXKeyboard {
public:
    virtual void Reset() = 0;
    virtual bool IsKeyDownWith(uint32_t key, uint32_t modifiers) = 0;
    virtual bool IsKeyDown(uint32_t key) = 0;
    // Asks the system for the state of the moment, not the table.
    virtual bool IsKeyDownNow(uint32_t key) = 0;
    virtual bool IsModifierKey(uint32_t key) = 0;
    // 1 shift, 2 control, 4 alt, from the table.
    virtual uint32_t GetModifiers() = 0;
    // Caps lock, num lock ...: asks the system.
    virtual bool IsToggled(uint32_t key) = 0;
    virtual void KeyDown(uint32_t key) = 0;
    virtual void KeyUp(uint32_t key) = 0;

protected:
    ~cIJXKeyboard() = default;
};

class cQLKeyboard : public cIJXKeyboard {
public:
    cQLKeyboard() { Reset(); }
    virtual ~cQLKeyboard() = default;

    void Reset() override;
    bool IsKeyDownWith(uint32_t key, uint32_t modifiers) override;
    bool IsKeyDown(uint32_t key) override;
    bool IsKeyDownNow(uint32_t key) override;
    bool IsModifierKey(uint32_t key) override;
    uint32_t GetModifiers() override;
    bool IsToggled(uint32_t key) override;
    // Codes of 256 and above are not keys of the table and are ignored.
    void KeyDown(uint32_t key) override;
    void KeyUp(uint32_t key) override;

    // The character a key gives with the modifier mask (shift reversed by caps lock, for letters,
    // digits and punctuation alike); 0 for keys without one.
    char TranslateKey(uint32_t key, uint32_t modifiers);

    // The keys held, in the order they went down.
    const std::vector<uint32_t>& GetHeldKeys() const { return mHeld; }

private:
    std::vector<uint32_t> mHeld;
    uint8_t mDown[kVirtualKeyCount] = {};
};

// The window manager's keyboard, reached by the main window's message handler.
extern cQLKeyboard* gKeyboard;

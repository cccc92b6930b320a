// The headless back end: no window system, a manual clock, scripted boxes, a framebuffer in memory.
#pragma once

#include "host/src/BackendImpl.h"

namespace host::detail {

class HeadlessBackend final : public BackendImpl {
public:
    // Always there: it serves whenever no other back end was started.
    static HeadlessBackend& Instance();

    Backend Kind() const override { return Backend::Headless; }
    void PumpEvents() override {}
    void WaitForMessages(DWORD milliseconds) override;
    void IdlePass() override;
    double NowMs() const override;
    int64_t NowMicroseconds() const override;
    void Sleep(DWORD milliseconds) override;
    int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) override;
    bool OpenDisplay(HWND hwnd, const FrameBuffer& frame) override { return true; }
    void Present(const FrameBuffer& frame, const std::vector<RECT>& damage) override {}
    void CloseDisplay() override {}
    // The scripted joysticks of the headless controls.
    bool JoystickCaps(UINT id, JOYCAPSA* caps) override;
    bool JoystickPosition(UINT id, JOYINFOEX* info) override;
};

}  // namespace host::detail

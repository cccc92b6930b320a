// An execute buffer of the device, kept by whoever draws with it (meshes, the viewport's states),
// with the flag that says whether it is executed with clipping.
#pragma once

#include <ostream>
#include <string>

#include "XRD/buffers/ExecuteBufferBuilder.h"
#include "XRD/diagnostics/XRDResult.h"

class ExecuteBuffer {
public:
    explicit ExecuteBuffer(IDirect3DDevice* device) : mDevice(device) {}
    ExecuteBuffer(const ExecuteBuffer&) = delete;
    ExecuteBuffer& operator=(const ExecuteBuffer&) = delete;
    virtual ~ExecuteBuffer();

    // Creates the device's buffer from the builder and keeps it in place of the previous one; on
    // failure the previous one stays.
    XRDResult Build(const ExecuteBufferBuilder& builder);
    // The disassembly (nothing without a buffer).
    void WriteText(std::ostream& out) const;
    // XRD_ERR_FILE_OPEN_ERROR when the file cannot be created.
    XRDResult WriteTextFile(const std::string& path) const;

    IDirect3DExecuteBuffer* GetBuffer() const { return mBuffer; }
    IDirect3DDevice* GetDevice() const { return mDevice; }
    bool IsClipped() const { return mClipped != 0; }
    void SetClipped(bool clipped) { mClipped = clipped ? 1 : 0; }

private:
    IDirect3DDevice* mDevice;
    IDirect3DExecuteBuffer* mBuffer = nullptr;
    uint8_t mClipped = 1;
};

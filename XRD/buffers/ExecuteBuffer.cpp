/*
 * Owns one reference to a device buffer, replaces it when a builder delivers a new one, and writes
 * its disassembly to a stream or file.
 */
#include "XRD/buffers/ExecuteBuffer.h"

#include <fstream>

#include "XRD/buffers/ExecuteBufferDisassembler.h"
#include "host/Files.h"

ExecuteBuffer::~ExecuteBuffer() {
    if (mBuffer)
        mBuffer->Release();
}

XRDResult ExecuteBuffer::Build(const ExecuteBufferBuilder& builder) {
    IDirect3DExecuteBuffer* buffer = nullptr;
    const XRDResult result = builder.CreateBuffer(&buffer);
    if (result != XRD_OK)
        return result;
    // Only now is the new buffer certain, so a failed build leaves the old one usable.
    if (mBuffer)
        mBuffer->Release();
    mBuffer = buffer;
    return XRD_OK;
}

void ExecuteBuffer::WriteText(std::ostream& out) const {
    DisassembleExecuteBuffer(mBuffer, out);
}

XRDResult ExecuteBuffer::WriteTextFile(const std::string& path) const {
    std::ofstream out(host::ResolvePath(path.c_str()), std::ios::trunc);
    if (!out.is_open())
        return XRD_ERR_FILE_OPEN_ERROR;
    WriteText(out);
    return XRD_OK;
}

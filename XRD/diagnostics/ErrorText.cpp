#include "XRD/diagnostics/ErrorText.h"

#include "host/Direct3D.h"

namespace {

struct CodeText {
    XRDResult code;
    const char* text;
};

constexpr CodeText kTexts[] = {
    {XRD_OK, "No error."},
    {XRD_ERR_OUT_OF_MEMORY, "Out of memory"},
    {XRD_ERR_NULL_COM_POINTER, "Wrapped COM object pointer is NULL"},
    {XRD_ERR_NOT_REGISTERED, "Requested object isn't register with the factory"},
    {XRD_ERR_NOT_IMPLEMENTED, "Subclass must implement this function, for now"},
    {XRD_ERR_RENDER_REF_TYPE, "RenderRef type problem:  check your types"},
    {XRD_ERR_BAD_PPM_HEADER, "Bad header in PPM file"},
    {XRD_ERR_CANNOT_REGISTER_REF, "Sorry, you can't register a RenderRef with the factory"},
    {XRD_ERR_MESH_READ, "Something died while reading a mesh file"},
    {XRD_ERR_UNBOUND_REF, "Tried to render a RenderRef that wasn't bound to a real RenderObject"},
    {XRD_ERR_NULL_POINTER, "Somebody wasn't expecting to receive a NULL pointer."},
    {XRD_ERR_WRONG_SCREEN_MODE,
     "You're trying to do something that assumes you're either fullscreen or windowed, "
     "and in fact, you're either windowed or fullscreen"},
    {XRD_ERR_NOT_INITIALIZED,
     "Object accessed that has not been properly initialized, or object not initialized in "
     "the correct order."},
    {XRD_ERR_BAD_EXTENSION, "Extension type is not recognized, or incorrect"},
    {XRD_ERR_PARSE, "Parser can't located expected information in file"},
    {XRD_ERR_BAD_PARAMETER, "XRD_ERR_BAD_PARAMETER"},
    {XRD_ERR_FILE_OPEN_ERROR, "XRD_ERR_FILE_OPEN_ERROR"},
    {XRD_ERR_FILE_WRITE_ERROR, "XRD_ERR_FILE_WRITE_ERROR"},
    {XRD_ERR_FILE_READ_ERROR, "XRD_ERR_FILE_READ_ERROR"},
    {XRD_BITMAP_NOT_FOUND, "XRD_BITMAP_NOT_FOUND"},
    {XRD_NO_DC, "XRD_NO_DC"},
    {XRD_LOCK_RESOURCE_ERROR, "XRD_LOCK_RESOURCE_ERROR"},
    {XRD_CREATE_FILE_ERROR, "XRD_CREATE_FILE_ERROR"},
    {XRD_UNKNOWN_FILE_VERSION_ERROR, "XRD_UNKNOWN_FILE_VERSION_ERROR"},
    {XRD_UNKNOWN_PIXEL_FORMAT_ERROR, "XRD_UNKNOWN_PIXEL_FORMAT_ERROR"},
    {XRD_PALETTE_BURST_ERROR, "XRD_PALETTE_BURST_ERROR"},
    {XRD_BAD_FILE_FORMAT, "XRD_BAD_FILE_FORMAT"},
    {XRD_ERR_NO_SUCH_DEVICE, "XRD_ERR_NO_SUCH_DEVICE: No device for this width, height, bitdepth combo"},
    {XRD_ERR_BODY_PART_NOT_FOUND, "BodyPart ID not found, or unknown"},
    // The display layer's codes, described in our own words where no text is given for them.
    {DDERR_UNSUPPORTED, "Action not supported."},
    {DDERR_GENERIC, "Generic failure."},
    {DDERR_OUTOFMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {DDERR_OUTOFVIDEOMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the function are incorrect."},
    {DDERR_SURFACELOST,
     "Access to this surface is being refused because the surface memory is gone. The "
     "DirectDrawSurface object representing this surface should have Restore called on it."},
    {DDERR_INVALIDRECT, "The rectangle given is not valid."},
    {DDERR_NOTLOCKED, "The surface was not locked, so it cannot be unlocked."},
    {DDERR_NOTFLIPPABLE, "The surface is not part of a flipping chain."},
    {DDERR_NOCOOPERATIVELEVELSET, "No cooperative level has been set for the display."},
    {DDERR_WASSTILLDRAWING, "The surface is still being drawn to."},
    {DDERR_INVALIDDIRECTDRAWGUID, "The display device identifier given is not known."},
    {DDERR_NOBLTHW, "No blitter hardware present."},
    {DDERR_IMPLICITLYCREATED, "This surface can not be restored because it is an implicitly created surface."},
    // Direct3D codes are named by themselves.
    {D3DERR_EXECUTE_CREATE_FAILED, "D3DERR_EXECUTE_CREATE_FAILED"},
    {D3DERR_EXECUTE_LOCKED, "D3DERR_EXECUTE_LOCKED"},
    {D3DERR_EXECUTE_NOT_LOCKED, "D3DERR_EXECUTE_NOT_LOCKED"},
    {D3DERR_EXECUTE_FAILED, "D3DERR_EXECUTE_FAILED"},
    {D3DERR_MATRIX_SETDATA_FAILED, "D3DERR_MATRIX_SETDATA_FAILED"},
};

}  // namespace

const char* ErrorText(XRDResult code) {
    for (const CodeText& entry : kTexts) {
        if (entry.code == code)
            return entry.text;
    }
    return "Unrecognized error value.";
}

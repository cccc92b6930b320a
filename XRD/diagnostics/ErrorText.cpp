/*
 * Translates a result code into a fixed English text for messages and logs. One constant table
 * holds the library's own codes together with those of DirectDraw, Direct3D and Direct3D retained
 * mode, so a caller can pass a result on without knowing which layer it came from. ErrorText
 * searches that table from the top and falls back to a general sentence when nothing matches.
 * There is no state to set up and nothing is allocated, so it can be called at any time, even
 * after an out-of-memory failure.
 */
#include "XRD/diagnostics/ErrorText.h"

#include "host/Direct3D.h"

namespace {

// One row of the table: a code and the text it stands for. The text points at a string literal,
// which lives as long as the program, so a row owns nothing and the whole table can be constexpr.
// Codes from every family are stored as XRDResult so that a single comparison serves them all. To
// support another code, add a row; the search takes its length from the array, so no count has to
// be changed.
struct CodeText {
    XRDResult code;
    const char* text;
};

// The library's own codes, then the display codes it names. DDERR_NODIRECTDRAWSUPPORT,
// DDERR_CANTLOCKSURFACE and the Direct3D codes not listed here (the texture swap, scenes, depth buffers,
// viewports) have no entry: they come back unrecognized.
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
    // DirectDraw's codes, each with a sentence saying what went wrong.
    {DDERR_SURFACELOST,
     "Access to this surface is being refused because the surface memory is gone. "
     "The DirectDrawSurface object representing this surface should have Restore "
     "called on it."},
    {DDERR_NOBLTHW, "No blitter hardware present."},
    {DDERR_INVALIDPARAMS, "One or more of the parameters passed to the function are incorrect."},
    {DDERR_UNSUPPORTED, "Action not supported."},
    {DDERR_GENERIC, "Generic failure."},
    {DDERR_OUTOFMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {DDERR_OUTOFVIDEOMEMORY, "DirectDraw does not have enough memory to perform the operation."},
    {DDERR_ALREADYINITIALIZED, "This object is already initialized."},
    {DDERR_CANNOTATTACHSURFACE, "This surface can not be attached to the requested surface."},
    {DDERR_CANNOTDETACHSURFACE, "This surface can not be detached from the requested surface."},
    {DDERR_CURRENTLYNOTAVAIL, "Support is currently not available."},
    {DDERR_EXCEPTION, "An exception was encountered while performing the requested operation."},
    {DDERR_HEIGHTALIGN, "The height of the rectangle is not a multiple of the required alignment."},
    {DDERR_INCOMPATIBLEPRIMARY,
     "Unable to match the primary surface creation request with the existing primary "
     "surface."},
    {DDERR_INVALIDCAPS, "One or more of the capability bits passed to the callback are incorrect."},
    {DDERR_INVALIDCLIPLIST, "DirectDraw does not support the provided clip list."},
    {DDERR_INVALIDMODE, "DirectDraw does not support the requested mode."},
    {DDERR_INVALIDOBJECT, "DirectDraw received a pointer that was an invalid DirectDraw object."},
    {DDERR_INVALIDPIXELFORMAT, "The pixel format was invalid as specified."},
    {DDERR_INVALIDRECT, "The rectangle provided was invalid."},
    {DDERR_LOCKEDSURFACES, "The operation cannot be carried out because one or more surfaces are locked."},
    {DDERR_NO3D, "There is no 3D present."},
    {DDERR_NOALPHAHW,
     "The operation cannot be carried out because there is no alpha acceleration "
     "hardware present or available."},
    {DDERR_NOCLIPLIST, "No clip list is available."},
    {DDERR_NOCOLORCONVHW,
     "The operation cannot be carried out because there is no colour conversion "
     "hardware present or available."},
    {DDERR_NOCOOPERATIVELEVELSET, "A create function was called without first setting the cooperative level."},
    {DDERR_NOCOLORKEY, "The surface does not currently have a colour key."},
    {DDERR_NOCOLORKEYHW,
     "The operation cannot be carried out because there is no hardware support for "
     "the destination colour key."},
    {DDERR_NOEXCLUSIVEMODE, "The operation requires the application to have exclusive mode, but it does not."},
    {DDERR_NOFLIPHW, "Flipping visible surfaces is not supported."},
    {DDERR_NOGDI, "There is no GDI present."},
    {DDERR_NOMIRRORHW,
     "The operation cannot be carried out because there is no hardware present or "
     "available for mirroring."},
    {DDERR_NOTFOUND, "The requested item was not found."},
    {DDERR_NOOVERLAYHW,
     "The operation cannot be carried out because there is no overlay hardware "
     "present or available."},
    {DDERR_NORASTEROPHW,
     "The operation cannot be carried out because there is no appropriate raster "
     "operation hardware present or available."},
    {DDERR_NOROTATIONHW,
     "The operation cannot be carried out because there is no rotation hardware "
     "present or available."},
    {DDERR_NOSTRETCHHW,
     "The operation cannot be carried out because there is no hardware support for "
     "stretching."},
    {DDERR_NOT4BITCOLOR,
     "The surface is not using a 4-bit colour palette and the requested operation "
     "requires one."},
    {DDERR_NOT4BITCOLORINDEX,
     "The surface is not using a 4-bit colour index palette and the requested "
     "operation requires one."},
    {DDERR_NOT8BITCOLOR,
     "The surface is not using an 8-bit colour palette and the requested operation "
     "requires one."},
    {DDERR_NOTEXTUREHW,
     "The operation cannot be carried out because there is no texture mapping "
     "hardware present or available."},
    {DDERR_NOVSYNCHW,
     "The operation cannot be carried out because there is no hardware support for "
     "vertical blank synchronized operations."},
    {DDERR_NOZBUFFERHW,
     "The operation cannot be carried out because there is no hardware support for "
     "depth buffers."},
    {DDERR_NOZOVERLAYHW,
     "The overlay surfaces cannot be ordered in depth because the hardware does not "
     "support it."},
    {DDERR_OUTOFCAPS, "The hardware needed for the requested operation has already been allocated."},
    {DDERR_OVERLAYCANTCLIP, "The hardware does not support clipped overlays."},
    {DDERR_OVERLAYCOLORKEYONLYONEACTIVE, "Only one colour key can be active on an overlay at a time."},
    {DDERR_PALETTEBUSY,
     "Access to this palette is being refused because the palette is already locked "
     "by another thread."},
    {DDERR_COLORKEYNOTSET, "No source colour key was specified for this operation."},
    {DDERR_SURFACEALREADYATTACHED, "This surface is already attached to the surface it is being attached to."},
    {DDERR_SURFACEALREADYDEPENDENT,
     "This surface is already a dependency of the surface it is being made a "
     "dependency of."},
    {DDERR_SURFACEBUSY,
     "Access to this surface is being refused because the surface is already locked "
     "by another thread."},
    {DDERR_SURFACEISOBSCURED, "Access to this surface is being refused because the surface is obscured."},
    {DDERR_SURFACENOTATTACHED, "The requested surface is not attached."},
    {DDERR_TOOBIGHEIGHT, "The height requested by DirectDraw is too large."},
    {DDERR_TOOBIGSIZE,
     "The size requested by DirectDraw is too large, although the height and width "
     "may each be acceptable."},
    {DDERR_TOOBIGWIDTH, "The width requested by DirectDraw is too large."},
    {DDERR_UNSUPPORTEDFORMAT, "The pixel format requested is not supported by DirectDraw."},
    {DDERR_UNSUPPORTEDMASK, "The bit mask in the pixel format requested is not supported by DirectDraw."},
    {DDERR_VERTICALBLANKINPROGRESS, "A vertical blank is in progress."},
    {DDERR_WASSTILLDRAWING,
     "The previous blit operation that is transferring information to or from this "
     "surface is incomplete."},
    {DDERR_XALIGN, "The rectangle was not horizontally aligned on a required boundary."},
    {DDERR_INVALIDDIRECTDRAWGUID,
     "The device identifier passed to the DirectDraw create function is not a valid "
     "DirectDraw driver identifier."},
    {DDERR_DIRECTDRAWALREADYCREATED,
     "A DirectDraw object representing this driver has already been created for this "
     "process."},
    {DDERR_NODIRECTDRAWHW,
     "A hardware-only DirectDraw object cannot be created because the driver does "
     "not support any hardware."},
    {DDERR_PRIMARYSURFACEALREADYEXISTS, "This process has already created a primary surface."},
    {DDERR_NOEMULATION, "Software emulation is not available."},
    {DDERR_REGIONTOOSMALL, "The region passed to the clipper's clip list function is too small."},
    {DDERR_CLIPPERISUSINGHWND,
     "An attempt was made to set a clip list for a clipper object that is already "
     "monitoring a window."},
    {DDERR_NOCLIPPERATTACHED, "No clipper object is attached to the surface object."},
    {DDERR_NOHWND,
     "Clipper notification requires a window, or no window was previously set as the "
     "cooperative level window."},
    {DDERR_HWNDSUBCLASSED,
     "DirectDraw is prevented from restoring state because the DirectDraw "
     "cooperative level window has been subclassed."},
    {DDERR_HWNDALREADYSET,
     "The cooperative level window has already been set; it cannot be reset while "
     "the process has surfaces or palettes created."},
    {DDERR_NOPALETTEATTACHED, "No palette object is attached to this surface."},
    {DDERR_NOPALETTEHW, "There is no hardware support for 16 or 256 colour palettes."},
    {DDERR_BLTFASTCANTCLIP, "A clipper object is attached to the source surface passed to a fast blit call."},
    {DDERR_NODDROPSHW, "No DirectDraw raster operation hardware is available."},
    {DDERR_OVERLAYNOTVISIBLE, "The overlay position was asked for on a hidden overlay."},
    {DDERR_NOOVERLAYDEST,
     "The overlay position was asked for on an overlay that has never been placed on "
     "a destination."},
    {DDERR_INVALIDPOSITION,
     "The position of the overlay on the destination is no longer legal for that "
     "destination."},
    {DDERR_NOTAOVERLAYSURFACE, "An overlay component was called for a surface that is not an overlay surface."},
    {DDERR_EXCLUSIVEMODEALREADYSET,
     "An attempt was made to set the cooperative level when it was already set to "
     "exclusive."},
    {DDERR_NOTFLIPPABLE, "An attempt has been made to flip a surface that is not flippable."},
    {DDERR_CANTDUPLICATE,
     "Primary and 3D surfaces, or surfaces that are implicitly created, cannot be "
     "duplicated."},
    {DDERR_NOTLOCKED,
     "The surface was not locked. An attempt to unlock a surface that was not locked "
     "at all, or by this process, has been made."},
    {DDERR_CANTCREATEDC, "Windows cannot create any more device contexts."},
    {DDERR_NODC, "No device context was ever created for this surface."},
    {DDERR_WRONGMODE, "This surface can not be restored because it was created in a different mode."},
    {DDERR_IMPLICITLYCREATED, "This surface can not be restored because it is an implicitly created surface."},
    {DDERR_NOTPALETTIZED, "The surface being used is not a palette-based surface."},
    // Direct3D's codes are named by themselves (the locked texture by an older spelling of its name).
    {D3DERR_BADMAJORVERSION, "D3DERR_BADMAJORVERSION"},
    {D3DERR_BADMINORVERSION, "D3DERR_BADMINORVERSION"},
    {D3DERR_EXECUTE_CREATE_FAILED, "D3DERR_EXECUTE_CREATE_FAILED"},
    {D3DERR_EXECUTE_DESTROY_FAILED, "D3DERR_EXECUTE_DESTROY_FAILED"},
    {D3DERR_EXECUTE_LOCK_FAILED, "D3DERR_EXECUTE_LOCK_FAILED"},
    {D3DERR_EXECUTE_UNLOCK_FAILED, "D3DERR_EXECUTE_UNLOCK_FAILED"},
    {D3DERR_EXECUTE_LOCKED, "D3DERR_EXECUTE_LOCKED"},
    {D3DERR_EXECUTE_NOT_LOCKED, "D3DERR_EXECUTE_NOT_LOCKED"},
    {D3DERR_EXECUTE_FAILED, "D3DERR_EXECUTE_FAILED"},
    {D3DERR_EXECUTE_CLIPPED_FAILED, "D3DERR_EXECUTE_CLIPPED_FAILED"},
    {D3DERR_TEXTURE_NO_SUPPORT, "D3DERR_TEXTURE_NO_SUPPORT"},
    {D3DERR_TEXTURE_CREATE_FAILED, "D3DERR_TEXTURE_CREATE_FAILED"},
    {D3DERR_TEXTURE_DESTROY_FAILED, "D3DERR_TEXTURE_DESTROY_FAILED"},
    {D3DERR_TEXTURE_LOCK_FAILED, "D3DERR_TEXTURE_LOCK_FAILED"},
    {D3DERR_TEXTURE_UNLOCK_FAILED, "D3DERR_TEXTURE_UNLOCK_FAILED"},
    {D3DERR_TEXTURE_LOAD_FAILED, "D3DERR_TEXTURE_LOAD_FAILED"},
    {D3DERR_TEXTURE_NOT_LOCKED, "D3DERR_TEXTURE_NOT_LOCKED"},
    {D3DERR_MATRIX_CREATE_FAILED, "D3DERR_MATRIX_CREATE_FAILED"},
    {D3DERR_MATRIX_DESTROY_FAILED, "D3DERR_MATRIX_DESTROY_FAILED"},
    {D3DERR_MATRIX_SETDATA_FAILED, "D3DERR_MATRIX_SETDATA_FAILED"},
    {D3DERR_SETVIEWPORTDATA_FAILED, "D3DERR_SETVIEWPORTDATA_FAILED"},
    {D3DERR_MATERIAL_CREATE_FAILED, "D3DERR_MATERIAL_CREATE_FAILED"},
    {D3DERR_MATERIAL_DESTROY_FAILED, "D3DERR_MATERIAL_DESTROY_FAILED"},
    {D3DERR_MATERIAL_SETDATA_FAILED, "D3DERR_MATERIAL_SETDATA_FAILED"},
    {D3DERR_LIGHT_SET_FAILED, "D3DERR_LIGHT_SET_FAILED"},
    {D3DERR_TEXTURE_LOCKED, "D3DERR_TEXTURELOCKED"},
    // The retained mode's codes, which the library never makes but may be handed, likewise.
    {D3DRMERR_BADOBJECT, "D3DRMERR_BADOBJECT"},
    {D3DRMERR_BADTYPE, "D3DRMERR_BADTYPE"},
    {D3DRMERR_BADALLOC, "D3DRMERR_BADALLOC"},
    {D3DRMERR_FACEUSED, "D3DRMERR_FACEUSED"},
    {D3DRMERR_NOTFOUND, "D3DRMERR_NOTFOUND"},
    {D3DRMERR_NOTDONEYET, "D3DRMERR_NOTDONEYET"},
    {D3DRMERR_BADFILE, "D3DRMERR_BADFILE"},
    {D3DRMERR_BADDEVICE, "D3DRMERR_BADDEVICE"},
    {D3DRMERR_BADVALUE, "D3DRMERR_BADVALUE"},
    {D3DRMERR_BADMAJORVERSION, "D3DRMERR_BADMAJORVERSION"},
    {D3DRMERR_BADMINORVERSION, "D3DRMERR_BADMINORVERSION"},
    {D3DRMERR_UNABLETOEXECUTE, "D3DRMERR_UNABLETOEXECUTE"},
    {D3DRMERR_FILENOTFOUND, "The file was not found."},
};

}  // namespace

// Never answers null: the result is either a table text or the fallback, so it can go straight
// into a message. The pointer refers to constant storage, so the caller must not free or change it
// and may keep it. The text doesn't lead back to the code, since DDERR_OUTOFMEMORY and
// DDERR_OUTOFVIDEOMEMORY share one sentence; log the number as well where the difference matters.
const char* ErrorText(XRDResult code) {
    for (const CodeText& entry : kTexts) {
        // The whole value has to match; severity and facility are not looked at separately, so a
        // near relative of a listed code is not recognized. If two rows ever held the same value,
        // the earlier one would win and the later would never be reached, so row order matters
        // only then. The rows aren't sorted by value, which is why the search is linear. XRD_OK is
        // the first row and is found at the first comparison, while DDERR_NOGDI, for example,
        // passes all the library's rows before it gives "There is no GDI present."
        if (entry.code == code)
            return entry.text;
    }
    // Reached after every row has been compared. It says nothing about success or failure: a
    // success code other than XRD_OK that has no row ends here too, so the text must not be used
    // to test whether a call failed.
    return "Unrecognized error value.";
}

// The 3D library's own result codes. Every operation of the library answers 0 for success, a code
// passed on from the display layer, or one of these.
#pragma once

#include <cstdint>

#include "host/DirectDraw.h"

using XRDResult = HRESULT;

// Zero is also the display layer's success code. As XRDResult is a plain alias of HRESULT, a
// display code goes out through the same return value unconverted, and callers compare with XRD_OK
// for either kind.
constexpr XRDResult XRD_OK = 0;

// The top bit is set in each of these codes, so in a signed 32-bit HRESULT they are negative, as
// failures are by COM custom; the cast is there because the hexadecimal literals are unsigned. The
// low half counts up in hexadecimal: 0x000A follows 0x0009.
constexpr XRDResult XRD_ERR_OUT_OF_MEMORY = static_cast<XRDResult>(0x9B0B0001);
constexpr XRDResult XRD_ERR_NULL_COM_POINTER = static_cast<XRDResult>(0x9B0B0002);
constexpr XRDResult XRD_ERR_NOT_REGISTERED = static_cast<XRDResult>(0x9B0B0003);
constexpr XRDResult XRD_ERR_NOT_IMPLEMENTED = static_cast<XRDResult>(0x9B0B0004);
constexpr XRDResult XRD_ERR_RENDER_REF_TYPE = static_cast<XRDResult>(0x9B0B0005);
constexpr XRDResult XRD_ERR_BAD_PPM_HEADER = static_cast<XRDResult>(0x9B0B0006);
constexpr XRDResult XRD_ERR_CANNOT_REGISTER_REF = static_cast<XRDResult>(0x9B0B0007);
constexpr XRDResult XRD_ERR_MESH_READ = static_cast<XRDResult>(0x9B0B0008);
constexpr XRDResult XRD_ERR_UNBOUND_REF = static_cast<XRDResult>(0x9B0B0009);
constexpr XRDResult XRD_ERR_NULL_POINTER = static_cast<XRDResult>(0x9B0B000A);
constexpr XRDResult XRD_ERR_WRONG_SCREEN_MODE = static_cast<XRDResult>(0x9B0B000B);
constexpr XRDResult XRD_ERR_NOT_INITIALIZED = static_cast<XRDResult>(0x9B0B000C);
constexpr XRDResult XRD_ERR_BAD_EXTENSION = static_cast<XRDResult>(0x9B0B000D);
constexpr XRDResult XRD_ERR_PARSE = static_cast<XRDResult>(0x9B0B000E);
constexpr XRDResult XRD_ERR_BAD_PARAMETER = static_cast<XRDResult>(0x9B0B000F);
constexpr XRDResult XRD_ERR_FILE_OPEN_ERROR = static_cast<XRDResult>(0x9B0B0010);
constexpr XRDResult XRD_ERR_FILE_WRITE_ERROR = static_cast<XRDResult>(0x9B0B0011);
// The BMP reader answers this when a header, the palette or the pixel data is cut short.
constexpr XRDResult XRD_ERR_FILE_READ_ERROR = static_cast<XRDResult>(0x9B0B0012);
constexpr XRDResult XRD_BITMAP_NOT_FOUND = static_cast<XRDResult>(0x9B0B0013);
constexpr XRDResult XRD_NO_DC = static_cast<XRDResult>(0x9B0B0014);
constexpr XRDResult XRD_LOCK_RESOURCE_ERROR = static_cast<XRDResult>(0x9B0B0015);
constexpr XRDResult XRD_CREATE_FILE_ERROR = static_cast<XRDResult>(0x9B0B0016);
// Also the answer for a BMP file whose first two bytes are not "BM".
constexpr XRDResult XRD_UNKNOWN_FILE_VERSION_ERROR = static_cast<XRDResult>(0x9B0B0017);
constexpr XRDResult XRD_UNKNOWN_PIXEL_FORMAT_ERROR = static_cast<XRDResult>(0x9B0B0018);
// Answered for a palette of more than 256 entries, and for a 24-bit image with more than 256
// colours going into an 8-bit surface.
constexpr XRDResult XRD_PALETTE_BURST_ERROR = static_cast<XRDResult>(0x9B0B0019);
constexpr XRDResult XRD_BAD_FILE_FORMAT = static_cast<XRDResult>(0x9B0B001A);
constexpr XRDResult XRD_ERR_MATRIX_NOT_CREATED = static_cast<XRDResult>(0x9B0B001B);
constexpr XRDResult XRD_ERR_NO_D3D_DEVICE = static_cast<XRDResult>(0x9B0B001C);
constexpr XRDResult XRD_ERR_UNKNOWN_IMAGE_TYPE = static_cast<XRDResult>(0x9B0B001D);
constexpr XRDResult XRD_ERR_NO_SUCH_DEVICE = static_cast<XRDResult>(0x9B0B001E);
constexpr XRDResult XRD_ERR_LIGHT_NOT_FOUND = static_cast<XRDResult>(0x9B0B001F);
constexpr XRDResult XRD_ERR_TOO_MANY_LIGHTS = static_cast<XRDResult>(0x9B0B0020);
constexpr XRDResult XRD_ERR_BODY_PART_NOT_FOUND = static_cast<XRDResult>(0x9B0C0001);

// The codes of the mesh, light and camera file readers.
constexpr XRDResult XRD_FILE_OUT_OF_MEMORY = static_cast<XRDResult>(0x9B0D0001);
// The low halves from here on follow the 0x9B0B codes of like meaning: 0x0008 is a failed read in
// both groups, 0x0010 a file not opened and 0x0011 a failed write. Only the upper half tells the
// groups apart, so compare whole codes.
constexpr XRDResult XRD_FILE_READ_FAILED = static_cast<XRDResult>(0x9B0D0008);
constexpr XRDResult XRD_FILE_NOT_OPENED = static_cast<XRDResult>(0x9B0D0010);
constexpr XRDResult XRD_FILE_WRITE_FAILED = static_cast<XRDResult>(0x9B0D0011);
constexpr XRDResult XRD_FILE_STREAM_FAILED = static_cast<XRDResult>(0x9B0D0012);
constexpr XRDResult XRD_FILE_UNKNOWN_TAG = static_cast<XRDResult>(0x9B0D0017);

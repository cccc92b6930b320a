// The result codes of the display layer: DirectDraw's, Direct3D's and the retained mode's. The host
// answers some of them; the 3D library passes any of them on and names each (its ErrorText), since
// files and callers may hand it codes the host never produces. All but the four general failures lie in
// the display layer's facility: 0x88760000 plus the code's number.
#pragma once

#include <cstdint>

using HRESULT = int32_t;

// Builds a failure code by ORing the number into a constant whose top bit is set, so the result is
// negative as an int32_t and a plain "less than zero" test catches it. The number must stay below
// 0x10000: a larger one would spill into the facility bits and name some other layer's error.
// Being constexpr, the results can serve as case labels.
constexpr HRESULT MakeDisplayResult(uint32_t number) {
    // The OR is done on unsigned values because 0x88760000 does not fit in a positive int32_t;
    // only the finished pattern is converted. For number 5 the pattern is 0x88760005, which reads
    // as -2005532667 when signed.
    return static_cast<HRESULT>(0x88760000u | number);
}

// Zero is the one success value here, and D3D_OK below is the same number. A switch can therefore
// name only one of the two as a case label, and a table that turns codes into text cannot tell
// them apart.
constexpr HRESULT DD_OK = 0;
constexpr HRESULT D3D_OK = 0;

// DirectDraw.
constexpr HRESULT DDERR_GENERIC = static_cast<HRESULT>(0x80004005);
// This is the same number as DSERR_INVALIDPARAM in host/DirectSound.h, so the value alone does not
// say whether drawing or sound failed. It lies outside the display facility and must be written in
// full, not built with MakeDisplayResult.
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057);
// Shared with DSERR_OUTOFMEMORY in the same way. Running out of video memory has a separate code,
// DDERR_OUTOFVIDEOMEMORY, so a caller that handles both kinds of shortage must test for both.
constexpr HRESULT DDERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT DDERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001);
// From here to the end of the list the numbers are decimal, strictly rising and without repeats.
// Keeping that order makes a duplicate easy to spot, and a duplicate would break any switch that
// names both codes.
constexpr HRESULT DDERR_ALREADYINITIALIZED = MakeDisplayResult(5);
constexpr HRESULT DDERR_CANNOTATTACHSURFACE = MakeDisplayResult(10);
constexpr HRESULT DDERR_CANNOTDETACHSURFACE = MakeDisplayResult(20);
constexpr HRESULT DDERR_CURRENTLYNOTAVAIL = MakeDisplayResult(40);
constexpr HRESULT DDERR_EXCEPTION = MakeDisplayResult(55);
constexpr HRESULT DDERR_HEIGHTALIGN = MakeDisplayResult(90);
constexpr HRESULT DDERR_INCOMPATIBLEPRIMARY = MakeDisplayResult(95);
constexpr HRESULT DDERR_INVALIDCAPS = MakeDisplayResult(100);
constexpr HRESULT DDERR_INVALIDCLIPLIST = MakeDisplayResult(110);
constexpr HRESULT DDERR_INVALIDMODE = MakeDisplayResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDisplayResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDisplayResult(145);
// 150 is 0x96, giving 0x88760096. DSERR_BUFFERLOST is 0x88780096: the low halves match and only
// the facility differs, so comparing the low 16 bits alone would confuse the two.
constexpr HRESULT DDERR_INVALIDRECT = MakeDisplayResult(150);
constexpr HRESULT DDERR_LOCKEDSURFACES = MakeDisplayResult(160);
constexpr HRESULT DDERR_NO3D = MakeDisplayResult(170);
constexpr HRESULT DDERR_NOALPHAHW = MakeDisplayResult(180);
constexpr HRESULT DDERR_NOCLIPLIST = MakeDisplayResult(205);
constexpr HRESULT DDERR_NOCOLORCONVHW = MakeDisplayResult(210);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = MakeDisplayResult(212);
constexpr HRESULT DDERR_NOCOLORKEY = MakeDisplayResult(215);
constexpr HRESULT DDERR_NOCOLORKEYHW = MakeDisplayResult(220);
constexpr HRESULT DDERR_NODIRECTDRAWSUPPORT = MakeDisplayResult(222);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDisplayResult(225);
constexpr HRESULT DDERR_NOFLIPHW = MakeDisplayResult(230);
constexpr HRESULT DDERR_NOGDI = MakeDisplayResult(240);
constexpr HRESULT DDERR_NOMIRRORHW = MakeDisplayResult(250);
constexpr HRESULT DDERR_NOTFOUND = MakeDisplayResult(255);
// 260 is 0x104, the first number here that needs more than one byte. Code that takes the number
// back out of a result has to keep the low 16 bits, since the low byte alone would give 4.
constexpr HRESULT DDERR_NOOVERLAYHW = MakeDisplayResult(260);
constexpr HRESULT DDERR_NORASTEROPHW = MakeDisplayResult(280);
constexpr HRESULT DDERR_NOROTATIONHW = MakeDisplayResult(290);
constexpr HRESULT DDERR_NOSTRETCHHW = MakeDisplayResult(310);
constexpr HRESULT DDERR_NOT4BITCOLOR = MakeDisplayResult(316);
constexpr HRESULT DDERR_NOT4BITCOLORINDEX = MakeDisplayResult(317);
constexpr HRESULT DDERR_NOT8BITCOLOR = MakeDisplayResult(320);
constexpr HRESULT DDERR_NOTEXTUREHW = MakeDisplayResult(330);
constexpr HRESULT DDERR_NOVSYNCHW = MakeDisplayResult(335);
constexpr HRESULT DDERR_NOZBUFFERHW = MakeDisplayResult(340);
constexpr HRESULT DDERR_NOZOVERLAYHW = MakeDisplayResult(350);
constexpr HRESULT DDERR_OUTOFCAPS = MakeDisplayResult(360);
constexpr HRESULT DDERR_OUTOFVIDEOMEMORY = MakeDisplayResult(380);
constexpr HRESULT DDERR_OVERLAYCANTCLIP = MakeDisplayResult(382);
constexpr HRESULT DDERR_OVERLAYCOLORKEYONLYONEACTIVE = MakeDisplayResult(384);
constexpr HRESULT DDERR_PALETTEBUSY = MakeDisplayResult(387);
constexpr HRESULT DDERR_COLORKEYNOTSET = MakeDisplayResult(400);
constexpr HRESULT DDERR_SURFACEALREADYATTACHED = MakeDisplayResult(410);
constexpr HRESULT DDERR_SURFACEALREADYDEPENDENT = MakeDisplayResult(420);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDisplayResult(430);
constexpr HRESULT DDERR_CANTLOCKSURFACE = MakeDisplayResult(435);
constexpr HRESULT DDERR_SURFACEISOBSCURED = MakeDisplayResult(440);
// A lost surface has to be restored and its picture drawn again before further use, so callers
// usually handle this code apart from lasting failures. 450 is 0x1C2, giving 0x887601C2.
constexpr HRESULT DDERR_SURFACELOST = MakeDisplayResult(450);
constexpr HRESULT DDERR_SURFACENOTATTACHED = MakeDisplayResult(460);
constexpr HRESULT DDERR_TOOBIGHEIGHT = MakeDisplayResult(470);
constexpr HRESULT DDERR_TOOBIGSIZE = MakeDisplayResult(480);
constexpr HRESULT DDERR_TOOBIGWIDTH = MakeDisplayResult(490);
constexpr HRESULT DDERR_UNSUPPORTEDFORMAT = MakeDisplayResult(510);
constexpr HRESULT DDERR_UNSUPPORTEDMASK = MakeDisplayResult(520);
constexpr HRESULT DDERR_VERTICALBLANKINPROGRESS = MakeDisplayResult(537);
// Reports a passing state, not a broken call: the same request can succeed once the earlier
// drawing is done. It is still negative, so a general failure test treats it as an error unless it
// is checked first.
constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDisplayResult(540);
constexpr HRESULT DDERR_XALIGN = MakeDisplayResult(560);
// The numbers run without a gap from 561 here to 589 at DDERR_NOTPALETTIZED, so nothing can be
// inserted between them.
constexpr HRESULT DDERR_INVALIDDIRECTDRAWGUID = MakeDisplayResult(561);
constexpr HRESULT DDERR_DIRECTDRAWALREADYCREATED = MakeDisplayResult(562);
constexpr HRESULT DDERR_NODIRECTDRAWHW = MakeDisplayResult(563);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDisplayResult(564);
constexpr HRESULT DDERR_NOEMULATION = MakeDisplayResult(565);
constexpr HRESULT DDERR_REGIONTOOSMALL = MakeDisplayResult(566);
constexpr HRESULT DDERR_CLIPPERISUSINGHWND = MakeDisplayResult(567);
constexpr HRESULT DDERR_NOCLIPPERATTACHED = MakeDisplayResult(568);
constexpr HRESULT DDERR_NOHWND = MakeDisplayResult(569);
constexpr HRESULT DDERR_HWNDSUBCLASSED = MakeDisplayResult(570);
constexpr HRESULT DDERR_HWNDALREADYSET = MakeDisplayResult(571);
constexpr HRESULT DDERR_NOPALETTEATTACHED = MakeDisplayResult(572);
constexpr HRESULT DDERR_NOPALETTEHW = MakeDisplayResult(573);
constexpr HRESULT DDERR_BLTFASTCANTCLIP = MakeDisplayResult(574);
constexpr HRESULT DDERR_NOBLTHW = MakeDisplayResult(575);
constexpr HRESULT DDERR_NODDROPSHW = MakeDisplayResult(576);
constexpr HRESULT DDERR_OVERLAYNOTVISIBLE = MakeDisplayResult(577);
constexpr HRESULT DDERR_NOOVERLAYDEST = MakeDisplayResult(578);
constexpr HRESULT DDERR_INVALIDPOSITION = MakeDisplayResult(579);
constexpr HRESULT DDERR_NOTAOVERLAYSURFACE = MakeDisplayResult(580);
constexpr HRESULT DDERR_EXCLUSIVEMODEALREADYSET = MakeDisplayResult(581);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDisplayResult(582);
constexpr HRESULT DDERR_CANTDUPLICATE = MakeDisplayResult(583);
// Differs from D3DERR_EXECUTE_NOT_LOCKED (715) and D3DERR_TEXTURE_NOT_LOCKED (728), which report
// the same mistake for other objects.
constexpr HRESULT DDERR_NOTLOCKED = MakeDisplayResult(584);
constexpr HRESULT DDERR_CANTCREATEDC = MakeDisplayResult(585);
constexpr HRESULT DDERR_NODC = MakeDisplayResult(586);
constexpr HRESULT DDERR_WRONGMODE = MakeDisplayResult(587);
constexpr HRESULT DDERR_IMPLICITLYCREATED = MakeDisplayResult(588);
constexpr HRESULT DDERR_NOTPALETTIZED = MakeDisplayResult(589);

// Direct3D immediate mode.
constexpr HRESULT D3DERR_BADMAJORVERSION = MakeDisplayResult(700);
// The immediate mode numbers start at 700, above DirectDraw's last one, 589, so both sets share
// one facility without colliding.
constexpr HRESULT D3DERR_BADMINORVERSION = MakeDisplayResult(701);
constexpr HRESULT D3DERR_EXECUTE_CREATE_FAILED = MakeDisplayResult(710);
constexpr HRESULT D3DERR_EXECUTE_DESTROY_FAILED = MakeDisplayResult(711);
constexpr HRESULT D3DERR_EXECUTE_LOCK_FAILED = MakeDisplayResult(712);
constexpr HRESULT D3DERR_EXECUTE_UNLOCK_FAILED = MakeDisplayResult(713);
constexpr HRESULT D3DERR_EXECUTE_LOCKED = MakeDisplayResult(714);
constexpr HRESULT D3DERR_EXECUTE_NOT_LOCKED = MakeDisplayResult(715);
constexpr HRESULT D3DERR_EXECUTE_FAILED = MakeDisplayResult(716);
constexpr HRESULT D3DERR_EXECUTE_CLIPPED_FAILED = MakeDisplayResult(717);
// Not interchangeable with DDERR_NOTEXTUREHW (330): a check for missing texture support that
// should cover both layers needs both codes.
constexpr HRESULT D3DERR_TEXTURE_NO_SUPPORT = MakeDisplayResult(720);
constexpr HRESULT D3DERR_TEXTURE_CREATE_FAILED = MakeDisplayResult(721);
constexpr HRESULT D3DERR_TEXTURE_DESTROY_FAILED = MakeDisplayResult(722);
constexpr HRESULT D3DERR_TEXTURE_LOCK_FAILED = MakeDisplayResult(723);
constexpr HRESULT D3DERR_TEXTURE_UNLOCK_FAILED = MakeDisplayResult(724);
constexpr HRESULT D3DERR_TEXTURE_LOAD_FAILED = MakeDisplayResult(725);
constexpr HRESULT D3DERR_TEXTURE_SWAP_FAILED = MakeDisplayResult(726);
constexpr HRESULT D3DERR_TEXTURE_LOCKED = MakeDisplayResult(727);
constexpr HRESULT D3DERR_TEXTURE_NOT_LOCKED = MakeDisplayResult(728);
constexpr HRESULT D3DERR_TEXTURE_GETSURF_FAILED = MakeDisplayResult(729);
constexpr HRESULT D3DERR_MATRIX_CREATE_FAILED = MakeDisplayResult(730);
constexpr HRESULT D3DERR_MATRIX_DESTROY_FAILED = MakeDisplayResult(731);
constexpr HRESULT D3DERR_MATRIX_SETDATA_FAILED = MakeDisplayResult(732);
constexpr HRESULT D3DERR_MATRIX_GETDATA_FAILED = MakeDisplayResult(733);
constexpr HRESULT D3DERR_SETVIEWPORTDATA_FAILED = MakeDisplayResult(734);
constexpr HRESULT D3DERR_MATERIAL_CREATE_FAILED = MakeDisplayResult(740);
constexpr HRESULT D3DERR_MATERIAL_DESTROY_FAILED = MakeDisplayResult(741);
constexpr HRESULT D3DERR_MATERIAL_SETDATA_FAILED = MakeDisplayResult(742);
constexpr HRESULT D3DERR_MATERIAL_GETDATA_FAILED = MakeDisplayResult(743);
constexpr HRESULT D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY = MakeDisplayResult(745);
constexpr HRESULT D3DERR_ZBUFF_NEEDS_VIDEOMEMORY = MakeDisplayResult(746);
constexpr HRESULT D3DERR_LIGHT_SET_FAILED = MakeDisplayResult(750);
// This code and the next are opposite pairing errors: a scene begun while one is open, and a scene
// call made with none open.
constexpr HRESULT D3DERR_SCENE_IN_SCENE = MakeDisplayResult(760);
constexpr HRESULT D3DERR_SCENE_NOT_IN_SCENE = MakeDisplayResult(761);
constexpr HRESULT D3DERR_SCENE_BEGIN_FAILED = MakeDisplayResult(762);
constexpr HRESULT D3DERR_SCENE_END_FAILED = MakeDisplayResult(763);
constexpr HRESULT D3DERR_VIEWPORTHASNODEVICE = MakeDisplayResult(774);

// Direct3D retained mode (never used here; passed on by the 3D library as it came).
constexpr HRESULT D3DRMERR_BADOBJECT = MakeDisplayResult(781);
// Retained mode has its own codes for conditions named elsewhere too: D3DRMERR_NOTFOUND is 785
// while DDERR_NOTFOUND is 255, and its version errors are 791 and 792 against 700 and 701.
constexpr HRESULT D3DRMERR_BADTYPE = MakeDisplayResult(782);
constexpr HRESULT D3DRMERR_BADALLOC = MakeDisplayResult(783);
constexpr HRESULT D3DRMERR_FACEUSED = MakeDisplayResult(784);
constexpr HRESULT D3DRMERR_NOTFOUND = MakeDisplayResult(785);
constexpr HRESULT D3DRMERR_NOTDONEYET = MakeDisplayResult(786);
constexpr HRESULT D3DRMERR_FILENOTFOUND = MakeDisplayResult(787);
constexpr HRESULT D3DRMERR_BADFILE = MakeDisplayResult(788);
constexpr HRESULT D3DRMERR_BADDEVICE = MakeDisplayResult(789);
constexpr HRESULT D3DRMERR_BADVALUE = MakeDisplayResult(790);
constexpr HRESULT D3DRMERR_BADMAJORVERSION = MakeDisplayResult(791);
constexpr HRESULT D3DRMERR_BADMINORVERSION = MakeDisplayResult(792);
// The highest number in use: 793 is 0x319, giving 0x88760319, far below the 16-bit limit of
// MakeDisplayResult.
constexpr HRESULT D3DRMERR_UNABLETOEXECUTE = MakeDisplayResult(793);

/*
 * Gives DirectDraw and DirectSound result codes readable names for the failure reports. Each
 * library has a constant array of name and code pairs, which make_table turns into a hash map the
 * first time that library's names are asked for. The two public classes hold no data: has and item
 * read the maps through draw_table and sound_table, so every object of a class gives the same
 * answers. Once built, a map is not changed again, which keeps the references that item hands out
 * valid until the program ends.
 */
#include <cstddef>
#include <string>
#include <unordered_map>

#include "app/failure_handling.h"
#include "engine/core/failure.h"

namespace qz7 {
namespace {

// One row of a result list. The rows are only the source for the maps; lookups go to the maps and
// do not scan the arrays.
struct NamedResult {
    // Points at a string literal; make_table copies the text into a std::string, so the maps do
    // not depend on this pointer.
    const char* name;
    // Unsigned, because a literal such as 0x88760005 does not fit in int32_t and the braces of the
    // lists would reject the narrowing. make_table converts it to the signed form that callers
    // pass.
    uint32_t code;
};

// In the order the table is filled; a code put twice keeps its later name, so 0 reads
// "ddenumret_cancel" (the failure writer never names 0 anyway).
constexpr NamedResult direct_draw_results[] = {
    {"dd_ok", 0},
    {"ddenumret_cancel", 0},
    {"ddenumret_ok", 1},
    {"dderr_alreadyinitialized", 0x88760005},
    {"dderr_cannotattachsurface", 0x8876000a},
    {"dderr_cannotdetachsurface", 0x88760014},
    {"dderr_currentlynotavail", 0x88760028},
    {"dderr_exception", 0x88760037},
    {"dderr_generic", 0x80004005},
    {"dderr_heightalign", 0x8876005a},
    {"dderr_incompatibleprimary", 0x8876005f},
    {"dderr_invalidcaps", 0x88760064},
    {"dderr_invalidcliplist", 0x8876006e},
    {"dderr_invalidmode", 0x88760078},
    {"dderr_invalidobject", 0x88760082},
    {"dderr_invalidparams", 5},
    {"dderr_invalidpixelformat", 0x88760091},
    {"dderr_invalidrect", 0x88760096},
    {"dderr_lockedsurfaces", 0x887600a0},
    {"dderr_no3_d", 0x887600aa},
    {"dderr_noalphahw", 0x887600b4},
    {"dderr_nocliplist", 0x887600cd},
    {"dderr_nocolorconvhw", 0x887600d2},
    {"dderr_nocooperativelevelset", 0x887600d4},
    {"dderr_nocolorkey", 0x887600d7},
    {"dderr_nocolorkeyhw", 0x887600dc},
    {"dderr_nodirectdrawsupport", 0x887600de},
    {"dderr_noexclusivemode", 0x887600e1},
    {"dderr_nofliphw", 0x887600e6},
    {"dderr_nogdi", 0x887600f0},
    {"dderr_nomirrorhw", 0x887600fa},
    {"dderr_notfound", 0x887600ff},
    {"dderr_nooverlayhw", 0x88760104},
    {"dderr_overlappingrects", 0x8876010e},
    {"dderr_norasterophw", 0x88760118},
    {"dderr_norotationhw", 0x88760122},
    {"dderr_nostretchhw", 0x88760136},
    {"dderr_not4_bitcolor", 0x8876013c},
    {"dderr_not4_bitcolorindex", 0x8876013d},
    {"dderr_not8_bitcolor", 0x88760140},
    {"dderr_notexturehw", 0x8876014a},
    {"dderr_novsynchw", 0x8876014f},
    {"dderr_nozbufferhw", 0x88760154},
    {"dderr_nozoverlayhw", 0x8876015e},
    {"dderr_outofcaps", 0x88760168},
    {"dderr_outofmemory", 7},
    {"dderr_outofvideomemory", 0x8876017c},
    {"dderr_overlaycantclip", 0x8876017e},
    {"dderr_overlaycolorkeyonlyoneactive", 0x88760180},
    {"dderr_palettebusy", 0x88760183},
    {"dderr_colorkeynotset", 0x88760190},
    {"dderr_surfacealreadyattached", 0x8876019a},
    {"dderr_surfacealreadydependent", 0x887601a4},
    {"dderr_surfacebusy", 0x887601ae},
    {"dderr_cantlocksurface", 0x887601b3},
    {"dderr_surfaceisobscured", 0x887601b8},
    {"dderr_surfacelost", 0x887601c2},
    {"dderr_surfacenotattached", 0x887601cc},
    {"dderr_toobigheight", 0x887601d6},
    {"dderr_toobigsize", 0x887601e0},
    {"dderr_toobigwidth", 0x887601ea},
    {"dderr_unsupported", 0x80004001},
    {"dderr_unsupportedformat", 0x887601fe},
    {"dderr_unsupportedmask", 0x88760208},
    {"dderr_invalidstream", 0x88760209},
    {"dderr_verticalblankinprogress", 0x88760219},
    {"dderr_wasstilldrawing", 0x8876021c},
    {"dderr_xalign", 0x88760230},
    {"dderr_invaliddirectdrawguid", 0x88760231},
    {"dderr_directdrawalreadycreated", 0x88760232},
    {"dderr_nodirectdrawhw", 0x88760233},
    {"dderr_primarysurfacealreadyexists", 0x88760234},
    {"dderr_noemulation", 0x88760235},
    {"dderr_regiontoosmall", 0x88760236},
    {"dderr_clipperisusinghwnd", 0x88760237},
    {"dderr_noclipperattached", 0x88760238},
    {"dderr_nohwnd", 0x88760239},
    {"dderr_hwndsubclassed", 0x8876023a},
    {"dderr_hwndalreadyset", 0x8876023b},
    {"dderr_nopaletteattached", 0x8876023c},
    {"dderr_nopalettehw", 0x8876023d},
    {"dderr_bltfastcantclip", 0x8876023e},
    {"dderr_noblthw", 0x8876023f},
    {"dderr_noddropshw", 0x88760240},
    {"dderr_overlaynotvisible", 0x88760241},
    {"dderr_nooverlaydest", 0x88760242},
    {"dderr_invalidposition", 0x88760243},
    {"dderr_notaoverlaysurface", 0x88760244},
    {"dderr_exclusivemodealreadyset", 0x88760245},
    {"dderr_notflippable", 0x88760246},
    {"dderr_cantduplicate", 0x88760247},
    {"dderr_notlocked", 0x88760248},
    {"dderr_cantcreatedc", 0x88760249},
    {"dderr_nodc", 0x8876024a},
    {"dderr_wrongmode", 0x8876024b},
    {"dderr_implicitlycreated", 0x8876024c},
    {"dderr_notpalettized", 0x8876024d},
    {"dderr_unsupportedmode", 0x8876024e},
    {"dderr_nomipmaphw", 0x8876024f},
    {"dderr_invalidsurfacetype", 0x88760250},
    {"dderr_nooptimizehw", 0x88760258},
    {"dderr_notloaded", 0x88760259},
    {"dderr_nofocuswindow", 0x8876025a},
    {"dderr_dcalreadycreated", 0x8876026c},
    {"dderr_nononlocalvidmem", 0x88760276},
    {"dderr_cantpagelock", 0x88760280},
    {"dderr_cantpageunlock", 0x88760294},
    {"dderr_notpagelocked", 0x887602a8},
    {"dderr_moredata", 0x887602b2},
    {"dderr_expired", 0x887602b3},
    {"dderr_videonotactive", 0x887602b7},
    {"dderr_devicedoesntownsurface", 0x887602bb},
    {"dderr_notinitialized", 0x800401f0},
    {"dderr_nostereohardware", 0x887600b5},
    {"dderr_nosurfaceleft", 0x887600b6},
};

// Kept apart from the DirectDraw list because the two share codes under different names: 7 is
// "dderr_outofmemory" there and "dserr_outofmemory" here, and 0x80004005 is in both as well. In
// one common map the later entry would replace the earlier one. No code is repeated within this
// list.
constexpr NamedResult direct_sound_results[] = {
    {"ds_ok", 0},
    {"dserr_allocated", 0x8878000a},
    {"dserr_controlunavail", 0x8878001e},
    {"dserr_invalidparam", 0x80070057},
    {"dserr_invalidcall", 0x88780032},
    {"dserr_generic", 0x80004005},
    {"dserr_priolevelneeded", 0x88780046},
    {"dserr_outofmemory", 7},
    {"dserr_badformat", 0x88780064},
    {"dserr_unsupported", 0x80004001},
    {"dserr_nodriver", 0x88780078},
    {"dserr_alreadyinitialized", 0x88780082},
    {"dserr_bufferlost", 0x88780096},
    {"dserr_otherapphasprio", 0x887800a0},
    {"dserr_uninitialized", 0x887800aa},
    {"dserr_nointerface", 0x1ae},
};

using NameTable = std::unordered_map<int32_t, std::string>;

// N is deduced from the array, so a row can be added to a list with no count to keep in step.
template <size_t N>
NameTable make_table(const NamedResult (&results)[N]) {
    // N is the least number of buckets. With the default load factor of 1 the map can take every
    // row without rehashing.
    NameTable map(N);
    // The cast keeps the 32 bits and changes only the sign: 0x887601c2 is stored under
    // -2005532222, the value an int32_t result holds. Assigning through [] lets a later row
    // overwrite an earlier one; emplace would keep the first name instead.
    for (const NamedResult& r : results) map[static_cast<int32_t>(r.code)] = r.name;
    return map;
}

// The map is built inside the first call, so it is ready even for a caller that runs during static
// initialization, and the language makes that first build happen once even with several threads.
const NameTable& draw_table() {
    static const NameTable names = make_table(direct_draw_results);
    return names;
}

// Built separately from the DirectDraw map, on the first question about a DirectSound code.
const NameTable& sound_table() {
    static const NameTable names = make_table(direct_sound_results);
    return names;
}

// Uses find because the table is const and [] would add an empty name for an unknown code. The
// result refers to the string inside the table, so the table must outlive it; both callers pass
// one of the static maps.
const std::string& name_in(const NameTable& table, int32_t code, const char* kind) {
    const auto at = table.find(code);
    // The number is written as signed decimal, so a code from 0x80000000 up appears negative in
    // the message; code 2 gives "No DirectDraw result name for 2".
    if (at == table.end()) throw RuntimeFailure(std::string("No ") + kind + " result name for " + std::to_string(code));
    return at->second;
}

}  // namespace

// Does not throw for an unknown code, so it is the question to ask before item. Success counts as
// named: has(0) is true.
bool DirectDrawResultNames::has(int32_t code) const {
    return draw_table().count(code) != 0;
}

// Throws RuntimeFailure when has(code) is false.
const std::string& DirectDrawResultNames::item(int32_t code) const {
    return name_in(draw_table(), code, "DirectDraw");
}

// One shared object for the run; it serves only to reach the methods, as the names are in the map.
const DirectDrawResultNames& direct_draw_result_names() {
    static const DirectDrawResultNames names;
    return names;
}

// Answers for the DirectSound list alone: 0x88760005 is named for DirectDraw but not here.
bool DirectSoundResultNames::has(int32_t code) const {
    return sound_table().count(code) != 0;
}

// Throws like its DirectDraw twin, with "DirectSound" in the message to tell the two apart.
const std::string& DirectSoundResultNames::item(int32_t code) const {
    return name_in(sound_table(), code, "DirectSound");
}

const DirectSoundResultNames& direct_sound_result_names() {
    static const DirectSoundResultNames names;
    return names;
}

}  // namespace qz7

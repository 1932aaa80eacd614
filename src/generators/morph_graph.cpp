// The morph graph's columns: one per table row the filter lets through, each
// with parent A's, parent B's and the step's value of layer A or voice 1.
#include "generators/generat_par_class.h"
#include "generators/morph_graph_canvas.h"
#include "params/module_gen_support.h"

namespace vx {

namespace {

// Packs 8-bit channels as 0xRRGGBB; for example, rgb(255, 128, 0) is 0xFF8000.
constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return (r << 16) | (g << 8) | b; }

// Section colours 0-31; 25-31 repeat 5-11.
constexpr std::uint32_t kSectionColours[32] = {
    rgb(255, 255, 255), rgb(17, 238, 233), rgb(237, 206, 150), rgb(255, 128, 0),   rgb(255, 255, 0),
    rgb(0, 255, 255),   rgb(0, 255, 64),   rgb(253, 147, 187), rgb(255, 128, 64),  rgb(192, 192, 192),
    rgb(32, 183, 255),  rgb(255, 165, 74), rgb(53, 255, 53),   rgb(255, 157, 206), rgb(159, 159, 255),
    rgb(194, 191, 240), rgb(240, 240, 0),  rgb(204, 204, 255), rgb(221, 238, 234), rgb(192, 192, 192),
    rgb(192, 192, 192), rgb(17, 238, 233), rgb(237, 206, 150), rgb(255, 128, 0),   rgb(255, 255, 0),
    rgb(0, 255, 255),   rgb(0, 255, 64),   rgb(253, 147, 187), rgb(255, 128, 64),  rgb(192, 192, 192),
    rgb(32, 183, 255),  rgb(255, 165, 74),
};

template <class Kind, class Record>
bool whole(const Record& record) {
    return record.Data && record.Data->size() == Kind::kBlockSize;
}

// Wide ranges are halved so every value fits the graph's height.
std::int64_t graphUnits(std::uint8_t byte, const ZvKVirCont& range) {
    // A range whose maximum is under 128 is drawn byte for byte. Otherwise the byte is halved and
    // truncated, so 255 becomes 127.
    if (range.Max < 128) return byte;
    return static_cast<std::int64_t>(static_cast<double>(byte) / 2.0);
}

}  // namespace

void GeneratParClass::mh_InitializeMe(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    mh_Left = left;
    mh_Top = top;
    mh_Width = width;
    mh_Height = height;
    for (std::size_t i = 0; i < 32; ++i) mh_Kolory[i] = kSectionColours[i];
    // Groups 32-127 get a ramp from (64, 64, 192) at 32 to (254, 254, 2) at 127, so each channel
    // stays within a byte.
    for (std::uint32_t i = 32; i < 128; ++i) mh_Kolory[i] = rgb(2 * i, 2 * i, 256 - 2 * i);
    // setGraph draws nothing until this has run.
    graphReady_ = true;
}

std::uint32_t GeneratParClass::colourOf(std::int64_t group) const {
    // A group outside the colour table is drawn in 0, which is black.
    if (group < 0 || group >= static_cast<std::int64_t>(mh_Kolory.size())) return 0;
    return mh_Kolory[static_cast<std::size_t>(group)];
}

void GeneratParClass::mh_SetParams() {
    // The spacer is the gap between the first and last column spread over the width. With width
    // 607 and 5 columns, end is 4 and the spacer is 151.75.
    mh_Par_End = static_cast<std::int64_t>(mh_Par_MA.size()) - 1;
    mh_Spacer = static_cast<float>(static_cast<double>(mh_Width) / static_cast<double>(mh_Par_End));
}

template <class Kind, class Record>
void GeneratParClass::setGraph(MorphGraphCanvas& canvas, std::int64_t step, const Record& parentA,
                               const Record& parentB, const std::array<Record, 128>& steps) {
    // Nothing is drawn before initialisation or for a step outside the morph store.
    if (!graphReady_ || step < 0 || step >= static_cast<std::int64_t>(kMorphSteps)) return;
    const Record& stepRecord = steps[static_cast<std::size_t>(step)];
    if (!whole<Kind>(parentA) || !whole<Kind>(parentB) || !whole<Kind>(stepRecord)) return;
    std::vector<std::int64_t> groups, ma, da, ra;
    // This uses the same inclusive row walk and filter as breeding, so the columns match the rows
    // the morph wrote.
    for (std::int64_t r = 0; r <= genParCount_; ++r) {
        if (GF_FILTER[static_cast<std::size_t>(r)] != 0) continue;
        const auto d = static_cast<std::size_t>(rows_[static_cast<std::size_t>(r)].index);
        const ZvKVirCont* p = range(static_cast<std::int64_t>(d));
        // Returning here leaves all four column vectors as they were.
        if (!p) return;  // no ranges yet: nothing to draw against
        groups.push_back(p->Group);
        // The data index is used without a section offset, so these are layer A or voice 1 values.
        ma.push_back(graphUnits((*parentA.Data)[d], *p));
        da.push_back(graphUnits((*parentB.Data)[d], *p));
        ra.push_back(graphUnits((*stepRecord.Data)[d], *p));
    }
    // The columns are replaced before the count check, so after an early return below the held
    // columns can differ from what is on screen.
    mh_Par_G = std::move(groups);
    mh_Par_MA = std::move(ma);
    mh_Par_DA = std::move(da);
    mh_Par_RA = std::move(ra);
    mh_SetParams();
    if (mh_Par_End < 1) return;  // the screen keeps the previous graph
    canvas.mh_PaintGraph(*this);
}

void GeneratParClass::mh_SetGraph_P(MorphGraphCanvas& canvas, std::int64_t step) {
    setGraph<ProgramKind>(canvas, step, MOM_P12_P, DAD_P12_P, Module_GenSupport::Morphers_P);
}

void GeneratParClass::mh_SetGraph_C(MorphGraphCanvas& canvas, std::int64_t step) {
    setGraph<ComboKind>(canvas, step, MOM_P12_C, DAD_P12_C, Module_GenSupport::Morphers_C);
}

}  // namespace vx

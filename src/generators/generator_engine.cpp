// Genetics and morph steps: each walk is written once over the record kind.
#include <cmath>
#include <memory>
#include <vector>

#include "base/random_source.h"
#include "generators/generat_par_class.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"

namespace vx {

// Kept out of line and built without fused multiply-add, so every caller gets
// the same rounding.
std::int64_t geneticsMorphValue(std::int64_t p1, std::int64_t p2, std::int64_t offspring) {
    // Each offspring index 0-127 is a weight of index/127 toward parent 2, floored. Index 0 gives
    // p1 and 127 gives p2 exactly. For p1=10, p2=20, index 64: 10 × 0.5039 = 5.039, floored to 5,
    // giving 15. Flooring goes toward negative infinity, so for p1=20, p2=10 the same index gives
    // -5.039, then -6, then 14.
    const double fraction = static_cast<double>(offspring) / 127.0;
    return p1 + static_cast<std::int64_t>(std::floor(static_cast<double>(p2 - p1) * fraction));
}

// The step is a percentage of the way from a to b, truncated. For a=10, b=20, step 50 the result
// is 15. For a=20, b=10, step 33 it is -3.3 + 20 = 16.7, which becomes 16.
std::int64_t morphStepValue(std::int64_t a, std::int64_t b, std::int64_t step) {
    const double fraction = static_cast<double>(step) / 100.0;
    const double x = static_cast<double>(b - a) * fraction + static_cast<double>(a);
    return static_cast<std::int64_t>(x);  // toward zero; x is never negative
}

namespace {

// One table row that breeding or morphing writes. The range points into the generator's table and
// is used to clamp each written value; the row does not own it.
struct BredRow {
    std::size_t index;  // data index within a layer or voice
    const ZvKVirCont* range;
};

// Max is applied before Min, so if a range has Min above Max the result is Min. For example, 130
// against 0-127 gives 127.
std::int64_t clampTo(std::int64_t v, const ZvKVirCont& range) {
    if (v > range.Max) v = range.Max;
    if (v < range.Min) v = range.Min;
    return v;
}

// The rows that take part, in table order; false when one has no range.
template <class Kind>
bool takingPart(const GeneratParClass& gen, std::vector<BredRow>& rows) {
    // With no layer or voice flag set, this succeeds with no rows. Every offspring or step is then
    // a plain copy of parent 1 or A.
    bool anySection = false;
    for (long long s = 0; s < Kind::kLayerCount; ++s) anySection = anySection || gen.LAY_F[s];
    if (!anySection) return true;
    // The bound is inclusive, so the count names the last row index. A non-zero filter entry keeps
    // that row out.
    for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) {
        if (gen.GF_FILTER[static_cast<std::size_t>(r)] != 0) continue;
        const GenParRow* row = gen.row(r);
        const ZvKVirCont* range = gen.range(row->index);
        // One row without a range makes the whole run refuse. This happens before the store is
        // touched.
        if (!range) return false;
        rows.push_back({static_cast<std::size_t>(row->index), range});
    }
    return true;
}

template <class Kind, class Record>
bool whole(const Record* record) {
    return record && record->Data && record->Data->size() == Kind::kBlockSize;
}

template <class Kind>
std::size_t at(long long section, std::size_t index) {
    // Sections are laid out kLayerStride apart. Section 1, data index 5 lands at kLayerStride + 5.
    return static_cast<std::size_t>(section) * Kind::kLayerStride + index;
}

template <class Record>
Record recordOf(const std::vector<std::int64_t>& work) {
    Record record;
    auto block = std::make_shared<Bytes>(work.size());
    // Each value is narrowed to a byte. Values written by the walks were clamped to their row's
    // range first.
    for (std::size_t k = 0; k < work.size(); ++k) (*block)[k] = static_cast<std::uint8_t>(work[k]);
    record.Data = std::move(block);
    return record;
}

template <class Kind, class Record>
bool breed(const GeneratParClass& gen, std::int64_t function, const Record* parent1, const Record* parent2,
           std::array<Record, 128>& store) {
    std::vector<BredRow> rows;
    // Any failed check returns before the store or random source is used, so the last run's
    // offspring stay.
    if (!whole<Kind>(parent1) || !whole<Kind>(parent2) || !takingPart<Kind>(gen, rows)) return false;
    // Both parents are read before anything is bred: either may be an entry
    // of the store being replaced.
    const Bytes p1 = *parent1->Data;
    const Bytes p2 = *parent2->Data;
    // The work buffer starts as parent 1 and carries over between offspring. Bytes outside the
    // chosen rows and sections therefore always come from parent 1.
    std::vector<std::int64_t> work(p1.begin(), p1.end());
    RandomSource& random = randomSource();
    std::vector<Record> offspring;
    offspring.reserve(store.size());
    for (std::size_t i = 0; i < store.size(); ++i) {
        for (const BredRow& row : rows) {
            for (long long section = 0; section < Kind::kLayerCount; ++section) {
                if (!gen.LAY_F[static_cast<std::size_t>(section)]) continue;
                const std::size_t x = at<Kind>(section, row.index);
                std::int64_t v = work[x];
                switch (function) {
                    case 0:  // Mix
                    case 2:  // Mutate
                        // Both Mix and Mutate take each value whole from parent 1 or parent 2 on a
                        // fresh random choice per value.
                        v = random.between(0, 1) == 0 ? p1[x] : p2[x];
                        break;
                    case 1:  // Morph
                        // The offspring's position in the store is the morph weight, so the 128
                        // offspring run evenly from parent 1 to parent 2.
                        v = geneticsMorphValue(p1[x], p2[x], static_cast<std::int64_t>(i));
                        break;
                    case 3:  // Random
                        // The draw uses the row's own bounds, so the clamp that follows leaves it
                        // as drawn. An unknown function keeps the value already in the buffer.
                        v = random.between(row.range->Min, row.range->Max);
                        break;
                    default:
                        break;
                }
                // Parent values outside the row's range are clamped too.
                work[x] = clampTo(v, *row.range);
            }
        }
        // Each offspring is a separate snapshot of the buffer as it stands after this pass.
        offspring.push_back(recordOf<Record>(work));
    }
    // The store is replaced only once all 128 offspring exist.
    for (std::size_t i = 0; i < store.size(); ++i) store[i] = std::move(offspring[i]);
    return true;
}

template <class Kind, class Record>
bool morph(const GeneratParClass& gen, const Record& parentA, const Record& parentB, std::array<Record, 128>& store) {
    std::vector<BredRow> rows;
    if (!whole<Kind>(&parentA) || !whole<Kind>(&parentB) || !takingPart<Kind>(gen, rows)) return false;
    const Bytes a = *parentA.Data;
    const Bytes b = *parentB.Data;
    // Morphing uses the same buffer scheme as breeding, but it is deterministic: step s is always
    // s percent from A to B.
    std::vector<std::int64_t> work(a.begin(), a.end());
    std::vector<Record> steps;
    steps.reserve(GeneratParClass::kMorphSteps);
    for (std::int64_t s = 0; s < static_cast<std::int64_t>(GeneratParClass::kMorphSteps); ++s) {
        for (const BredRow& row : rows)
            for (long long section = 0; section < Kind::kLayerCount; ++section) {
                if (!gen.LAY_F[static_cast<std::size_t>(section)]) continue;
                const std::size_t p = at<Kind>(section, row.index);
                work[p] = clampTo(morphStepValue(a[p], b[p], s), *row.range);
            }
        steps.push_back(recordOf<Record>(work));
    }
    // Only the first kMorphSteps entries of the store are replaced.
    for (std::size_t s = 0; s < steps.size(); ++s) store[s] = std::move(steps[s]);
    return true;
}

// A program parent: the banks 0-3, the offspring copy (4) or the keepers (5).
const T4_Program* programParent(std::int64_t bank, std::int64_t number) {
    // Bank numbers outside 0-5 give null, which the whole check then refuses.
    switch (bank) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Declaration_Module::bankProgram(bank, number);
        case 4:
            return Declaration_Module::offspringProgram(number);
        case 5:
            return Declaration_Module::keeperProgram(number);
        default:
            return nullptr;
    }
}

}  // namespace

bool GeneratParClass::Generate_T4_P(std::int64_t function, std::int64_t bank1, std::int64_t number1, std::int64_t bank2,
                                    std::int64_t number2) {
    return breed<ProgramKind>(*this, function, programParent(bank1, number1), programParent(bank2, number2),
                              Module_GenSupport::MW_Kid_P);
}

bool GeneratParClass::Generate_T4_C(std::int64_t function, std::int64_t, std::int64_t number1, std::int64_t,
                                    std::int64_t number2) {
    // Combos come from the single combo bank, so both bank arguments are ignored.
    return breed<ComboKind>(*this, function, Declaration_Module::bankCombo(number1),
                            Declaration_Module::bankCombo(number2), Module_GenSupport::MW_Kid_C);
}

bool GeneratParClass::Morph_Function_P() {
    // The parents are the generator's own MOM and DAD fields, which must be filled before this is
    // called.
    return morph<ProgramKind>(*this, MOM_P12_P, DAD_P12_P, Module_GenSupport::Morphers_P);
}

bool GeneratParClass::Morph_Function_C() {
    return morph<ComboKind>(*this, MOM_P12_C, DAD_P12_C, Module_GenSupport::Morphers_C);
}

bool GeneratParClass::Morph_Function(bool isCombo) { return isCombo ? Morph_Function_C() : Morph_Function_P(); }

}  // namespace vx

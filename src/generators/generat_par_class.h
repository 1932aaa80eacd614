#pragma once
// The generator object: the state one sound-generator panel works on. It
// holds the table of the parameters the generators may change (row name, data
// index within a layer or voice, group), the user's row and section filters,
// the morph parents, the panel's pad setting record, a parent preset record
// and the morph graph's working fields. Filters and pad record are kept in
// "soundGen.prfn" (genetics pages) or "soundMorph.prfn" (morpher pages).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "params/virtual_parameters.h"
#include "params/zvk_vir_cont.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

class MorphGraphCanvas;

// The ranges the generators respect, one virtual parameter per data index.
// Production reads the start-up table; tests pass a table of their own.
using ParameterRanges = std::array<std::shared_ptr<ZvKVirCont>, 201>;

struct GenParRow {
    std::string name;
    std::int64_t index = 0;  // data index within a layer or voice, 0-199
    std::int64_t group = 0;  // 0-24 as Parameter_Module::Grp_Name, 100 the name characters
};

// The value of offspring 0-127 between two parent values in a "Morph"
// breeding, and of morph step 0-100; one definition each, built without
// fused multiply-add.
std::int64_t geneticsMorphValue(std::int64_t p1, std::int64_t p2, std::int64_t offspring);
std::int64_t morphStepValue(std::int64_t a, std::int64_t b, std::int64_t step);

class GeneratParClass {
public:
    static constexpr std::int64_t kGeneticsSettings = 77;  // "soundGen.prfn"
    static constexpr std::int64_t kMorpherSettings = 88;   // "soundMorph.prfn"
    static constexpr std::size_t kFilterSize = 1000;
    static constexpr std::size_t kPadSetSize = 100;
    static constexpr std::size_t kMomDadSize = 100;
    static constexpr std::size_t kSettingsFileSize = 2 * kFilterSize + kPadSetSize;

    explicit GeneratParClass(const ParameterRanges& ranges = Module_GenSupport::ParV);

    // The table, built once by the constructor and read-only afterwards.
    // Row numbers run 0 to GenPar_Count(); a row outside answers null.
    const GenParRow* row(std::int64_t r) const;
    std::int64_t GenPar_Count() const { return genParCount_; }
    // The last sequencer-step row: bounds the pad's wheel stepping.
    std::int64_t GenUsablePar_Count() const { return genUsableParCount_; }
    // The range entry of a data index, or null outside 0-199 or where the
    // table has none.
    const ZvKVirCont* range(std::int64_t dataIndex) const;

    // Byte r: row r excluded (non-zero) or taking part (0).
    std::vector<std::uint8_t> GF_FILTER = std::vector<std::uint8_t>(kFilterSize, 0);
    // Byte b: the filter panel's group button b on (1) or off (0).
    std::vector<std::uint8_t> GF_BUTSET = std::vector<std::uint8_t>(kFilterSize, 0);
    // The panel's pad setting record, opaque here.
    std::vector<std::uint8_t> GF_PADSET = std::vector<std::uint8_t>(kPadSetSize, 0);
    // Section switches: program 0 layer A, 1 layer B; combo 0-3 voices 1-4.
    std::array<bool, 4> LAY_F{};
    // True once the generator window has tried to load this object's settings.
    bool Pref_Loaded = false;

    // Morph parents; a record without a block is no parent.
    T4_Program MOM_P12_P;
    T4_Program DAD_P12_P;
    T4_Combo MOM_P12_C;
    T4_Combo DAD_P12_C;

    // Morph graph working fields.
    std::int64_t mh_Left = 0;
    std::int64_t mh_Top = 0;
    std::int64_t mh_Width = 0;
    std::int64_t mh_Height = 0;
    std::array<std::uint32_t, 257> mh_Kolory{};  // 0xRRGGBB per section number
    std::vector<std::int64_t> mh_Par_MA;
    std::vector<std::int64_t> mh_Par_DA;
    std::vector<std::int64_t> mh_Par_RA;
    std::vector<std::int64_t> mh_Par_G;
    std::int64_t mh_Par_End = 0;
    float mh_Spacer = 0;

    // One filter byte (index 0-999) or section switch (0-3); other indices
    // are ignored.
    void set_ParFilter(std::int64_t rowNumber, bool on);
    void set_ButFilter(std::int64_t button, bool on);
    void set_LayerFilter(std::int64_t layer, bool on);

    // Writes GF_FILTER, GF_BUTSET and GF_PADSET as the whole settings file of
    // the kind, atomically. False for any other kind or when the write fails
    // (the earlier file then stays whole, and `why` holds the reason).
    bool File_Save_Instance(std::int64_t kind, std::string* why = nullptr);
    // True when the kind's file held at least the two filter blocks: they and
    // the pad record (the rest of the file) are taken. Otherwise false and
    // nothing changes.
    bool File_Load_Instance(std::int64_t kind);

    // The window's reading of the kind's file, once: sets Pref_Loaded and
    // answers File_Load_Instance's. A file too short to hold the filters, or
    // one that cannot be read, is moved aside and told, and the defaults
    // stay; one that could not be moved is never written over.
    bool loadSettings(std::int64_t kind);
    // The window's writing of the settings read this run: nothing when
    // written (or nothing to write), else "Could not save <path>: <reason>."
    std::optional<std::string> saveSettings(std::int64_t kind);

    // The parent preset record: name 0-59, parent A bank 60 and program 61,
    // parent B 70 and 71, function 80, percent 90, preset index 99. Every
    // setter does nothing for index 0 or for a value outside 0-255, and
    // otherwise writes the index into byte 99 first.
    void set_MOMDAD(std::int64_t index, const std::string& name, std::int64_t bankA, std::int64_t programA,
                    std::int64_t bankB, std::int64_t programB, std::int64_t function, std::int64_t percent);
    void set_MOMDAD_mom(std::int64_t index, std::int64_t bank, std::int64_t program);
    void set_MOMDAD_dad(std::int64_t index, std::int64_t bank, std::int64_t program);
    void set_MOMDAD_fun(std::int64_t index, std::int64_t function);
    void set_MOMDAD_perc(std::int64_t index, std::int64_t percent);
    // Names are bytes, one per character; the first 60 are kept.
    void set_MOMDAD_name(std::int64_t index, const std::string& name);
    void default_MOMDAD(std::int64_t) {}
    std::int64_t get_MOMDAD_BN_mom() const { return GF_MOMDAD_[60]; }
    std::int64_t get_MOMDAD_PR_mom() const { return GF_MOMDAD_[61]; }
    std::int64_t get_MOMDAD_BN_dad() const { return GF_MOMDAD_[70]; }
    std::int64_t get_MOMDAD_PR_dad() const { return GF_MOMDAD_[71]; }
    std::int64_t get_MOMDAD_fun() const { return GF_MOMDAD_[80]; }
    std::int64_t get_MOMDAD_perc() const { return GF_MOMDAD_[90]; }
    // Bytes 0 up to the last non-zero one of 0-59; inner zeros stay.
    std::string get_MOMDAD_name() const;
    const std::array<std::uint8_t, kMomDadSize>& GF_MOMDAD() const { return GF_MOMDAD_; }

    // Breeds 128 offspring of two programs into MW_Kid_P: function 0 "Mix"
    // and 2 "Mutate" take each bred value from a parent drawn at random, 1
    // "Morph" moves from parent 1 to parent 2 across the offspring, 3
    // "Random" draws within the range; any other code keeps parent 1's.
    // Only the rows the filter lets through, in the sections switched on,
    // are bred; each bred value is brought into its range. Parents are read
    // from banks 0-3, the offspring copy (4) or the keepers (5). False, with
    // the store untouched, when a parent is missing or not a whole record.
    bool Generate_T4_P(std::int64_t function, std::int64_t bank1, std::int64_t number1, std::int64_t bank2,
                       std::int64_t number2);
    // The combo twin, from the combo bank (the bank arguments are not read).
    bool Generate_T4_C(std::int64_t function, std::int64_t bank1, std::int64_t number1, std::int64_t bank2,
                       std::int64_t number2);
    // The 101 steps from parent A to parent B into entries 0-100 of
    // Morphers_P (programs) or Morphers_C (combos). False, with the store
    // untouched, when a parent is missing or not a whole record.
    bool Morph_Function(bool isCombo);
    bool Morph_Function_P();
    bool Morph_Function_C();
    static constexpr std::size_t kMorphSteps = 101;

    // The morph graph. mh_InitializeMe stores the geometry and the section
    // colours; mh_SetGraph_P / _C collect one column per row the filter lets
    // through, with parent A's, parent B's and step's value at the row's data
    // index (layer A, voice 1) in graph units, and hand at least two columns
    // to the canvas. Before mh_InitializeMe, for a step outside 0-100, or
    // without both parents and the step, nothing is collected or drawn.
    void mh_InitializeMe(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
    void mh_SetGraph_P(MorphGraphCanvas& canvas, std::int64_t step);
    void mh_SetGraph_C(MorphGraphCanvas& canvas, std::int64_t step);
    void mh_SetParams();
    // The colour of a section number; black outside the table.
    std::uint32_t colourOf(std::int64_t group) const;

    // The table as a pop-up menu at the pointer ("NONE", then a section per
    // sound group): the chosen row, kNoParameter for "NONE", kNoChoice when
    // dismissed.
    static constexpr std::int64_t kNoParameter = -1;
    static constexpr std::int64_t kNoChoice = 10000;
    std::int64_t Pad_Pop(std::int64_t x, std::int64_t y) const;

    // The settings file of a kind, or empty for any other kind.
    static std::string settingsFile(std::int64_t kind);

private:
    void Init_Generator();
    void append(std::string name, std::int64_t index, std::int64_t group);
    // Writes byte 99 and the fields given as (position, value) pairs, or
    // nothing when the index is 0 or a value does not fit a byte.
    bool writeMomDad(std::int64_t index, std::initializer_list<std::pair<std::size_t, std::int64_t>> fields);
    void writeMomDadName(const std::string& name);
    void takeSettings(const std::vector<std::uint8_t>& bytes);

    template <class Kind, class Record>
    void setGraph(MorphGraphCanvas& canvas, std::int64_t step, const Record& parentA, const Record& parentB,
                  const std::array<Record, 128>& steps);

    std::vector<GenParRow> rows_;
    bool graphReady_ = false;
    std::int64_t genParCount_ = 0;
    std::int64_t genUsableParCount_ = 0;
    const ParameterRanges* ranges_;
    std::array<std::uint8_t, kMomDadSize> GF_MOMDAD_{};

    // GF_FILTER, GF_BUTSET and GF_PADSET as the settings file holds them.
    std::vector<std::uint8_t> settingsBytes() const;
};

}  // namespace vx

/*
 * Points the records at the libraries' labels, the factory file, the generator exclusion masks,
 * the layer offset groups and the arpeggiator switch. The whole RecordSources struct is assigned
 * at once, so a repeat call installs the same values again.
 */
#include "app/record_sources.h"

#include <type_traits>

#include "base/factory_bank.h"
#include "files/vuv_filel_module.h"
#include "generators/generator_module.h"
#include "librarian/module_list.h"
#include "params/param_control_table.h"
#include "params/parameter_module.h"
#include "records/record_sources.h"

namespace vx {
namespace {

// The exclusionMask lambda hands Generator_Module's mask out as a FilterFlags pointer; this check
// keeps the two types identical.
static_assert(std::is_same_v<Generator_Module::ExclusionMask, FilterFlags>);

Bytes asBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Cuts the section between the two text markers from the cached factory bytes, which are empty
// when no factory file was found.
Bytes factorySection(const std::string& startMarker, const std::string& endMarker) {
    return VUV_FileL_Module::GET_DATA_FROM_FILE(asBytes(startMarker), asBytes(endMarker), _x_zevevurazu::zevevurazu());
}

}  // namespace

void installRecordSources() {
    recordSources = RecordSources{
        .programLabels = &Module_List::P_LIB.Cat_Label,
        .comboLabels = &Module_List::C_LIB.Cat_Label,
        .factorySection = factorySection,
        .exclusionMask = [](long long column) -> const FilterFlags* { return Generator_Module::exclusionMask(column); },
        .layerOffsetGroup = layerOffsetGroup,
        .arpOnOffset = &Parameter_Module::Par_Arp_onoff,
    };
}

}  // namespace vx

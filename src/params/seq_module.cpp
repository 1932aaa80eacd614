#include "params/seq_module.h"

#include <cstdio>

namespace vx::SeqAE {

void AddSeqTemp(const Bytes& name, const Bytes& data) {
    if (!Seq_Module::SEQ_COL) Seq_Module::SEQ_COL.emplace();
    Bytes item = name;
    item.insert(item.end(), data.begin(), data.end());
    Seq_Module::SEQ_COL->push_back(std::move(item));
    if (!LBGrid) return;
    char number[16];
    std::snprintf(number, sizeof number, "%03zu", Seq_Module::SEQ_COL->size());
    LBGrid->AddRow(number, std::string(name.begin(), name.end()), "->");
}

}  // namespace vx::SeqAE

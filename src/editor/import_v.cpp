/*
 * Keeps one import model in a function-local slot. ShowME fixes the target and raises the show
 * topic. SelectBank and Choose pick a source, and Pump copies a stored layer or voice into the
 * target's edit buffer and sends it. Cancel writes back the bytes saved at opening. Whether the
 * target is a program layer or a combo voice is decided by LayerID alone, in writeTarget.
 */
#include "editor/import_v.h"

#include <cstdio>

#include "base/services.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

std::unique_ptr<ImportV>& instance() {
    static std::unique_ptr<ImportV> model;
    return model;
}

template <class Record>
std::string storedName(const Record* r) {
    // A missing record, missing data, or data too short to reach the end of the name field gives
    // an empty name instead of a read past the bytes.
    if (!r || !r->Data || r->Data->size() < kNamePos + kNameLength) return {};
    return r->Name();
}

std::string threeDigits(long long n) {
    char text[8];
    // Zero-padded to at least three digits: 7 gives "007" and 128 stays "128".
    std::snprintf(text, sizeof text, "%03lld", n);
    return text;
}

bool programTarget(int id) { return id == T4_Program::kLayerA || id == T4_Program::kLayerB; }
// Any id in the range counts as a combo target, not only the four voice bases that layerShown
// accepts.
bool comboTarget(int id) { return id >= 512 && id <= 1280; }

}  // namespace

const std::vector<std::string>& ImportV::sourceRows() {
    static const std::vector<std::string> rows{"Program Bank 1", "Program Bank 2", "Program Bank 3", "Program Bank 4",
                                               "Combo Bank"};
    return rows;
}

std::vector<std::array<std::string, 2>> ImportV::bankRows(int bank) {
    std::vector<std::array<std::string, 2>> rows;
    if (bank < 0 || bank > kComboBank) return rows;
    rows.reserve(kRows);
    for (long long i = 0; i < kRows; ++i) {
        if (bank == kComboBank)
            rows.push_back({threeDigits(i + 1), storedName(DM::bankCombo(i))});
        else
            rows.push_back({static_cast<char>('A' + bank) + threeDigits(i + 1), storedName(DM::bankProgram(bank, i))});
    }
    return rows;
}

std::vector<std::string> ImportV::buttonCaptions(int bank) {
    if (bank == kComboBank) return {"Voice 1", "Voice 2", "Voice 3", "Voice 4"};
    return {"Layer A", "Layer B"};
}

void ImportV::ShowME(int layerId, const Bytes& layerBytes) {
    auto& model = instance();
    // An open model is reused, so its source bank and selection carry over; only the target fields
    // are replaced.
    if (!model) model = std::make_unique<ImportV>();
    model->LayerID = layerId;
    model->uLayer = layerBytes;
    // A mode report while the dialog is open may move the current part: the
    // target stays the part being edited now.
    model->Part = Program_Module::CUR_CHANNEL;
    notifier().notify(kShowTopic);
}

Bytes ImportV::layerShown(bool program) {
    const int base = Program_Module::Layer_ID;
    if (program) {
        const T4_Program* edit = DM::editProgram(Program_Module::CUR_CHANNEL);
        return isWhole(edit) && programTarget(base) ? edit->GetLayer(base) : Bytes{};
    }
    const bool voice = base == 512 || base == 768 || base == 1024 || base == 1280;
    return isWhole(&DM::T4_CMBE) && voice ? DM::T4_CMBE.GetVoice(base) : Bytes{};
}

ImportV* ImportV::current() { return instance().get(); }

void ImportV::discard() { instance().reset(); }

void ImportV::SelectBank(int row) {
    BankX = row;
    // An out-of-range row is still stored, which leaves sourceBytes without a source, but the
    // previous selection is kept.
    if (row >= 0 && row <= kComboBank) Selected = -1;
}

void ImportV::Choose(long long row) {
    // Reselecting the current row returns before Pump, so the target keeps whatever was last
    // imported.
    if (row == Selected) return;
    Selected = row;
    Pump(0);
}

Bytes ImportV::sourceBytes(int k) const {
    if (Selected < 0) return {};
    if (BankX >= 0 && BankX < kComboBank) {
        const T4_Program* p = DM::bankProgram(BankX, Selected);
        if (!isWhole(p) || k < 0 || k > 1) return {};
        // k times kLayerB picks the layer base: k = 0 gives 0, and k = 1 gives kLayerB.
        return p->GetLayer(k * T4_Program::kLayerB);
    }
    if (BankX == kComboBank) {
        const T4_Combo* c = DM::bankCombo(Selected);
        if (!isWhole(c) || k < 0 || k > 3) return {};
        // Voice bases step by 256: k = 0 gives 512, and k = 3 gives 1280.
        return c->GetVoice(512 + 256 * k);
    }
    return {};
}

void ImportV::Pump(int k) {
    const Bytes layer = sourceBytes(k);
    // Any size but a full layer, including the empty result when there is no source, writes and
    // sends nothing.
    if (layer.size() != kLayerSize) return;
    writeTarget(layer);
}

void ImportV::Cancel() { writeTarget(uLayer); }

void ImportV::writeTarget(const Bytes& layer) {
    if (comboTarget(LayerID)) {
        T4_Combo& edit = DM::T4_CMBE;
        if (!isWhole(&edit)) return;
        edit.SetVoice(LayerID, layer);
        ZZZZZ::Send_Edit_Combo(edit, true);
    } else if (programTarget(LayerID)) {
        T4_Program* edit = DM::editProgram(Part);
        if (!isWhole(edit)) return;
        edit->SetLayer(LayerID, layer);
        // Shown only while its part is still the current one: showing would
        // copy it into the current part's buffer.
        ZZZZZ::Send_Edit_Program(*edit, Part == Program_Module::CUR_CHANNEL);
    }
}

}  // namespace vx

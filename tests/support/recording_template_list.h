#pragma once
// The sequencer panel's template list as the core fills it: rows as
// "number|name|apply", its height, whether it shows and the selected row.
#include <string>
#include <vector>

#include "params/seq_module.h"

namespace vx::test {

class RecordingTemplateList : public SeqAE::TemplateGridView {
public:
    void DeleteAllRows() override { rows.clear(); }
    void AddRow(const std::string& number, const std::string& name, const std::string& apply) override {
        rows.push_back(number + "|" + name + "|" + apply);
    }
    void setHeight(int pixels) override { height = pixels; }
    void setVisible(bool on) override { shown = on; }
    void selectRow(int row) override { selected = row; }

    std::vector<std::string> rows;
    int height = 0;
    bool shown = false;
    int selected = -1;
};

}  // namespace vx::test

// The morpher controller over fake source lists, with a slider that behaves
// as the page's: the program and combo morpher tests share it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generators/generat_par_class.h"
#include "generators/morph_graph_canvas.h"
#include "generators/morpher_control.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/virtual_parameters.h"

namespace vx::test {

template <class Box>
struct MorphSourceList {
    FakeOwnerDrawnList list;
    Box box{list};
};

template <class Record, class Box, class Canvas>
class MorpherFixture : public EditorTest {
protected:
    // The bank records the sources are chosen from, set before the
    // controller is made.
    virtual void fillSources() = 0;

    void SetUp() override {
        EditorTest::SetUp();
        buildVirtualParameters();
        fillSources();
        gen = std::make_unique<GeneratParClass>();
        gen->LAY_F.fill(true);  // every voice, as the filter panel opens
        typename MorpherControl<Record>::View view;
        view.generator = [this] { return gen.get(); };
        view.value = [this] { return value; };
        view.setValue = [this](std::int64_t v) { value = v; };
        // As the page's slider: nothing for its present value, else held to
        // its range, stored and told before it returns.
        view.SetPosition = [this](std::int64_t v) {
            if (v == value) return;
            value = std::clamp<std::int64_t>(v, 0, 100);
            control->SCR_Changed();
        };
        view.resetA = [this] { return resetA; };
        view.resetB = [this] { return resetB; };
        view.resetsOn = [this] { resetA = resetB = true; };
        view.labels = [this](const std::string& t, const std::string& m, const std::string& b) { labels = {t, m, b}; };
        view.canvas = [this] { return &canvas; };
        view.padPreset = [this](std::int64_t p) { pads.push_back(p); };
        control = std::make_unique<MorpherControl<Record>>(a.box, b.box, std::move(view));
        a.box.events.ACTION = [this](long long, long long) { control->Chosen(GenList::Mom); };
        b.box.events.ACTION = [this](long long, long long) { control->Chosen(GenList::Dad); };
    }
    void TearDown() override {
        control.reset();
        gen.reset();
        restoreVirtualParameters();
        EditorTest::TearDown();
    }

    MorphSourceList<Box> a, b;
    std::unique_ptr<GeneratParClass> gen;
    std::unique_ptr<MorpherControl<Record>> control;
    Canvas canvas;
    std::int64_t value = 0;
    bool resetA = false, resetB = false;
    std::vector<std::string> labels;
    std::vector<std::int64_t> pads;
};

}  // namespace vx::test

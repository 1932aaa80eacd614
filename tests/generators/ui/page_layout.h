#pragma once
// Checks a generator page against a layout table typed for the test: the
// controls in the table's order (their creation and tab order), each at its
// place and of the kind the row names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <functional>
#include <string>
#include <vector>

#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/gen_page.h"
#include "performance/ui/pad_control_widget.h"
#include "widgets/ui/arrow_button.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/morph_screen_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx::test {

struct LayoutRow {
    const char* name;
    long long index;
    const char* kind;  // check box, filters, button, arrow, pad, list, slider, led, label, screen
    int x, y, w, h;
};

inline bool ofKind(QWidget* w, const std::string& kind) {
    if (kind == "check box") return qobject_cast<QCheckBox*>(w);
    if (kind == "filters") return dynamic_cast<GenFilters_cont*>(w);
    if (kind == "button") return dynamic_cast<ZvkBut*>(w);
    if (kind == "arrow") return dynamic_cast<ArrowButton*>(w);
    if (kind == "pad") return dynamic_cast<PadControlWidget*>(w);
    if (kind == "list")
        return dynamic_cast<GenPage<T4_Program>::ListView*>(w) || dynamic_cast<GenPage<T4_Combo>::ListView*>(w);
    if (kind == "slider") return dynamic_cast<LscrollClass*>(w);
    if (kind == "led") return dynamic_cast<LedCheckClass*>(w);
    if (kind == "label") return qobject_cast<QLabel*>(w);
    if (kind == "screen") return dynamic_cast<MorphScreenClass*>(w);
    return false;
}

// each runs on every row's control once its place and kind are checked.
template <class Record>
void expectLayout(const GenPage<Record>& page, const std::vector<LayoutRow>& table,
                  const std::function<void(const LayoutRow&, QWidget*)>& each = {}) {
    ASSERT_EQ(page.controls().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LayoutRow& r = table[i];
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.index));
        QWidget* w = page.control(r.name, r.index);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(page.controls()[i], w);
        EXPECT_EQ(w->geometry(), QRect(r.x, r.y, r.w, r.h));
        EXPECT_TRUE(ofKind(w, r.kind));
        if (each) each(r, w);
    }
}

}  // namespace vx::test

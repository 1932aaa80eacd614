#pragma once
// The main editor's ten core panels and its sequencer panel on recording
// canvases, built as the window's open event builds them and registered in
// EditX::panels while the bench lives.
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/editx.h"
#include "editor/voice_panel.h"
#include "sequencer/seq_ae_panel.h"
#include "support/recording_panel_canvas.h"

namespace vx::test {

// Notes, with every placement and repaint, whether the view switch blocks the panel.
class WatchedCanvas : public test::RecordingCanvas {
public:
    Voice_Class* owner = nullptr;
    void place(int l, int t, int width, int height) override {
        RecordingCanvas::place(l, t, width, height);
        mark();
    }
    void invalidate(bool erase) override {
        RecordingCanvas::invalidate(erase);
        mark();
    }
    void invalidateRect(int l, int t, int width, int height, bool erase) override {
        RecordingCanvas::invalidateRect(l, t, width, height, erase);
        mark();
    }
    void setLeft(int l) override {
        RecordingCanvas::setLeft(l);
        mark();
    }
    void setVisible(bool v) override {
        RecordingCanvas::setVisible(v);
        mark();
    }

private:
    void mark() {
        if (owner && owner->Block_Me) calls.back() += " B";
    }
};

struct TestPanel {
    TestPanel() { canvas.owner = &panel; }
    WatchedCanvas canvas;
    Voice_Class panel{canvas};
};

// The panel's container: its place, the captions, visibility and enabling the
// panel gave its controls (by name and index), its sync LEDs, repaints and
// four grid rows.
class Box : public SeqAE::Container {
public:
    using Key = std::pair<std::string, int>;
    struct Rect {
        int left, top, width, height;
        bool operator==(const Rect&) const = default;
    };
    int x = 97, y = -126, w = 173, h = 88;
    bool shown = false;
    std::map<Key, std::string> captions;
    std::map<Key, bool> visible;
    std::map<Key, bool> enabled;
    std::map<Key, seq_grid::Rect> places;  // as a test sets them; zeros otherwise
    std::array<bool, SeqAE::kMembers> leds{};
    std::map<std::string, std::vector<std::string>> menus;
    int repaintsNow = 0;
    bool penCursor = false;
    int cursorSets = 0;
    std::vector<Rect> repaints;
    std::array<seq_grid::SeqRow, SeqAE::kMembers> rows;

    Box() {
        for (int t = 0; t < SeqAE::kMembers; ++t) rows[static_cast<std::size_t>(t)].SeqIndex = t;
    }
    void place(int l, int t, int width, int height) override { x = l, y = t, w = width, h = height; }
    void setLeft(int l) override { x = l; }
    void setVisible(bool v) override { shown = v; }
    int Left() const override { return x; }
    int Top() const override { return y; }
    int Width() const override { return w; }
    int Height() const override { return h; }
    void enableControl(const std::string& control, int index, bool on) override { enabled[{control, index}] = on; }
    void setLed(int index, bool on) override {
        if (index >= 0 && index < SeqAE::kMembers) leds[static_cast<std::size_t>(index)] = on;
    }
    void setCaption(const std::string& control, int index, const std::string& text) override {
        captions[{control, index}] = text;
    }
    std::string caption(const std::string& control, int index) const override {
        const auto it = captions.find({control, index});
        return it == captions.end() ? "" : it->second;
    }
    seq_grid::Rect bounds(const std::string& control, int index) const override {
        const auto it = places.find({control, index});
        return it == places.end() ? seq_grid::Rect{} : it->second;
    }
    void setMenuItems(const std::string& control, const std::vector<std::string>& items) override {
        menus[control] = items;
    }
    void repaintNow() override { ++repaintsNow; }
    void setPenCursor(bool pen) override {
        penCursor = pen;
        ++cursorSets;
    }
    void showControl(const std::string& control, int index, bool v) override { visible[{control, index}] = v; }
    void repaintRect(int l, int t, int width, int height) override { repaints.push_back({l, t, width, height}); }
    seq_grid::SeqRow* SeqCRow(int track) override {
        return track >= 0 && track < SeqAE::kMembers ? &rows[static_cast<std::size_t>(track)] : nullptr;
    }
};

// The ten panels, the sequencer panel with its small panel, built as the
// window's open event builds them and registered.
struct Bench {
    std::array<TestPanel, 2> pea;
    std::array<TestPanel, 4> cea;
    std::array<TestPanel, 4> mea;
    TestPanel easm;
    Box box;
    LabelClass_V statAE;
    SeqAE::Panel sqq{box, easm.panel, statAE};

    Bench() {
        for (int i = 0; i < 2; ++i) pea[i].panel.ConstructorX(i, 1.0f, 200 * i, 0, 0, 1148, 670);
        for (int i = 0; i < 4; ++i) {
            cea[i].panel.ConstructorX(i, 1.0f, 512 + 256 * i, 0, 0, 1148, 670);
            mea[i].panel.ConstructorX(i, 1.0f, 0, 0, 0, 1148, 670);
        }
        sqq.Event_Open();
        for (int i = 0; i < 2; ++i) EditX::panels.PEA[i] = &pea[i].panel;
        for (int i = 0; i < 4; ++i) {
            EditX::panels.CEA[i] = &cea[i].panel;
            EditX::panels.MEA[i] = &mea[i].panel;
        }
        EditX::panels.SQQ = &sqq;
    }
    ~Bench() { EditX::panels = EditX::Panels{}; }
};

}  // namespace vx::test

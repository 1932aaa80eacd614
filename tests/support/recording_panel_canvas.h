#pragma once
// A panel canvas that records what the core panel asks of its widget, one
// line per call ("place 0,0 1148x670", "invalidate 8,4 26x12", ...).
#include <memory>
#include <string>
#include <vector>

#include "editor/voice_panel.h"

namespace vx::test {

// Records what the panel asks of its widget.
class RecordingCanvas : public PanelCanvas {
public:
    int x = 0, y = 0, w = 0, h = 0;
    bool shown = true;
    std::vector<std::string> calls;
    Voice_Class* watched = nullptr;  // its BlockMe is noted with each placement

    int left() const override { return x; }
    int top() const override { return y; }
    void place(int l, int t, int width, int height) override {
        x = l, y = t, w = width, h = height;
        calls.push_back("place " + std::to_string(l) + "," + std::to_string(t) + " " + std::to_string(width) + "x" +
                        std::to_string(height) + (watched && watched->BlockMe ? " blocked" : ""));
    }
    void setLeft(int l) override {
        x = l;
        calls.push_back("left " + std::to_string(l));
    }
    void setVisible(bool v) override {
        shown = v;
        calls.push_back(v ? "show" : "hide");
    }
    void invalidate(bool) override { calls.push_back("invalidate"); }
    void invalidateRect(int l, int t, int width, int height, bool) override {
        calls.push_back("invalidate " + std::to_string(l) + "," + std::to_string(t) + " " + std::to_string(width) +
                        "x" + std::to_string(height));
    }
    bool isShown() const override { return shown; }
    std::shared_ptr<const PanelPicture> picture(const std::string& file) override {
        pictures.push_back(file);
        return std::make_shared<Picture>();
    }
    std::vector<std::string> pictures;

private:
    struct Picture : PanelPicture {
        int width() const override { return 18; }
        int height() const override { return 18; }
    };
};

}  // namespace vx::test

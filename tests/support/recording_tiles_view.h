#pragma once
// A librarian window's category tiles, rename field and labels for tests:
// what the tiles' logic shows is recorded, and the field holds whatever the
// test types into it.
#include <string>
#include <utility>
#include <vector>

#include "librarian/category_tiles.h"

namespace vx::test {

struct RecordingTilesView : CategoryTilesView {
    std::vector<int> refreshed;
    bool visible = false;
    int fieldTile = -1;
    std::string text;  // what the field holds, typed or shown
    std::string notice = "-";
    std::string current;

    void refreshTile(int tile) override { refreshed.push_back(tile); }
    void showField(int tile, const std::string& t) override {
        visible = true;
        fieldTile = tile;
        text = t;
    }
    void hideField() override { visible = false; }
    bool fieldVisible() const override { return visible; }
    std::string fieldText() const override { return text; }
    void setNotice(const std::string& t) override { notice = t; }
    void setCurrentLabel(const std::string& t) override { current = t; }
    std::pair<int, int> screenPoint(int tile, int x, int y) const override { return {500 + x, 100 + 24 * tile + y}; }
};

}  // namespace vx::test

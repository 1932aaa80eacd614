#pragma once
// The program and combo list boxes of the overview grids and the generator
// panels: rows that name a stored record (bank, number), painted by the
// host; one ACTION per user choice; quiet selection; fills by bank,
// category, arpeggiator and offspring.
#include <functional>
#include <string>
#include <vector>

#include "librarian/list_drags.h"
#include "librarian/owner_drawn_list.h"

namespace vx {

// What a list asks of its host. An unset event is skipped; an unset
// question answers 0; without DragRow no drag starts.
struct GridListEvents : ListDragEvents {
    std::function<void(long long bank, long long number)> ACTION;
    std::function<void()> OpenMe;
    // x, y in the clicked cell.
    std::function<void(long long bank, long long number, long long x, long long y)> Pop_Menu;
    std::function<void(long long bank, long long number, long long x, long long y)> Pop_Cat;
    std::function<long long(long long row)> get_BankNo;
    std::function<long long(long long row)> get_ProgNo;
    std::function<void(const std::string& text)> report;  // the program list only
    // The host paints every row's whole cell.
    std::function<void(DrawSurface& g, long long row, bool selected)> CellPaint;
};

struct ProgramGridList;
struct ComboGridList;

template <class Kind>
class GridListBox : public ListInputBase {
public:
    explicit GridListBox(OwnerDrawnList& list);
    ~GridListBox() override;
    GridListBox(const GridListBox&) = delete;
    GridListBox& operator=(const GridListBox&) = delete;

    GridListEvents events;
    bool blocked = false;
    // Set by a click that chose a new row, for the selection change that
    // click itself causes; cleared when the click has been handled.
    bool CellClicked = false;
    // The row store: bank and number of each row.
    std::vector<long long> BANK;
    std::vector<long long> PROG;

    // Takes the default row height, then raises OpenMe.
    void Event_Open();
    void Event_Change();
    // Always false: the list's own click handling follows.
    bool Event_CellClick(long long row, long long column, long long x, long long y, bool contextual);
    bool Event_MouseDown(long long x, long long y);
    void setListindex(long long row);
    void RefreshMe() { list_.repaintRows(); }
    // 0 expanded (48), 1 names only (20), any other names and categories (32).
    void Change_View(long long mode);
    void Add_Row(long long bank, long long number);
    void Populate_Bank(long long bank);
    void Populate_Cat(long long category);
    void Populate_Arp();
    // Deletes every row and adds none.
    void Populate_Unison() { fill({}, {}); }
    void Populate_Cat_Menu();
    void Populate_FromKids();

    OwnerDrawnList& list() { return list_; }

    // ListInput
    void paintCell(long long row, bool selected, DrawSurface& g) override;
    void selectionChanged() override { Event_Change(); }
    bool mousePressed(const ListClick& click) override;
    void clickEnded() override { CellClicked = false; }
    // Only a live drag of the list's own kind reaches the host.
    std::optional<DragItem> dragRow(long long row) override;
    void dragEnded(const DragItem& item) override { ListDrag::end(item); }
    bool acceptsDrop(const DragItem& item) override;
    bool dragOver(int x, int y, const DragItem& item, int action) override;
    void drop(const DragItem& item, int action) override;

private:
    long long bankOf(long long row) const;
    long long numberOf(long long row) const;
    void fill(std::vector<long long> banks, std::vector<long long> numbers);

    OwnerDrawnList& list_;
};

using List_prgBox_Class = GridListBox<ProgramGridList>;
using List_cmbBox_Class = GridListBox<ComboGridList>;

extern template class GridListBox<ProgramGridList>;
extern template class GridListBox<ComboGridList>;

}  // namespace vx

/*
 * Holds menu bars as item trees, registers each bar under a number in a process-wide list, and
 * changes captions and visibility by item name, with a notice per change. The constructor clears
 * repeated shortcuts, keeps that table as the reset copy and appends the bar to the list. The
 * destructor empties its place, so numbers are never reused, and barOf and registry skip bars that
 * are gone.
 */
#include "widgets/menu_bar.h"

#include <algorithm>
#include <utility>

#include "base/services.h"

namespace vx::MenuBar {
namespace {

std::vector<Bar*>& bars() {
    // Never destroyed: shared bars held by static slots go at exit, in any order.
    static auto* all = new std::vector<Bar*>;
    return *all;
}

Item* findIn(std::vector<Item>& items, const std::string& name) {
    for (Item& i : items) {
        if (i.name == name) return &i;
        if (Item* inner = findIn(i.items, name)) return inner;
    }
    return nullptr;
}

// The first item in the bar keeps a shortcut that a later one repeats: a key
// sequence on two actions would reach neither.
void dropRepeatedShortcuts(std::vector<Item>& items, std::vector<Shortcut>& taken) {
    for (Item& i : items) {
        // Shortcuts are compared after parsing, so "Cmd+Shift+A" and "Shift+Cmd+A" clash; a text
        // that does not parse is kept as it is.
        if (auto s = parseShortcut(i.shortcut)) {
            if (std::find(taken.begin(), taken.end(), *s) != taken.end())
                i.shortcut.clear();
            else
                taken.push_back(*s);
        }
        dropRepeatedShortcuts(i.items, taken);
    }
}

void eachNamed(std::vector<Item>& items, const std::string& name, const std::function<void(Item&)>& fn) {
    for (Item& i : items) {
        if (i.name == name) fn(i);
        eachNamed(i.items, name, fn);
    }
}

void collect(const std::vector<Item>& items, std::vector<const Item*>& out) {
    for (const Item& i : items) {
        out.push_back(&i);
        collect(i.items, out);
    }
}

}  // namespace

std::optional<Shortcut> parseShortcut(const std::string& text) {
    if (text.empty()) return std::nullopt;
    Shortcut s;
    std::size_t at = 0;
    while (true) {
        const std::size_t plus = text.find('+', at);
        // A '+' in last place is left as the key, so "Cmd++" gets past the loop and then fails the
        // character test.
        if (plus == std::string::npos || plus + 1 == text.size()) break;
        const std::string word = text.substr(at, plus - at);
        bool* flag = word == "Cmd" ? &s.cmd : word == "Shift" ? &s.shift : word == "Option" ? &s.option : nullptr;
        // An unknown or empty word, or a modifier given twice, makes the whole text malformed.
        if (!flag || *flag) return std::nullopt;
        *flag = true;
        at = plus + 1;
    }
    // at == 0 means no modifier came first, so a bare "A" is refused.
    if (text.size() - at != 1 || at == 0) return std::nullopt;
    const char c = text[at];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'')) return std::nullopt;
    s.key = c;
    return s;
}

Bar::Bar(std::string name, std::vector<Item> menus) : name_(std::move(name)), menus_(std::move(menus)) {
    std::vector<Shortcut> taken;
    dropRepeatedShortcuts(menus_, taken);
    // Copied after the shortcuts are cleared, so resetCaptions brings back the cleaned table.
    built_ = menus_;
    id_ = static_cast<int>(bars().size());
    bars().push_back(this);
}

Bar::~Bar() {
    // Numbers stay with their bars: a bar that goes leaves an empty place.
    if (id_ >= 0 && id_ < static_cast<int>(bars().size())) bars()[static_cast<std::size_t>(id_)] = nullptr;
}

// findIn takes a mutable vector; nothing is changed through the cast.
const Item* Bar::find(const std::string& name) const { return findIn(const_cast<std::vector<Item>&>(menus_), name); }

std::vector<const Item*> Bar::all() const {
    std::vector<const Item*> out;
    collect(menus_, out);
    return out;
}

void Bar::setCaption(const std::string& name, const std::string& caption) {
    // Only the first item of the name, depth first, takes the caption, unlike setVisible.
    Item* item = findIn(menus_, name);
    if (!item || item->caption == caption) return;
    item->caption = caption;
    notifier().notify(kCaptionTopic, id_, 0, name);
}

void Bar::setVisible(const std::string& name, bool visible) {
    bool changed = false;
    // Every item of the name is set, but a single notice goes out, and only if one of them
    // differed.
    eachNamed(menus_, name, [&](Item& i) {
        changed = changed || i.visible != visible;
        i.visible = visible;
    });
    if (changed) notifier().notify(kVisibleTopic, id_, visible ? 1 : 0, name);
}

Bar& shared(std::unique_ptr<Bar>& slot, const std::string& name, const std::function<std::vector<Item>()>& build) {
    if (!slot) slot = std::make_unique<Bar>(name, build());
    return *slot;
}

std::vector<Bar*> registry() {
    std::vector<Bar*> out;
    for (Bar* b : bars())
        if (b) out.push_back(b);
    return out;
}

Bar* barOf(int id) {
    return id >= 0 && id < static_cast<int>(bars().size()) ? bars()[static_cast<std::size_t>(id)] : nullptr;
}

std::string literalCaption(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        // For example, "R&B" becomes "R&&B".
        if (c == '&') out += '&';
    }
    return out;
}

}  // namespace vx::MenuBar

#pragma once
// What the Patch Maker's two panels (the picks and the exclusion filters)
// build their controls from.
#include <QRect>
#include <QString>
#include <QWidget>

#include "widgets/ui/skinned_buttons.h"

namespace vx::patch_maker {

// The control at `index` of a control array, or none where the index is out
// of range (the accessors' callers pass indices through unchecked).
template <class Array>
typename Array::value_type at(const Array& array, long long index) {
    return index >= 0 && index < static_cast<long long>(array.size()) ? array[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

// A panel button: white 11-pixel caption, no hover colour, never the focus.
inline AppButtonClass* button(QWidget* parent, const char* name, const char* text, const QRect& place) {
    auto* b = new AppButtonClass(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    b->Caption(QString::fromLatin1(text));
    b->TextColor = Qt::white;
    b->TextSize = 11;
    b->Bold = false;
    b->altTextColor = Qt::black;  // black turns the hover colour off
    b->mValue(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace vx::patch_maker

/*
 * Judges the dark appearance from the palette, unless a test has fixed the answer.
 */
#include "app/ui/appearance.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace vx::Appearance {
namespace {

std::optional<bool> forced;

}  // namespace

bool isDark() {
    if (forced) return *forced;
    // Lightness runs from 0 to 255 and anything below 128 counts as dark, so 127 is dark and 128
    // is light.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

void setDarkForTest(std::optional<bool> dark) { forced = dark; }

}  // namespace vx::Appearance

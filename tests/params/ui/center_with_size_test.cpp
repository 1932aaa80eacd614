/*
 * Tests that Declaration_Module::CenterWithSize shows a widget centred in the first screen's
 * available area. When the widget is larger than that area, it is placed at the origin instead.
 */
#include "params/ui/center_with_size.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace vx {
namespace {

// Returns the single QApplication and creates it only if none exists yet. argc and argv are static
// because QApplication keeps referring to them after construction.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vx_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = qobject_cast<QApplication*>(QCoreApplication::instance())
                                        ? nullptr
                                        : new QApplication(argc, argv);
    (void)instance;
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

TEST(CenterWithSize, ShowsTheWindowCentredInTheAvailableArea) {
    app();
    const QRect area = QGuiApplication::screens().front()->availableGeometry();
    QWidget small;
    small.resize(101, 51);
    Declaration_Module::CenterWithSize(&small);
    EXPECT_TRUE(small.isVisible());
    // The offset is halved as a double and truncated. For example, an area 1920 wide gives (1920 -
    // 101) / 2.0 = 909.5, so x is 909.
    EXPECT_EQ(small.x(), static_cast<int>((area.width() - 101) / 2.0));
    EXPECT_EQ(small.y(), static_cast<int>((area.height() - 51) / 2.0));

    QWidget large;
    large.resize(area.width() + 300, area.height() + 300);
    Declaration_Module::CenterWithSize(&large);
    // A widget larger than the area in both directions ends at (0, 0) rather than at negative
    // coordinates.
    EXPECT_EQ(large.pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace vx

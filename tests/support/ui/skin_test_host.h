#pragma once
// A host window for tests of the skinned controls: a plain coloured ground,
// the solid-colour test skin, and no resources folder, so that a picture a
// test takes away stays away. Also records what a control's painter draws.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "base/paths.h"
#include "support/ui/event_counter.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/ui/solid_skin.h"

namespace vx::test {

inline const QColor kHostColour(0x10, 0x20, 0x30);

inline QRgb skin(Skin picture) { return SolidSkin::colour(picture); }

// What paint draws on a device of the size, in order.
inline std::vector<PaintOp> record(const QSize& size, const std::function<void(QPainter&)>& paint) {
    RecordingPaintDevice device(size.width(), size.height());
    {
        QPainter g(&device);
        paint(g);
    }
    return device.engine().ops;
}

inline std::vector<PaintOp> only(const std::vector<PaintOp>& ops, PaintOp::Kind kind) {
    std::vector<PaintOp> out;
    for (const PaintOp& op : ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

class SkinTestHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApplication(); }
    void SetUp() override {
        savedResources_ = resourcesFolder();
        setResourcesFolder({});
        host.setGeometry(0, 0, 1100, 100);
        host.setAutoFillBackground(true);
        QPalette p = host.palette();
        p.setColor(QPalette::Window, kHostColour);
        host.setPalette(p);
    }
    void TearDown() override { setResourcesFolder(savedResources_); }

    // Shows the host with its controls, also those made after it was shown.
    void showHost() {
        host.show();
        for (QWidget* c : host.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) c->show();
        RepaintCounter::settle();
    }
    // The host as shown, at a point of one of its controls.
    QRgb pixel(const QWidget* control, int x, int y) {
        return host.grab().toImage().pixel(control->mapTo(&host, QPoint(x, y))) | 0xFF000000u;
    }

    SolidSkin solid;
    QWidget host;

private:
    std::filesystem::path savedResources_;
};

}  // namespace vx::test

#pragma once
#include <QMainWindow>

namespace vx {

// The main editor window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    void showStatus(const QString& text);
};

}  // namespace vx

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/ui/qt_dialogs.h"
#include "base/atomic_file.h"
#include "base/services.h"
#include "files/file_types.h"
#include "files/files_module.h"
#include "files/vuv_filel_module.h"
#include "support/run_command.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class QtFileDialog : public test::ServicesFixture {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        ServicesFixture::SetUp();
        saved_ = services().dialogs;
        services().dialogs = &qt_;
        Files_Module::reset();
    }
    void TearDown() override {
        services().dialogs = saved_;
        Files_Module::reset();
        VUV_FileL_Module::reset();
        ServicesFixture::TearDown();
    }
    QtDialogs qt_;
    DialogService* saved_ = nullptr;
};

TEST_F(QtFileDialog, ATypedNameReachesTheCoreAsAnAbsolutePathWithTheDefaultExtension) {
    test::TempFolder folder;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        dialog->setDirectory(QString::fromStdString(folder.path().string()));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("Typed Lead");
        static_cast<QDialog*>(dialog)->accept();  // public there, and virtual
    });
    EXPECT_TRUE(Files_Module::F_SAVE(Files_Module::kProgram, "Lead", 0, Bytes{1, 2, 3}));
    EXPECT_EQ(title.toStdString(), "Save Doviz Program As");
    const fs::path written = folder / "Typed Lead.t4p";
    EXPECT_EQ(VUV_FileL_Module::FILEMANFileName, written.string());
    EXPECT_TRUE(fs::path(VUV_FileL_Module::FILEMANFileName).is_absolute());
    EXPECT_EQ(readWholeFile(written), (Bytes{1, 2, 3}));
}

// The shared-mime-info package names the editor's files for the desktop. Qt
// reads the MIME folders once per process, so the check runs in a child.
TEST(DesktopMimeTypes, QtNamesAProgramFileByThePackage) {
    test::TempFolder folder;
    const fs::path packages = folder / "mime" / "packages";
    fs::create_directories(packages);
    ASSERT_TRUE(saveFileAtomically(packages / "vexaloom.xml", mimePackageXml()));
    ASSERT_EQ(test::runCommand("update-mime-database '" + (folder / "mime").string() + "'").status, 0);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("XDG_DATA_DIRS", folder.path().c_str(), 1);
            ::setenv("XDG_DATA_HOME", (folder / "none").c_str(), 1);
            QMimeDatabase db;
            const QMimeType t = db.mimeTypeForFile("x.t4p", QMimeDatabase::MatchExtension);
            std::_Exit(t.name() == "application/x-vexaloom-program" && t.comment() == "Doviz Program" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vx

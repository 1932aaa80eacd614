// The LCD display: its three texts, its immediate repaints, and the zone
// protocol by which a host learns where a click fell.
#include "widgets/ui/lcd_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "support/ui/whole_text.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// The display belongs to host, which deletes it at the end of each test.
class LcdDisplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    QWidget host;
    LCD_Class* lcd = new LCD_Class(&host);
};

TEST_F(LcdDisplay, IsTheSizeOfItsPicture) { EXPECT_EQ(lcd->size(), QSize(188, 41)); }

TEST_F(LcdDisplay, AReleaseCountsOnlyInTheZoneWhereThePressBegan) {
    struct Case {
        QPoint press, release;
        int down, code;
    };
    // From the table, zone 5 covers x 1..37 and y 1..13, zone 15 the same rows to the right of
    // column 38, and zone 10 x 1..187 and y 15..40. A press returns true and stores its zone in
    // Down; a release returns that zone only if it lands in the same zone, and 0 otherwise.
    const Case cases[] = {
        {{20, 5}, {20, 5}, 5, 5},
        {{20, 5}, {100, 5}, 5, 0},
        {{100, 30}, {150, 20}, 10, 10},
        {{100, 5}, {187, 13}, 15, 15},
        {{1, 1}, {37, 13}, 5, 5},
        {{1, 15}, {187, 40}, 10, 10},
        // Between the zones and on the edges: no zone, and every release 0.
        {{38, 5}, {38, 5}, 0, 0},
        {{100, 14}, {100, 14}, 0, 0},
        {{0, 20}, {0, 20}, 0, 0},
        {{20, 0}, {20, 0}, 0, 0},
        {{38, 5}, {20, 5}, 0, 0},
        // Releases outside the display.
        {{20, 5}, {-1, 5}, 5, 0},
        {{100, 5}, {188, 5}, 15, 0},
        {{100, 30}, {100, 41}, 10, 0},
        {{100, 30}, {100, -20}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "press " << c.press.x() << "," << c.press.y() << " release " << c.release.x()
                                        << "," << c.release.y());
        EXPECT_TRUE(lcd->Mouse_Down(c.press.x(), c.press.y()));
        EXPECT_EQ(lcd->Down, c.down);
        EXPECT_EQ(lcd->Mouse_Up(c.release.x(), c.release.y()), c.code);
    }
}

TEST_F(LcdDisplay, EveryReleaseAfterOnePressAnswersFromThatPress) {
    lcd->Mouse_Down(100, 30);
    EXPECT_EQ(lcd->Mouse_Up(150, 20), 10);
    EXPECT_EQ(lcd->Mouse_Up(20, 30), 10);
    // The release at (20, 5) is in zone 5, not 10, so it gives 0; no release clears Down.
    EXPECT_EQ(lcd->Mouse_Up(20, 5), 0);
    EXPECT_EQ(lcd->Down, 10) << "a release leaves the press's zone";
}

TEST_F(LcdDisplay, AHiddenDisplayDeclinesThePressAndForgetsTheLastOne) {
    lcd->Mouse_Down(20, 5);
    lcd->hide();
    // A hidden display returns false and sets Down to 0, so the release afterwards also gives 0.
    EXPECT_FALSE(lcd->Mouse_Down(100, 30));
    EXPECT_EQ(lcd->Down, 0);
    EXPECT_EQ(lcd->Mouse_Up(100, 30), 0);
}

TEST_F(LcdDisplay, TheHostsHandlersSeeThePressAndItsRelease) {
    std::vector<int> codes;
    // The display passes a press to the host's MouseDown and a release to its MouseUp; the
    // handler's answer decides whether the press event is accepted.
    lcd->MouseDown = [&](int x, int y) { return lcd->Mouse_Down(x, y); };
    lcd->MouseUp = [&](int x, int y) { codes.push_back(lcd->Mouse_Up(x, y)); };
    host.show();
    auto click = [&](QPoint press, QPoint release) {
        QMouseEvent down(QEvent::MouseButtonPress, press, lcd->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(lcd, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, release, lcd->mapToGlobal(release), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(lcd, &up);
        return down.isAccepted();
    };
    EXPECT_TRUE(click({100, 30}, {150, 20}));
    // From zone 15 to zone 5, so this release reports 0.
    EXPECT_TRUE(click({100, 5}, {20, 5}));
    EXPECT_EQ(codes, (std::vector<int>{10, 0}));

    lcd->MouseDown = nullptr;
    EXPECT_FALSE(click({100, 30}, {100, 30})) << "with no handler the press goes on to the host";
}

TEST_F(LcdDisplay, SetNamesKeepsStarredFieldsAndClearsEmptyOnes) {
    lcd->Set_Names("A:001", "Init A001", "Bass");
    // In Set_Names "*" keeps the current field and "" clears it, while Set_Cat, Set_Prg and
    // Set_Num store what they are given, Set_Num writing NameBankX.
    lcd->Set_Names("*", "Other", "*");
    EXPECT_EQ(lcd->NameBankX, "A:001");
    EXPECT_EQ(lcd->NamePrgX, "Other");
    EXPECT_EQ(lcd->NameCatX, "Bass");
    lcd->Set_Names("", "*", "");
    EXPECT_EQ(lcd->NameBankX, "");
    EXPECT_EQ(lcd->NamePrgX, "Other");
    EXPECT_EQ(lcd->NameCatX, "");

    lcd->Set_Cat("Pad");
    lcd->Set_Prg("*");
    lcd->Set_Num("017");
    EXPECT_EQ(lcd->NameCatX, "Pad");
    EXPECT_EQ(lcd->NamePrgX, "*") << "only Set_Names keeps a field for \"*\"";
    EXPECT_EQ(lcd->NameBankX, "017");
}

TEST_F(LcdDisplay, EverySetterRepaintsOnceAtOnce) {
    host.show();
    QApplication::processEvents();
    test::PaintCounter paints(lcd);
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"Set_Names", [&] { lcd->Set_Names("A:001", "*", "Bass"); }},
        {"Set_Cat", [&] { lcd->Set_Cat("Lead"); }},
        {"Set_Prg", [&] { lcd->Set_Prg("Init A001"); }},
        {"Set_Num", [&] { lcd->Set_Num("001"); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        paints.count = 0;
        set();
        // Each setter paints at once instead of scheduling, and leaves no further paint for the
        // event loop.
        EXPECT_EQ(paints.count, 1) << "painted before the event loop runs";
        QApplication::processEvents();
        EXPECT_EQ(paints.count, 1);
    }
}

class LcdPainting : public LcdDisplay {
protected:
    // A skin that fills each picture with one colour, so the LCD picture is a single known colour
    // and ink is any pixel that differs from it.
    test::SolidSkin skin;
    const QRgb picture = test::SolidSkin::colour(Skin::LCD);
    // The colour text is drawn in on the glass.
    static constexpr QRgb kText = 0xD8DDFE;

    // Every pixel lies between the picture's colour and the text colour, as
    // the edges of smoothed text do.
    bool blendsOfText(const QImage& image) const {
        const QColor from = QColor::fromRgb(picture), to = QColor::fromRgb(kText);
        auto between = [](int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); };
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel with any channel outside the range between the two colours, such as
                // black showing through, fails the check.
                if (!between(c.red(), from.red(), to.red()) || !between(c.green(), from.green(), to.green()) ||
                    !between(c.blue(), from.blue(), to.blue()))
                    return false;
            }
        return true;
    }

    QImage paintedWith(const QString& bank, const QString& name, const QString& category) {
        lcd->Set_Names(bank, name, category);
        // Painting over black first means any pixel the display leaves uncovered shows as black
        // rather than the picture.
        return test::paintedOver(*lcd, Qt::black);
    }
};

TEST_F(LcdPainting, ShowsThePictureAndEachTextAtItsPlace) {
    const QImage bare = paintedWith("", "", "");
    // With no text the picture covers all 188 * 41 pixels.
    EXPECT_EQ(test::countOf(bare, picture), 188 * 41);

    struct Case {
        const char* what;
        QString bank, name, category;
        int left, baseline;
    };
    // Left edges get two pixels of slack for the glyphs' side bearing; category and bank share
    // baseline 13 at the top, and the name sits on 34 below them.
    const Case cases[] = {
        {"category", "", "", "HIT", 58, 13},
        {"bank and number", "HIT", "", "", 8, 13},
        {"name", "", "HIT", "", 6, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = paintedWith(c.bank, c.name, c.category);
        const QRect ink = test::inkBox(image, picture);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.left(), c.left);
        EXPECT_LE(ink.left(), c.left + 2);
        EXPECT_EQ(ink.bottom(), c.baseline - 1) << "letters without descenders end on the baseline";
        EXPECT_TRUE(blendsOfText(image)) << "drawn in D8DDFE";
    }
}

TEST_F(LcdPainting, BankAndNameAreBoldAndTheNameLarge) {
    const QImage category = paintedWith("", "", "HIT");
    const QImage bank = paintedWith("HIT", "", "");
    const QImage name = paintedWith("", "HIT", "");
    const QRect categoryInk = test::inkBox(category, picture), bankInk = test::inkBox(bank, picture),
                nameInk = test::inkBox(name, picture);
    // The same three letters in each slot: bank and category are equally tall at the same size,
    // the bold bank is wider, and the name is taller at the larger size.
    EXPECT_EQ(bankInk.height(), categoryInk.height()) << "both size 11";
    EXPECT_GT(bankInk.width(), categoryInk.width()) << "bold runs wider";
    EXPECT_GT(nameInk.height(), bankInk.height()) << "size 16";
    EXPECT_GT(test::countOf(name, kText), 0) << "its stems in D8DDFE itself";
}

// Texts too long even at the smallest size are elided where the glass ends.
TEST_F(LcdPainting, TextsTooLongToFitAreElidedOnTheGlassAndOddOnesKeptWhole) {
    const QString longName = QString("Very Long Name ").repeated(20);
    // A 150-character bank, a 300-character name and a thousand copies of one character as the
    // category.
    const QImage image = paintedWith(QString("A:001 and more ").repeated(10), longName, QString(1000, QChar(0x2588)));
    EXPECT_EQ(image.size(), QSize(188, 41));
    // The rectangle checked is the right end of the lower part, x 170..187 and y 15..40, on the
    // name's line.
    EXPECT_FALSE(test::inkBox(image, picture, QRect(170, 15, 18, 26)).isEmpty()) << "the name runs to the glass's edge";
    EXPECT_EQ(lcd->NamePrgX, longName) << "kept whole";

    const QString odd = QString::fromUtf8("\x01\x7F\xC3\xA9\t\n\xEF\xBF\xBD");
    paintedWith(odd, odd, odd);
    // Odd text is stored exactly as given, and painting it leaves it so.
    EXPECT_EQ(lcd->NameBankX, odd);
}

// The widest name, its widest Latin-1 letter sixteen times in the large bold
// font, shows whole on the display's glass, and so does a category as wide.
TEST_F(LcdPainting, TheWidestNameShowsWholeOnTheGlass) {
    const QFont font = systemFontPixels(16, true);
    const QString name = test::widestName(font);
    // If the name fit at size 16, showing it whole would prove nothing, so it must first overflow
    // the display's width.
    ASSERT_GT(QFontMetrics(font).horizontalAdvance(name), lcd->width()) << "too wide at its own size";

    struct Case {
        const char* what;
        std::function<void(const QString&)> put;
    };
    const Case cases[] = {
        {"name", [&](const QString& t) { lcd->Set_Names("", t, ""); }},
        {"category", [&](const QString& t) { lcd->Set_Names("", "", t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(test::showsWhole([&] { return test::paintedOver(*lcd, Qt::black); }, name, c.put));
        c.put(name);
        const QRect ink = test::inkBox(test::paintedOver(*lcd, Qt::black), picture);
        EXPECT_LT(ink.right(), lcd->width() - 2) << "clear of the edge";
    }
}

}  // namespace
}  // namespace vx

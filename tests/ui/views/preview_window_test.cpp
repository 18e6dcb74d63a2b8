#include "ui/views/preview_window.h"

#include "core/document/editor_state.h"
#include "core/model/settings_file.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"
#include "ui/platform/label_pictures.h"
#include "ui/platform/qt_surface.h"

#include <QApplication>
#include <QCheckBox>

#include <QFrame>
#include <QScrollArea>
#include <QWheelEvent>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::TempDir;
using test::WriteFileBytes;

// Appends v as four bytes, lowest first, as BMP fields need. The shift binds tighter than the
// mask, so 54 becomes 36 00 00 00 in hex.
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// A 24-bit picture of 2 by 2 dots (0xRRGGBB, top row first).
std::string Picture(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft, uint32_t bottomRight)
{
    std::string info;
    // Header size 40, width 2, height 2. A positive height means rows stored bottom up, which is
    // why the bottom row is appended first.
    for (uint32_t v : { 40u, 2u, 2u })
        Put32(info, v);
    // Two 16-bit fields in one write: 1 plane in the low half, 24 bits per dot in the high half.
    Put32(info, 1 | 24u << 16);
    for (int i = 0; i < 6; ++i)
        Put32(info, 0);
    // Dots are stored blue, green, red. Two of them take 6 bytes, and a BMP row must fill a
    // multiple of 4, hence the 2 zero bytes.
    auto row = [&](uint32_t a, uint32_t b) {
        for (uint32_t c : { a, b }) {
            info.push_back(static_cast<char>(c & 0xFF));
            info.push_back(static_cast<char>(c >> 8 & 0xFF));
            info.push_back(static_cast<char>(c >> 16));
        }
        info.append(2, '\0');
    };
    row(bottomLeft, bottomRight);
    row(topLeft, topRight);
    std::string file = "BM";
    // The file header takes 2 + 3 * 4 = 14 bytes and info holds 40 + 2 * 8 = 56, so the size is
    // 70; the dots start at 14 + 40 = 54.
    Put32(file, static_cast<uint32_t>(14 + info.size()));
    Put32(file, 0);
    Put32(file, 54);
    return file + info;
}

// lengthMode is passed as a number: 0 sizes the label by its text, 1 centres the text on
// labelLength millimetres. The text goes in unconverted, so the callers keep to ASCII.
PageFormat Page(const char* text, int lengthMode, int labelLength)
{
    PageFormat page;
    page.line1 = text;
    page.fixedFont = 31; // fixed metrics: the layout does not depend on installed fonts
    page.lengthMode = static_cast<LengthMode>(lengthMode);
    page.labelLength = Millimetres(labelLength);
    return page;
}

class PreviewWindowTest : public testing::Test
{
protected:
    PreviewWindowTest()
    {
        state.dpiX = state.dpiY = 96;
        state.printSettings.diameterTenths = 65;
    }

    // Strip settings and picture path must be set before this call, as strips and picture are in
    // place once it returns. Expected frame positions are derived from the 400 x 100 size.
    std::unique_ptr<PreviewWindow> Make()
    {
        auto window = std::make_unique<PreviewWindow>(nullptr, state, settings, prompts);
        window->resize(400, 100);
        return window;
    }

    uint32_t At(const PreviewWindow& w, int x, int y)
    {
        return w.Composition().pixel(x, y) & 0xFFFFFF;
    }

    TempDir dir;
    SettingsFile settings { dir.File("Lumtrax.ini") };
    EditorState state;
    RecordingPrompts prompts;
};

// A centred page of 30 mm at 96 dpi on a label 6.5 mm high: W = 113, H = 24; the strips come
// from the settings, held to 0..30.
TEST_F(PreviewWindowTest, PlacesTheFrameWithItsStrips)
{
    const struct
    {
        int preSetting, postSetting, pre, post;
    } cases[] = { { 10, 20, 10, 20 }, { 45, -5, 30, 0 }, { -5, 45, 0, 30 }, { 0, 0, 0, 0 } };
    for (const auto& c : cases) {
        settings.WriteInt("Preview", "PreLength", c.preSetting);
        settings.WriteInt("Preview", "PostLength", c.postSetting);
        auto window = Make();
        EXPECT_EQ(window->PreLength(), c.pre);
        EXPECT_EQ(window->PostLength(), c.post);

        window->ShowPage(Page("12", 1, 30));
        const QRect frame = window->PictureFrame()->geometry();
        // In the first case 10 + 113 + 20 plus 4 for the frame's own edges gives 147 x 28, placed
        // at x = (400 - 10 - 113 - 4) / 2 = 136 and y = 36.
        EXPECT_EQ(frame.size(), QSize(c.pre + 113 + c.post + 4, 28)) << c.preSetting;
        // The frame without its post strip is centred in the client area.
        EXPECT_EQ(frame.topLeft(), QPoint((400 - c.pre - 113 - 4) / 2, (100 - 28) / 2));
        EXPECT_EQ(window->Composition().size(), QSize(c.pre + 113 + c.post, 24));
    }
}

TEST_F(PreviewWindowTest, FrameMovesOnlyWhenLengthOrHeightChange)
{
    auto window = Make();
    window->ShowPage(Page("12", 1, 30));
    const QPoint placed = window->PictureFrame()->pos();
    window->PictureFrame()->move(3, 4); // where the operator's resizing might have put it

    window->ShowPage(Page("34", 2, 30)); // same length and height: nothing moves
    EXPECT_EQ(window->PictureFrame()->pos(), QPoint(3, 4));

    state.printSettings.diameterTenths = 90; // a taller label is placed again
    window->ShowPage(Page("34", 2, 30));
    EXPECT_EQ(window->PictureFrame()->height(), 34 + 4);
    EXPECT_NE(window->PictureFrame()->pos(), QPoint(3, 4));

    // Growing from 113 to 151 dots moves the centred frame left, from x = 141 to 122.
    window->ShowPage(Page("34", 1, 40)); // so is a longer one
    EXPECT_EQ(window->PictureFrame()->width(), 151 + 4);
    EXPECT_NE(window->PictureFrame()->pos(), placed);
}

// An automatic page is sized by its drawing every time, up to 150 mm.
TEST_F(PreviewWindowTest, AutomaticLengthSizesTheFrameAfterEveryDrawing)
{
    auto window = Make();
    window->ShowPage(Page("1", 0, 150));
    const int shortWidth = window->PictureFrame()->width();
    EXPECT_EQ(shortWidth, TenthsToDots(Tenths(window->LastDrawing().lengthTenths), 96) + 4);

    window->ShowPage(Page("123456", 0, 150));
    EXPECT_GT(window->PictureFrame()->width(), shortWidth);
    EXPECT_EQ(window->PictureFrame()->width(),
        TenthsToDots(Tenths(window->LastDrawing().lengthTenths), 96) + 4);

    window->ShowPage(Page(std::string(80, 'W').c_str(), 0, 150));
    EXPECT_TRUE(window->LastDrawing().overflow);
    EXPECT_EQ(window->LastDrawing().lengthTenths, 1500);
    EXPECT_EQ(window->PictureFrame()->width(), TenthsToDots(Tenths(1500), 96) + 4);
}

TEST_F(PreviewWindowTest, ResizingCentresTheFrame)
{
    auto window = Make();
    // A hidden widget gets its resize event only when it is shown, so the window must be visible
    // for the resize below to recentre the frame.
    window->show();
    window->ShowPage(Page("12", 1, 30));
    const QSize frame = window->PictureFrame()->size();
    window->resize(500, 120);
    const QPoint centred((500 - frame.width()) / 2, (120 - frame.height()) / 2);
    // QTRY_* would only return from the test body on failure, unseen by GoogleTest.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->PictureFrame()->pos() == centred; }))
        << "frame at " << window->PictureFrame()->x() << "," << window->PictureFrame()->y();
    EXPECT_EQ(window->PictureFrame()->size(), frame);
}

// The picture is stretched over strips and label; the page's white dots leave it visible and
// every other dot of the page covers it.
TEST_F(PreviewWindowTest, ComposesThePageOverThePictureWithWhiteTransparent)
{
    constexpr uint32_t red = 0xE00000, green = 0x00C000, blue = 0x0000D0, yellow = 0xF0F000;
    const std::string path = dir.File("material.bmp");
    WriteFileBytes(path, Picture(red, green, blue, yellow));
    state.picturePath = path;
    settings.WriteInt("Preview", "PreLength", 10);
    settings.WriteInt("Preview", "PostLength", 20);
    auto window = Make();
    ASSERT_TRUE(window->PictureLoaded());

    PageFormat page = Page("88", 1, 30);
    page.border = Border::Rectangle;
    window->ShowPage(page);
    const QImage& c = window->Composition();
    ASSERT_EQ(c.size(), QSize(143, 24));
    // The four corners lie in the strips, x below 10 or from 123 on, where the page has no dots.
    EXPECT_EQ(At(*window, 0, 0), red);
    EXPECT_EQ(At(*window, 142, 0), green);
    EXPECT_EQ(At(*window, 0, 23), blue);
    EXPECT_EQ(At(*window, 142, 23), yellow);

    // The same page drawn alone, to tell its dots from its white.
    QtSurface alone(PreviewClearWidth(96), PreviewClearHeight(96));
    DrawLabel(alone, page, 65, 96, 96);
    int pageDots = 0, pictureDots = 0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // The 143 x 24 area splits at x = 71 and y = 12, one colour to a quarter.
            const uint32_t quadrant = y < 12 ? (x < 71 ? red : green) : (x < 71 ? blue : yellow);
            const bool inLabel = x >= 10 && x < 10 + 113;
            // The label starts after the 10-dot pre strip, so window dot 10 is dot 0 of the page
            // drawn alone; the strips count as white.
            const Colour drawn = inLabel ? alone.DotAt(x - 10, y) : kWhite;
            if (drawn != kWhite) {
                EXPECT_EQ(At(*window, x, y), drawn) << x << "," << y;
                ++pageDots;
            } else if ((x < 70 || x > 72) && (y < 11 || y > 12)) { // clear of the seams
                EXPECT_EQ(At(*window, x, y), quadrant) << x << "," << y;
                ++pictureDots;
            } else {
                // Stretching may blend neighbouring colours near the seams, so here just white is
                // ruled out.
                EXPECT_NE(At(*window, x, y), 0xFFFFFFu) << x << "," << y;
            }
        }
    }
    // Guards against an empty pass: if the page drew nothing, the loop would have compared picture
    // dots alone.
    EXPECT_GT(pageDots, 50);
    EXPECT_GT(pictureDots, 1000);
}

TEST_F(PreviewWindowTest, MissingPictureShowsTheLabelOnWhite)
{
    state.picturePath = dir.File("gone.bmp");
    auto window = Make();
    window->ShowPage(Page("88", 1, 30));
    EXPECT_FALSE(window->PictureLoaded());
    EXPECT_EQ(At(*window, 0, 0), 0xFFFFFFu);
    EXPECT_TRUE(prompts.log.empty());

    // The picture appears once the file exists and the window reloads it.
    WriteFileBytes(state.picturePath, Picture(0x123456, 0x123456, 0x123456, 0x123456));
    // Reloading composes the current page anew, without another ShowPage.
    window->ReloadPicture();
    EXPECT_TRUE(window->PictureLoaded());
    EXPECT_EQ(At(*window, 0, 0), 0x123456u);

    // A new path is taken at the next page.
    const std::string other = dir.File("other.bmp");
    WriteFileBytes(other, Picture(0x654321, 0x654321, 0x654321, 0x654321));
    state.picturePath = other;
    // ShowPage picks up the changed path by itself, with no call to ReloadPicture.
    window->ShowPage(Page("88", 1, 30));
    EXPECT_EQ(At(*window, 0, 0), 0x654321u);
}

TEST_F(PreviewWindowTest, OverflowShowsTheWarningCursorThenBeeps)
{
    auto window = Make();
    QSignalSpy signalled(window.get(), &PreviewWindow::overflowSignalled);
    window->ShowPage(Page("1234567890", 1, 10));
    ASSERT_TRUE(window->LastDrawing().overflow);
    EXPECT_EQ(signalled.count(), 1);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0));
    EXPECT_TRUE(prompts.log.empty()) << "the beep waits for the cursor";

    // Waiting runs the event loop, which the delayed beep needs; by the time the beep is logged,
    // the cursor has been restored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.log.size() == 1; }));
    EXPECT_EQ(prompts.log[0].kind, RecordingPrompts::Kind::Beep);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    window->ShowPage(Page("12", 1, 30)); // fits: no signal
    EXPECT_EQ(signalled.count(), 1);
}

TEST_F(PreviewWindowTest, OverflowIsSilentWithSoundOff)
{
    state.sound = 0;
    auto window = Make();
    QSignalSpy signalled(window.get(), &PreviewWindow::overflowSignalled);
    window->ShowPage(Page("1234567890", 1, 10));
    EXPECT_TRUE(window->LastDrawing().overflow);
    // Gives a delayed beep time to show up, as an immediate check would miss it.
    QTest::qWait(250);
    EXPECT_EQ(signalled.count(), 0);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PreviewWindowTest, CloseBoxHidesAndRemembers)
{
    auto window = Make();
    window->show();
    // Set to 1 first and read back with a default of 1, so a 0 can come from the close alone.
    settings.WriteInt("Preview", "DispPreview", 1);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", 1), 0);

    window->show();
    settings.WriteInt("Preview", "DispPreview", 1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.ReadInt("Preview", "DispPreview", 1), 0);
}

// "显示打印点阵": the head's picture of what the graphic job sends for the page, its dots that
// fall beside the label grey and those on it over the material picture, scaled by whole
// pixels to the window; the overflow signal stays.
TEST_F(PreviewWindowTest, PrinterDotsShowWhatTheGraphicJobSends)
{
    constexpr uint32_t material = 0x3060C0;
    const std::string path = dir.File("material.bmp");
    // One colour in all four dots makes the stretched picture uniform, so a material dot has the
    // same expected value anywhere.
    WriteFileBytes(path, Picture(material, material, material, material));
    state.picturePath = path;
    auto window = Make();
    window->SetShowPrinterDots(true);
    QSignalSpy signalled(window.get(), &PreviewWindow::overflowSignalled);
    const PageFormat page = Page("12", 1, 30);
    window->ShowPage(page);

    // Built with the same height and resolution as the window, to get the printed image
    // independently of it.
    LabelPictures pictures(65, 96, 96);
    const std::optional<PrinterImage> sent = pictures.Printer(page);
    ASSERT_TRUE(sent);
    const HeadPicture head = HeadPictureOf(*sent);
    const QImage& shown = window->HeadImage();
    ASSERT_EQ(shown.size(), QSize(head.width, kHeadDots));
    ASSERT_EQ(sent->top, 5); // a 6.5 mm tube: 76 dots from head dot 5
    int black = 0;
    for (int d = 0; d < kHeadDots; ++d) {
        for (int x = 0; x < head.width; ++x) {
            // Rows 5 to 80 lie on the label and show material where the head does not print;
            // unprinted dots in the other rows are grey.
            const uint32_t expected
                = head.Black(x, d) ? 0x000000 : (d >= 5 && d < 5 + 76 ? material : 0xD0D0D0);
            ASSERT_EQ(shown.pixel(x, d) & 0xFFFFFF, expected) << x << "," << d;
            black += head.Black(x, d);
        }
    }
    EXPECT_GT(black, 50);

    const int scale = static_cast<int>(window->DotScale());
    ASSERT_GE(scale, 1);
    EXPECT_EQ(window->DotScale(), scale);
    EXPECT_EQ(window->Composition().size(), shown.size() * scale);
    // Dot (10, 40) fills a square of scale x scale pixels. The pixel tested is in its last column
    // and first row, (21, 80) at scale 2, so a blended or shifted enlargement would show.
    EXPECT_EQ(window->Composition().pixel(scale * 10 + scale - 1, scale * 40), shown.pixel(10, 40));
    EXPECT_EQ(window->PictureFrame()->size(), shown.size() * scale + QSize(4, 4));

    window->ShowPage(Page("1234567890", 1, 10));
    EXPECT_EQ(signalled.count(), 1);
}

TEST_F(PreviewWindowTest, PrinterDotsSwitchIsKeptInTheSettings)
{
    auto window = Make();
    window->show();
    QCheckBox* dots = window->PrinterDotsSwitch();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->text(), QStringLiteral("显示打印点阵"));
    EXPECT_FALSE(dots->isChecked());
    window->ShowPage(Page("12", 1, 30));
    EXPECT_EQ(window->Composition().size(), QSize(113, 24));

    // On, the window grows to give every head dot a pixel; off, it gets its size back.
    const QSize before = window->size();
    // Clicks 5 pixels from the left edge; the default, the centre, could miss both box and text if
    // the widget is wider than they are.
    QTest::mouseClick(dots, Qt::LeftButton, {}, QPoint(5, dots->height() / 2));
    EXPECT_TRUE(window->ShowsPrinterDots());
    EXPECT_EQ(settings.ReadInt("Preview", "PrinterDots", 0), 1);
    EXPECT_GE(window->DotScale(), 1);
    EXPECT_EQ(window->Composition().height(), kHeadDots * static_cast<int>(window->DotScale()));
    EXPECT_GT(window->height(), before.height());

    // A second window on the same settings starts switched on, and its check box agrees.
    auto again = Make();
    EXPECT_TRUE(again->ShowsPrinterDots());
    EXPECT_TRUE(again->PrinterDotsSwitch()->isChecked());
    again.reset();

    // The first window is still in printer-dot mode. Switching off has to bring back its size and
    // the label picture, and leave no head picture behind.
    QTest::mouseClick(dots, Qt::LeftButton, {}, QPoint(5, dots->height() / 2));
    EXPECT_FALSE(window->ShowsPrinterDots());
    EXPECT_EQ(settings.ReadInt("Preview", "PrinterDots", 1), 0);
    EXPECT_EQ(window->size(), before);
    EXPECT_EQ(window->Composition().size(), QSize(113, 24));
    EXPECT_TRUE(window->HeadImage().isNull());
}

// Ctrl+wheel (in whole notches) and Ctrl+plus/minus step the zoom from 100 % to 800 %;
// Ctrl+0 gives the window back as it was.
TEST_F(PreviewWindowTest, CtrlWheelAndCtrlPlusMinusZoomWithinTheSteps)
{
    auto window = Make();
    window->show();
    window->ShowPage(Page("12", 1, 30));
    const QRect frame = window->PictureFrame()->geometry();
    const QSize size = window->size();

    auto wheel = [&window](int angle, Qt::KeyboardModifiers modifiers) {
        const QPointF at = window->PictureFrame()->geometry().center();
        QWidget* target = window->ZoomView() && window->ZoomView()->isVisible()
            ? window->ZoomView()->viewport()
            : static_cast<QWidget*>(window.get());
        const QPointF local = target == window.get() ? at : QPointF(5, 5);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, angle),
            Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(window->Zoom(), 100) << "the wheel alone does not zoom";
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 100) << "half a notch is not a step yet";
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 150);
    wheel(240, Qt::ControlModifier); // on the zoomed view now
    EXPECT_EQ(window->Zoom(), 300);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 800) << "held at the top";
    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 600);
    wheel(-120 * 9, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 100) << "held at the bottom";
    EXPECT_FALSE(window->ZoomView()->isVisible());
    EXPECT_EQ(window->PictureFrame()->geometry(), frame);
    EXPECT_TRUE(window->PictureFrame()->isVisible());
    EXPECT_EQ(window->size(), size) << "the window comes back to its size";

    QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 150);
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window->Zoom(), 100);
}

// Zoomed, every dot of the drawing is a square of dots, and the ruler under it has a tick at
// every millimetre of the label, counted from its left end after the pre strip.
TEST_F(PreviewWindowTest, TheZoomedDrawingIsEnlargedDotByDotWithAMillimetreRuler)
{
    settings.WriteInt("Preview", "PreLength", 10);
    auto window = Make();
    window->show();
    window->ShowPage(Page("88", 1, 30));
    const QImage composition = window->Composition();
    window->SetZoom(400);
    ASSERT_TRUE(window->ZoomView()->isVisible());
    const QImage zoomed = window->ZoomedImage();
    ASSERT_GE(zoomed.width(), composition.width() * 4);
    ASSERT_EQ(zoomed.height(), composition.height() * 4 + PreviewWindow::kRulerHeight);
    for (int y = 0; y < composition.height(); ++y)
        for (int x = 0; x < composition.width(); ++x)
            ASSERT_EQ(zoomed.pixel(4 * x + 3, 4 * y + 3), composition.pixel(x, y))
                << x << "," << y;
    EXPECT_GE(window->ZoomView()->widget()->width(), zoomed.width());

    // 96 dpi: a millimetre is 3.78 dots, 15.1 at 400 %; the label starts 40 dots in.
    EXPECT_EQ(window->RulerX(0), 40);
    EXPECT_EQ(window->RulerX(10), 40 + 151);
    const int tickRow = composition.height() * 4 + 2;
    auto dark = [&zoomed](int x, int y) { return qGray(zoomed.pixel(x, y)) < 128; };
    for (int mm = 0; mm <= 30; ++mm)
        EXPECT_TRUE(dark(window->RulerX(mm), tickRow)) << "no tick at " << mm << " mm";
    for (int mm = 0; mm < 30; ++mm)
        EXPECT_FALSE(dark((window->RulerX(mm) + window->RulerX(mm + 1)) / 2, tickRow))
            << "a mark between " << mm << " and " << mm + 1 << " mm";
    // The ticks of 5 and 10 mm are longer.
    EXPECT_TRUE(dark(window->RulerX(10), tickRow + 7));
    EXPECT_TRUE(dark(window->RulerX(5), tickRow + 4));
    EXPECT_FALSE(dark(window->RulerX(3), tickRow + 4));

    // The printer's dots have their own scale: the zoomed view gives way to them.
    window->SetShowPrinterDots(true);
    EXPECT_FALSE(window->ZoomView()->isVisible());
    EXPECT_TRUE(window->ZoomedImage().isNull());
}

} // namespace
} // namespace lumtrax

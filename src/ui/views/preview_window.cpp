#include "ui/views/preview_window.h"

#include "core/document/editor_state.h"
#include "core/drawing/bitmap_reader.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/platform/label_pictures.h"
#include "ui/platform/qt_surface.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace lumtrax {

namespace {

constexpr long long kMaxSurfaceDots = 64LL * 1024 * 1024;

constexpr int kEdge = 2; // the etched edge of the picture frame
constexpr int kCursorDelayMs = 150; // the warning cursor shows this long before the beep
constexpr QRgb kOffLabel = 0xFFD0D0D0; // head dots that fall beside the label
constexpr int kSwitchMargin = 4;

int Half(int v)
{
    return v / 2;
}

QImage ToQImage(const BitmapImage& bitmap)
{
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < bitmap.height; ++y)
        std::memcpy(image.scanLine(y), bitmap.dots.data() + static_cast<size_t>(y) * bitmap.width,
            static_cast<size_t>(bitmap.width) * sizeof(uint32_t));
    return image;
}

// A yellow diamond with a black edge and an exclamation mark; the hot spot is its top-left
// corner.
QCursor WarningCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath diamond;
    diamond.moveTo(15.5, 1);
    diamond.lineTo(30, 15.5);
    diamond.lineTo(15.5, 30);
    diamond.lineTo(1, 15.5);
    diamond.closeSubpath();
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 204, 0));
    p.drawPath(diamond);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(14, 7.5, 3.5, 11), 1.5, 1.5);
    p.drawEllipse(QRectF(13.8, 20.5, 4, 4));
    p.end();
    return QCursor(pixmap, 0, 0);
}

// The etched frame that shows the composition 2 dots in from its edges.
class CompositionFrame : public QFrame
{
public:
    CompositionFrame(const QImage& composition, QWidget* parent)
        : QFrame(parent)
        , composition_(composition)
    {
        setFrameStyle(QFrame::Box | QFrame::Sunken);
        setLineWidth(1);
        setMidLineWidth(0);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setClipRect(contentsRect());
        p.drawImage(kEdge, kEdge, composition_);
    }

private:
    const QImage& composition_;
};

// The zoomed drawing: the composition enlarged dot by dot, and under it a ruler in
// millimetres from the label's left end.
class ZoomedLabel : public QWidget
{
public:
    explicit ZoomedLabel(const PreviewWindow& window)
        : window_(window)
    { }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, window_.ZoomedImage());
    }

private:
    const PreviewWindow& window_;
};

} // namespace

PreviewWindow::PreviewWindow(
    QWidget* owner, EditorState& state, SettingsFile& settings, UserPrompts& prompts)
    : QDialog(owner,
        Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , state_(state)
    , settings_(settings)
    , prompts_(prompts)
    , dpiX_(state.dpiX)
    , dpiY_(state.dpiY)
    , labelHeight_(state.printSettings.diameterTenths)
    , picturePath_(state.picturePath)
{
    setWindowTitle(tr("打印页面预览"));
    setModal(false);
    setSizeGripEnabled(false);
    resize(621, 99);

    // The window's first page: an empty automatic one in the default font, bold.
    page_.bold = 1;
    page_.leftMargin = Millimetres(2);

    preLength_ = std::clamp(settings_.ReadInt("Preview", "PreLength", 0), 0, kMaxStripLength);
    postLength_ = std::clamp(settings_.ReadInt("Preview", "PostLength", 0), 0, kMaxStripLength);

    frame_ = new CompositionFrame(composition_, this);
    // Made after the frame, so that it stays on top of a frame that reaches the corner.
    dotsSwitch_ = new QCheckBox(tr(kPrinterDotsSwitchText), this);
    dotsSwitch_->move(kSwitchMargin, 2);
    dotsSwitch_->adjustSize();
    printerDots_ = settings_.ReadInt("Preview", kPrinterDotsKey, 0) != 0;
    dotsSwitch_->setChecked(printerDots_);
    connect(dotsSwitch_, &QCheckBox::toggled, this, &PreviewWindow::SetShowPrinterDots);
    PlaceFrame();
    LoadPicture();
    // A surface beyond any real screen's (a dpi that makes no sense) is not even tried: the
    // window then counts as not made.
    const long long surfaceDots
        = static_cast<long long>(PreviewClearWidth(dpiX_)) * PreviewClearHeight(dpiY_);
    if (surfaceDots > 0 && surfaceDots <= kMaxSurfaceDots)
        surface_ = std::make_unique<QtSurface>(PreviewClearWidth(dpiX_), PreviewClearHeight(dpiY_));
    drawnWidth_ = 0;
    drawnHeight_ = 0;
    labelWidthDots_ = TenthsToDots(Tenths(length_), dpiX_);
    labelHeightDots_ = TenthsToDots(Tenths(labelHeight_), dpiY_);
    DrawPrinterDots();
    Compose();

    beepTimer_.setSingleShot(true);
    connect(&beepTimer_, &QTimer::timeout, this, [this] {
        prompts_.Beep();
        EndOverflowSignal();
    });
    // Quitting closes every window, this one too, which must not count as its close box.
    QCoreApplication::instance()->installEventFilter(this);
}

PreviewWindow::~PreviewWindow()
{
    if (cursorShown_)
        QGuiApplication::restoreOverrideCursor();
}

bool PreviewWindow::IsValid() const
{
    return surface_ && surface_->Width() > 0;
}

QFrame* PreviewWindow::PictureFrame() const
{
    return frame_;
}

void PreviewWindow::ShowPage(const PageFormat& page)
{
    if (!IsValid())
        return;
    page_ = page;

    const int length = page.labelLength.InTenths().value;
    if (state_.printSettings.diameterTenths != labelHeight_ || length != shownLength_) {
        labelHeight_ = state_.printSettings.diameterTenths;
        length_ = length;
        if (page.lengthMode != LengthMode::Automatic) {
            PlaceFrame();
            frame_->update();
        }
    }

    if (state_.picturePath != picturePath_) {
        picturePath_ = state_.picturePath;
        LoadPicture();
    }

    drawing_ = DrawLabel(*surface_, page_, labelHeight_, dpiX_, dpiY_);
    if (drawing_.overflow && state_.SoundOn())
        SignalOverflow();

    if (page.lengthMode == LengthMode::Automatic) {
        length_ = drawing_.lengthTenths;
        drawnWidth_ = drawing_.drawnWidth;
        drawnHeight_ = drawing_.labelHeight;
        labelWidthDots_ = drawing_.labelWidth;
        labelHeightDots_ = drawing_.labelHeight;
        PlaceFrame();
    } else {
        drawnWidth_ = labelWidthDots_ = drawing_.labelWidth;
        drawnHeight_ = labelHeightDots_ = drawing_.labelHeight;
    }
    DrawPrinterDots();
    Compose();
}

void PreviewWindow::SetShowPrinterDots(bool on)
{
    if (on == printerDots_)
        return;
    printerDots_ = on;
    settings_.WriteInt("Preview", kPrinterDotsKey, on ? 1 : 0);
    {
        const QSignalBlocker blocker(dotsSwitch_);
        dotsSwitch_->setChecked(on);
    }
    if (on) {
        if (zoomArea_)
            zoomArea_->hide();
        frame_->show();
        EnsureRoomForDots();
        DrawPrinterDots();
    } else {
        headImage_ = QImage();
        if (sizeBeforeDots_.isValid())
            resize(sizeBeforeDots_);
        sizeBeforeDots_ = QSize();
        PlaceFrame();
    }
    Compose();
}

// The head's 128 dots at one window pixel each, if the window can be made that high.
void PreviewWindow::EnsureRoomForDots()
{
    const int needed
        = dotsSwitch_->geometry().bottom() + 1 + kHeadDots + 2 * kEdge + 2 * kSwitchMargin;
    if (height() >= needed)
        return;
    if (!sizeBeforeDots_.isValid())
        sizeBeforeDots_ = size();
    resize(width(), needed);
}

// What the graphic job sends for the page, as the head's picture: the dots black, the head's
// dots that fall on the label over the material picture (or white), the others grey.
void PreviewWindow::DrawPrinterDots()
{
    headImage_ = QImage();
    if (!printerDots_ || !IsValid())
        return;
    if (!printerPictures_ || printerPicturesHeight_ != labelHeight_) {
        printerPictures_ = std::make_unique<LabelPictures>(labelHeight_, dpiX_, dpiY_);
        printerPicturesHeight_ = labelHeight_;
    }
    const std::optional<PrinterImage> image = printerPictures_->Printer(page_);
    if (!image)
        return;
    const HeadPicture head = HeadPictureOf(*image);
    QImage picture(std::max(head.width, 1), kHeadDots, QImage::Format_RGB32);
    if (picture.isNull())
        return;
    picture.fill(kOffLabel);
    const int bandTop = std::clamp(image->top, 0, kHeadDots);
    const int bandBottom = std::clamp(image->top + image->drawn.labelHeight, 0, kHeadDots);
    const QRect band(0, bandTop, picture.width(), bandBottom - bandTop);
    {
        QPainter p(&picture);
        p.fillRect(band, Qt::white);
        if (!picture_.isNull())
            p.drawImage(band, picture_);
    }
    for (int d = 0; d < kHeadDots; ++d) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(d));
        for (int x = 0; x < head.width; ++x)
            if (head.Black(x, d))
                row[x] = 0xFF000000u;
    }
    headImage_ = picture;
}

void PreviewWindow::ReloadPicture()
{
    LoadPicture();
    DrawPrinterDots();
    Compose();
}

void PreviewWindow::LoadPicture()
{
    // Any failure leaves no picture: the label is shown on white, without a message.
    picture_ = QImage();
    if (picturePath_.empty())
        return;
    if (const auto bitmap = ReadBitmapFile(picturePath_))
        picture_ = ToQImage(*bitmap);
}

void PreviewWindow::PlaceFrame()
{
    if (printerDots_) {
        // The dots are placed with their picture (ComposeDots).
        shownLength_ = length_;
        return;
    }
    const int w = TenthsToDots(Tenths(length_), dpiX_);
    const int h = TenthsToDots(Tenths(labelHeight_), dpiY_);
    // The frame without its post strip is centred.
    const int x = std::max(0, Half(width() - preLength_ - w - 2 * kEdge));
    const int y = std::max(0, Half(height() - h - 2 * kEdge));
    frame_->setGeometry(x, y, preLength_ + w + postLength_ + 2 * kEdge, h + 2 * kEdge);
    shownLength_ = length_;
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isMinimized() || !frame_)
        return;
    if (zoomArea_ && zoomArea_->isVisible())
        zoomArea_->setGeometry(rect().adjusted(0, ZoomTop(), 0, 0));
    if (printerDots_) {
        ComposeDots();
        return;
    }
    frame_->move(std::max(0, Half(width() - frame_->width())),
        std::max(0, Half(height() - frame_->height())));
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (printerDots_)
        EnsureRoomForDots();
    Q_EMIT shownChanged(true);
}

void PreviewWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    Q_EMIT shownChanged(false);
}

void PreviewWindow::Compose()
{
    if (!IsValid()) {
        composition_ = QImage();
        return;
    }
    if (printerDots_) {
        ComposeDots();
        return;
    }
    const int w = std::max(0, preLength_ + labelWidthDots_ + postLength_);
    const int h = std::max(0, labelHeightDots_);
    composition_ = QImage(w, h, QImage::Format_RGB32);
    composition_.fill(Qt::white);
    if (!picture_.isNull() && !composition_.isNull()) {
        QPainter p(&composition_);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRect(0, 0, w, h), picture_);
    }

    // The page over the picture, white being transparent.
    if (surface_ && !composition_.isNull()) {
        const int rows = std::min({ drawnHeight_, surface_->Height(), h });
        const int columns = std::min({ drawnWidth_, surface_->Width(), w - preLength_ });
        std::vector<Colour> row(static_cast<size_t>(std::max(columns, 0)));
        for (int y = 0; y < rows && columns > 0; ++y) {
            surface_->ReadRow(y, row.data(), columns);
            QRgb* out = reinterpret_cast<QRgb*>(composition_.scanLine(y)) + preLength_;
            for (int x = 0; x < columns; ++x)
                if (row[x] != kWhite)
                    out[x] = 0xFF000000u | row[x];
        }
    }
    if (frame_)
        frame_->update();
    ShowZoom();
}

// The head's picture scaled to the room below the switch: by whole pixels when a dot gets one
// or more, so that every dot looks the same, and the frame centred in that room.
void PreviewWindow::ComposeDots()
{
    const int top = dotsSwitch_->geometry().bottom() + 1 + kSwitchMargin;
    if (headImage_.isNull()) {
        composition_ = QImage();
        frame_->setGeometry(kSwitchMargin, top, 2 * kEdge, 2 * kEdge);
        frame_->update();
        return;
    }
    const double roomX = std::max(1, width() - 2 * kEdge - 2 * kSwitchMargin);
    const double roomY = std::max(1, height() - top - 2 * kEdge - kSwitchMargin);
    double scale = std::min(roomX / headImage_.width(), roomY / headImage_.height());
    if (scale >= 1)
        scale = std::floor(scale);
    dotScale_ = scale;
    const QSize size(std::max(1, static_cast<int>(headImage_.width() * scale)),
        std::max(1, static_cast<int>(headImage_.height() * scale)));
    composition_ = headImage_.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int frameWidth = size.width() + 2 * kEdge;
    const int frameHeight = size.height() + 2 * kEdge;
    frame_->setGeometry(std::max(0, Half(width() - frameWidth)),
        top + std::max(0, Half(height() - top - frameHeight)), frameWidth, frameHeight);
    frame_->update();
}

void PreviewWindow::SetZoom(int percent)
{
    int step = kZoomSteps[0];
    for (int z : kZoomSteps)
        if (z <= percent)
            step = z;
    if (step == zoom_)
        return;
    if (zoom_ == 100)
        sizeBeforeZoom_ = size();
    zoom_ = step;
    ShowZoom();
}

void PreviewWindow::ZoomIn()
{
    for (int z : kZoomSteps)
        if (z > zoom_) {
            SetZoom(z);
            return;
        }
}

void PreviewWindow::ZoomOut()
{
    int lower = kZoomSteps[0];
    for (int z : kZoomSteps)
        if (z < zoom_)
            lower = z;
    SetZoom(lower);
}

int PreviewWindow::RulerX(int mm) const
{
    const double dotsPerMm = dpiX_ / 25.4;
    return static_cast<int>(std::lround((preLength_ + mm * dotsPerMm) * zoom_ / 100.0));
}

QImage PreviewWindow::ZoomedImage() const
{
    if (zoom_ == 100 || printerDots_ || composition_.isNull())
        return {};
    const QSize size(composition_.width() * zoom_ / 100, composition_.height() * zoom_ / 100);
    // Room behind the label for the last number of the ruler.
    const int width = std::max(size.width(), RulerX(length_ / 10) + 14);
    QImage image(width, size.height() + kRulerHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QRect(QPoint(0, 0), size), composition_);
    // The ruler: a tick every millimetre of the label, longer every 5, numbered every 10.
    const int top = size.height();
    p.setPen(Qt::black);
    p.drawLine(0, top, image.width() - 1, top);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    const int millimetres = length_ / 10;
    for (int mm = 0; mm <= millimetres; ++mm) {
        const int x = RulerX(mm);
        const int tick = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 7 : 4;
        p.drawLine(x, top, x, top + tick);
        if (mm % 10 == 0 && mm > 0)
            p.drawText(QRect(x - 20, top + 10, 40, kRulerHeight - 10), Qt::AlignCenter,
                QString::number(mm));
    }
    p.drawText(QRect(RulerX(0) + 2, top + 10, 60, kRulerHeight - 10),
        Qt::AlignLeft | Qt::AlignVCenter, tr("毫米"));
    return image;
}

int PreviewWindow::ZoomTop() const
{
    // Below the switch of the printer's dots, which stays at hand.
    return dotsSwitch_->geometry().bottom() + 1 + kSwitchMargin;
}

void PreviewWindow::ShowZoom()
{
    const bool zoomed = zoom_ != 100 && !printerDots_;
    if (!zoomed) {
        if (zoomArea_ && zoomArea_->isVisible()) {
            zoomArea_->hide();
            frame_->show();
            if (sizeBeforeZoom_.isValid())
                resize(sizeBeforeZoom_);
            sizeBeforeZoom_ = QSize();
            PlaceFrame();
        }
        return;
    }
    if (!zoomArea_) {
        zoomArea_ = new QScrollArea(this);
        zoomArea_->setObjectName(QStringLiteral("previewZoom"));
        zoomArea_->setAlignment(Qt::AlignCenter);
        zoomArea_->setWidgetResizable(false);
        zoomed_ = new ZoomedLabel(*this);
        zoomArea_->setWidget(zoomed_);
        zoomArea_->viewport()->installEventFilter(this);
    }
    const QImage image = ZoomedImage();
    zoomed_->resize(image.size().expandedTo(QSize(1, 1)));
    zoomed_->update();
    // Room for the enlarged label, its ruler and a scroll bar, as far as the screen goes.
    const int wanted = ZoomTop() + image.height() + 2 * zoomArea_->frameWidth()
        + zoomArea_->horizontalScrollBar()->sizeHint().height() + 4;
    if (height() < wanted) {
        int most = wanted;
        if (const QScreen* screen = this->screen())
            most = std::min(wanted, screen->availableGeometry().height() / 2);
        resize(width(), std::max(height(), most));
    }
    frame_->hide();
    zoomArea_->setGeometry(rect().adjusted(0, ZoomTop(), 0, 0));
    zoomArea_->show();
}

bool PreviewWindow::ZoomByWheel(const QWheelEvent& event)
{
    if (!(event.modifiers() & Qt::ControlModifier) || printerDots_)
        return false;
    wheelAngle_ += event.angleDelta().y();
    // One step for each notch of 15 degrees (120 eighths), in either direction.
    while (wheelAngle_ >= 120) {
        wheelAngle_ -= 120;
        ZoomIn();
    }
    while (wheelAngle_ <= -120) {
        wheelAngle_ += 120;
        ZoomOut();
    }
    return true;
}

void PreviewWindow::wheelEvent(QWheelEvent* event)
{
    if (ZoomByWheel(*event))
        event->accept();
    else
        QDialog::wheelEvent(event);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (!printerDots_) {
        if (event->matches(QKeySequence::ZoomIn)
            || (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Equal)) {
            ZoomIn();
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::ZoomOut)) {
            ZoomOut();
            event->accept();
            return;
        }
        if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_0) {
            SetZoom(100);
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void PreviewWindow::SignalOverflow()
{
    // One signal at a time: pages shown while the cursor is up do not queue more beeps.
    if (cursorShown_)
        return;
    QGuiApplication::setOverrideCursor(WarningCursor());
    cursorShown_ = true;
    Q_EMIT overflowSignalled();
    beepTimer_.start(kCursorDelayMs);
}

void PreviewWindow::EndOverflowSignal()
{
    if (!cursorShown_)
        return;
    QGuiApplication::restoreOverrideCursor();
    cursorShown_ = false;
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (zoomArea_ && watched == zoomArea_->viewport() && event->type() == QEvent::Wheel
        && ZoomByWheel(*static_cast<QWheelEvent*>(event)))
        return true;
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !quitting_) {
        quitting_ = true;
        // Still running on the next turn of the loop: the quit was refused (the save prompt was
        // cancelled), and the window comes back if the quit took it away.
        QTimer::singleShot(0, this, [this] {
            quitting_ = false;
            if (std::exchange(hiddenByQuit_, false))
                show();
        });
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    if (!quitting_) {
        QDialog::closeEvent(event);
        return;
    }
    hiddenByQuit_ = hiddenByQuit_ || isVisible();
    event->accept();
}

void PreviewWindow::reject()
{
    settings_.WriteInt("Preview", "DispPreview", 0);
    hide();
}

} // namespace lumtrax

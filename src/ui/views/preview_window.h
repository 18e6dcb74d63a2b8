#pragma once

// The preview window "打印页面预览": a small modeless tool window over the main window that
// shows the selected page drawn to scale on the picture of the current print material, with
// a strip of material before and after the label. The view sends it every decoded page
// (ShowPage), visible or not; it never changes a page and only signals, with the warning
// cursor and a beep, that the page it shows overflows its label.

#include "core/drawing/label_drawing.h"
#include "core/model/page_record.h"
#include "core/printing/printer_raster.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QScrollArea;

namespace lumtrax {

struct EditorState;
class SettingsFile;
class UserPrompts;
class QtSurface;
class LabelPictures;

// Material shown before and after the label, in dots, as the settings give it.
inline constexpr int kMaxStripLength = 30;

// The switch between the preview's drawing and the printer head's dots; its state is kept in
// the settings.
inline constexpr const char* kPrinterDotsSwitchText
    = QT_TRANSLATE_NOOP("lumtrax::PreviewWindow", "显示打印点阵");
inline constexpr const char* kPrinterDotsKey = "PrinterDots";

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    // Reads the strips from the settings, loads the picture of state.picturePath and makes
    // the drawing surface at the screen's dots per inch (state.dpiX, state.dpiY). The label
    // height, the picture path and the sound switch are read from `state` at each ShowPage;
    // `prompts` gives the beep.
    PreviewWindow(QWidget* owner, EditorState& state, SettingsFile& settings, UserPrompts& prompts);
    ~PreviewWindow() override;

    // False when the drawing surface could not be made.
    bool IsValid() const;

    // Draws the page over the material picture.
    void ShowPage(const PageFormat& page);
    // Loads the picture again from the current picture path and redraws.
    void ReloadPicture();

    // What the window shows, for its users and tests.
    QFrame* PictureFrame() const;
    int PreLength() const { return preLength_; }
    int PostLength() const { return postLength_; }
    bool PictureLoaded() const { return !picture_.isNull(); }
    const LabelDrawResult& LastDrawing() const { return drawing_; }
    // The picture inside the frame's etched edge: pre strip, label and post strip; with the
    // printer's dots shown, the head's picture scaled to the window.
    const QImage& Composition() const { return composition_; }

    // "显示打印点阵": the label as the printer head receives it (what the graphic job sends:
    // 128 dots across, the dots outside the label grey), scaled to the window, instead of the
    // preview's drawing.
    bool ShowsPrinterDots() const { return printerDots_; }
    void SetShowPrinterDots(bool on);
    QCheckBox* PrinterDotsSwitch() const { return dotsSwitch_; }
    // The head's picture before scaling, one pixel a dot; null while it cannot be drawn.
    const QImage& HeadImage() const { return headImage_; }
    // How many pixels of the window a head dot takes.
    double DotScale() const { return dotScale_; }

    // Zoom, in per cent of the true size: Ctrl+wheel, Ctrl+plus and Ctrl+minus step through
    // kZoomSteps, Ctrl+0 goes back to 100 %. Zoomed, the drawing is shown enlarged dot by dot
    // in a scrolling view over the window, with a millimetre ruler along the label below it;
    // at 100 % the window is as it always was. The printer's dots have their own scale and no
    // zoom.
    static constexpr int kZoomSteps[] = { 100, 150, 200, 300, 400, 600, 800 };
    int Zoom() const { return zoom_; }
    void SetZoom(int percent); // held to 100 .. 800, taken down to a step
    void ZoomIn();
    void ZoomOut();
    QScrollArea* ZoomView() const { return zoomArea_; }
    // The enlarged drawing with its ruler, as the zoomed view shows it (null at 100 %).
    QImage ZoomedImage() const;
    // Where the ruler's millimetre `mm` lies in ZoomedImage, and how high the ruler is.
    int RulerX(int mm) const;
    static constexpr int kRulerHeight = 22;

Q_SIGNALS:
    // The warning cursor is up; the beep follows 150 ms later.
    void overflowSignalled();
    // The window was shown or hidden.
    void shownChanged(bool shown);

protected:
    // The close box and Esc hide the window and remember that it is closed.
    void reject() override;
    // Closed because the program quits: hidden, and it opens again at the next start.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LoadPicture();
    void PlaceFrame();
    void PlaceDotsFrame();
    void DrawPrinterDots();
    void Compose();
    void ComposeDots();
    void EnsureRoomForDots();
    void ShowZoom();
    int ZoomTop() const;
    bool ZoomByWheel(const QWheelEvent& event);
    void SignalOverflow();
    void EndOverflowSignal();

    EditorState& state_;
    SettingsFile& settings_;
    UserPrompts& prompts_;
    const int dpiX_;
    const int dpiY_;

    // The page as last shown; the font, formats and lines are drawn from it.
    PageFormat page_;
    int length_ = 8; // tenths of a millimetre; for an automatic page the computed length
    int shownLength_ = 0; // the length the frame was last sized for
    int labelHeight_ = 0; // tenths of a millimetre
    int preLength_ = 0;
    int postLength_ = 0;

    std::unique_ptr<QtSurface> surface_;
    std::string picturePath_;
    QImage picture_;
    LabelDrawResult drawing_;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    int labelWidthDots_ = 0;
    int labelHeightDots_ = 0;

    QFrame* frame_ = nullptr;
    QImage composition_;

    QCheckBox* dotsSwitch_ = nullptr;
    bool printerDots_ = false;
    std::unique_ptr<LabelPictures> printerPictures_; // for labelHeight_
    int printerPicturesHeight_ = -1;
    QImage headImage_;
    double dotScale_ = 1;
    QSize sizeBeforeDots_; // given back when the dots are switched off

    int zoom_ = 100;
    QScrollArea* zoomArea_ = nullptr;
    QWidget* zoomed_ = nullptr;
    QSize sizeBeforeZoom_; // given back at 100 %
    int wheelAngle_ = 0; // wheel turns not yet a whole step

    QTimer beepTimer_;
    bool cursorShown_ = false;
    bool quitting_ = false; // the program has been asked to quit
    bool hiddenByQuit_ = false;
};

} // namespace lumtrax

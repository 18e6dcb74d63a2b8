#pragma once

// The preview window "打印页面预览": a small modeless tool window over the main window that
// shows the selected page drawn to scale on the picture of the current print material, with
// a strip of material before and after the label. The view sends it every decoded page
// (ShowPage), visible or not; it never changes a page and only signals, with the warning
// cursor and a beep, that the page it shows overflows its label.

#include "core/drawing/label_drawing.h"
#include "core/model/page_record.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>
#include <string>

class QFrame;

namespace lumtrax {

struct EditorState;
class SettingsFile;
class UserPrompts;
class QtSurface;

// Material shown before and after the label, in dots, as the settings give it.
inline constexpr int kMaxStripLength = 30;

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
    // The picture inside the frame's etched edge: pre strip, label and post strip.
    const QImage& Composition() const { return composition_; }

Q_SIGNALS:
    // The warning cursor is up; the beep follows 150 ms later.
    void overflowSignalled();
    // The window was shown or hidden.
    void shownChanged(bool shown);

protected:
    // The close box and Esc hide the window and remember that it is closed.
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LoadPicture();
    void PlaceFrame();
    void Compose();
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

    QTimer beepTimer_;
    bool cursorShown_ = false;
};

} // namespace lumtrax

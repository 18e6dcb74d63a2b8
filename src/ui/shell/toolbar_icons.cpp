#include "ui/shell/toolbar_icons.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace lumtrax {

namespace {

// The classic 16-colour desktop palette keeps the small pictures crisp and easy to tell apart.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kTeal(0, 128, 128);
const QColor kYellow(255, 255, 0);
const QColor kOlive(128, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kMaroon(128, 0, 0);
const QColor kGreen(0, 160, 0);

// Pixel painting: no antialiasing, a rectangle (x, y, w, h) covers exactly w x h pixels.
class Pixels
{
public:
    explicit Pixels(QPixmap& pixmap)
        : painter_(&pixmap)
    {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    void Fill(int x, int y, int w, int h, const QColor& c) { painter_.fillRect(x, y, w, h, c); }
    void Frame(int x, int y, int w, int h, const QColor& c)
    {
        Fill(x, y, w, 1, c);
        Fill(x, y + h - 1, w, 1, c);
        Fill(x, y, 1, h, c);
        Fill(x + w - 1, y, 1, h, c);
    }
    void Dot(int x, int y, const QColor& c) { Fill(x, y, 1, 1, c); }
    void HLine(int x1, int x2, int y, const QColor& c) { Fill(x1, y, x2 - x1 + 1, 1, c); }
    void VLine(int x, int y1, int y2, const QColor& c) { Fill(x, y1, 1, y2 - y1 + 1, c); }
    void Line(int x1, int y1, int x2, int y2, const QColor& c)
    {
        painter_.setPen(QPen(c, 1));
        painter_.drawLine(x1, y1, x2, y2);
    }
    void Polygon(const QPolygon& polygon, const QColor& fill, const QColor& outline)
    {
        painter_.setPen(QPen(outline, 1));
        painter_.setBrush(fill);
        painter_.drawPolygon(polygon);
    }
    void Ellipse(int x, int y, int w, int h, const QColor& fill, const QColor& outline)
    {
        painter_.setPen(outline == Qt::transparent ? QPen(Qt::NoPen) : QPen(outline, 1));
        painter_.setBrush(fill);
        painter_.drawEllipse(x, y, w - 1, h - 1);
    }
    void Text(const QRect& r, const QString& text, const QFont& font, const QColor& c)
    {
        painter_.setFont(font);
        painter_.setPen(c);
        painter_.drawText(r, Qt::AlignCenter, text);
    }
    QPainter& painter() { return painter_; }

private:
    QPainter painter_;
};

// A sheet of paper with a folded top-right corner, at (x, y), w x h.
void Sheet(Pixels& p, int x, int y, int w, int h)
{
    const int fold = 3;
    const int right = x + w - 1;
    const int bottom = y + h - 1;
    p.Polygon(QPolygon({ QPoint(x, y), QPoint(right - fold, y), QPoint(right, y + fold),
                  QPoint(right, bottom), QPoint(x, bottom) }),
        kWhite, kBlack);
    p.VLine(right - fold, y, y + fold, kBlack);
    p.HLine(right - fold, right, y + fold, kBlack);
}

void DrawNew(Pixels& p)
{
    Sheet(p, 3, 0, 10, 14);
}

void DrawOpen(Pixels& p)
{
    // Folder body, then the opened front flap leaning forward.
    p.Fill(1, 3, 4, 1, kOlive);
    p.Frame(0, 4, 12, 10, kBlack);
    p.Fill(1, 5, 10, 8, kYellow);
    p.Polygon(
        QPolygon({ QPoint(3, 8), QPoint(15, 8), QPoint(12, 13), QPoint(0, 13) }), kOlive, kBlack);
    // The arrow of an opening lid.
    p.HLine(9, 12, 1, kBlack);
    p.Dot(13, 2, kBlack);
    p.Dot(14, 3, kBlack);
    p.HLine(12, 15, 3, kBlack);
    p.Dot(14, 4, kBlack);
}

void DrawSave(Pixels& p)
{
    p.Fill(1, 0, 14, 15, kNavy);
    p.Fill(3, 1, 10, 6, kWhite); // label
    p.HLine(4, 11, 3, kSilver);
    p.HLine(4, 11, 5, kSilver);
    p.Fill(4, 9, 8, 6, kSilver); // shutter
    p.Fill(9, 10, 2, 4, kNavy);
    p.Dot(1, 0, Qt::transparent);
}

void DrawCut(Pixels& p)
{
    // Two blades crossing above two finger rings.
    p.Line(5, 0, 9, 8, kGrey);
    p.Line(6, 0, 10, 8, kBlack);
    p.Line(10, 0, 6, 8, kGrey);
    p.Line(9, 0, 5, 8, kBlack);
    for (int x : { 1, 9 }) {
        p.Frame(x + 1, 9, 4, 6, kNavy);
        p.Frame(x, 10, 6, 4, kNavy);
        p.Fill(x + 2, 11, 2, 2, Qt::transparent);
    }
}

void DrawCopy(Pixels& p)
{
    Sheet(p, 0, 0, 9, 10);
    p.HLine(2, 5, 3, kNavy);
    p.HLine(2, 6, 5, kNavy);
    Sheet(p, 6, 4, 10, 11);
    p.HLine(8, 12, 7, kNavy);
    p.HLine(8, 13, 9, kNavy);
    p.HLine(8, 12, 11, kNavy);
}

void DrawPaste(Pixels& p)
{
    p.Frame(0, 1, 11, 14, kBlack);
    p.Fill(1, 2, 9, 12, kOlive);
    p.Fill(3, 0, 5, 3, kGrey); // clip
    p.Frame(3, 0, 5, 3, kBlack);
    Sheet(p, 6, 5, 10, 10);
    p.HLine(8, 12, 8, kNavy);
    p.HLine(8, 13, 10, kNavy);
    p.HLine(8, 12, 12, kNavy);
}

void Printer(Pixels& p)
{
    p.Fill(4, 0, 8, 5, kWhite); // paper going in
    p.Frame(4, 0, 8, 5, kBlack);
    p.Fill(0, 5, 16, 6, kSilver); // body
    p.Frame(0, 5, 16, 6, kBlack);
    p.HLine(1, 14, 9, kGrey);
    p.Dot(13, 7, kGreen);
    p.Fill(3, 11, 10, 4, kWhite); // label coming out
    p.Frame(3, 11, 10, 4, kBlack);
}

void DrawPrint(Pixels& p)
{
    Printer(p);
    p.HLine(5, 9, 2, kGrey);
    p.HLine(5, 10, 12, kNavy);
}

void DrawPrintSetup(Pixels& p)
{
    // A settings form: three ticked boxes with their lines.
    Sheet(p, 1, 0, 13, 15);
    for (int y : { 2, 6, 10 }) {
        p.Frame(3, y, 4, 4, kNavy);
        p.Dot(4, y + 1, kRed);
        p.Dot(5, y + 2, kRed);
        p.HLine(8, 11, y + 2, kGrey);
    }
}

void DrawInsertPage(Pixels& p)
{
    Sheet(p, 0, 0, 11, 15);
    p.HLine(2, 6, 4, kGrey);
    p.HLine(2, 7, 6, kGrey);
    // A green plus: a page is added.
    p.Fill(10, 5, 2, 8, kGreen);
    p.Fill(7, 8, 8, 2, kGreen);
}

void DrawFont(Pixels& p)
{
    // A serif capital A over a baseline: the typeface.
    p.Polygon(QPolygon({ QPoint(6, 1), QPoint(9, 1), QPoint(14, 12), QPoint(11, 12), QPoint(10, 9),
                  QPoint(5, 9), QPoint(4, 12), QPoint(1, 12) }),
        kNavy, kNavy);
    p.Fill(6, 5, 3, 3, Qt::transparent);
    p.Fill(6, 5, 3, 2, kWhite);
    p.HLine(0, 15, 14, kRed);
}

void DrawLength(Pixels& p)
{
    // A ruler under a two-headed arrow.
    p.Fill(0, 8, 16, 6, kYellow);
    p.Frame(0, 8, 16, 6, kBlack);
    for (int x = 2; x < 15; x += 2)
        p.VLine(x, 9, x % 4 == 2 ? 11 : 10, kBlack);
    p.HLine(1, 14, 3, kBlue);
    p.VLine(1, 1, 5, kBlue);
    p.VLine(14, 1, 5, kBlue);
    p.VLine(2, 2, 4, kBlue);
    p.VLine(13, 2, 4, kBlue);
    p.VLine(3, 1, 5, Qt::transparent);
    p.Dot(3, 3, kBlue);
    p.Dot(3, 2, kBlue);
    p.Dot(3, 4, kBlue);
    p.Dot(12, 2, kBlue);
    p.Dot(12, 4, kBlue);
}

void DrawRepeat(Pixels& p)
{
    // Three labels in a row and a "×": printed several times.
    for (int i = 0; i < 3; ++i) {
        p.Fill(i * 3, 1 + i * 2, 8, 6, kWhite);
        p.Frame(i * 3, 1 + i * 2, 8, 6, kBlack);
    }
    p.HLine(8, 10, 9, kNavy);
    p.Line(10, 10, 15, 14, kRed);
    p.Line(15, 10, 10, 14, kRed);
    p.Line(11, 10, 15, 13, kRed);
    p.Line(14, 10, 10, 13, kRed);
}

// A hooked arrow, drawn from a map of 16 x 15 cells ('#' the arrow, '+' its light edge): from
// the lower right it bends up and back to the left, where its head points. Redo is its mirror.
constexpr const char* kUndoArrow[kToolIconHeight] = {
    "................",
    "....#...........",
    "...##...........",
    "..#+#######.....",
    ".#++++++++###...",
    "..#+#######+##..",
    "...##......#+#..",
    "....#.......#+#.",
    ".............#+#",
    ".............#+#",
    ".............#+#",
    "............#+#.",
    "..........##+#..",
    "..........###...",
    "................",
};

void DrawArrow(Pixels& p, bool mirrored)
{
    for (int y = 0; y < kToolIconHeight; ++y) {
        for (int x = 0; x < kToolIconWidth; ++x) {
            const char cell = kUndoArrow[y][mirrored ? kToolIconWidth - 1 - x : x];
            if (cell == '#')
                p.Dot(x, y, kNavy);
            else if (cell == '+')
                p.Dot(x, y, kBlue);
        }
    }
}

void DrawUndo(Pixels& p)
{
    DrawArrow(p, false);
}

void DrawRedo(Pixels& p)
{
    DrawArrow(p, true);
}

void DrawAbout(Pixels& p)
{
    // A speech balloon with a question mark.
    p.Ellipse(0, 0, 16, 12, kYellow, kBlack);
    p.Polygon(QPolygon({ QPoint(3, 10), QPoint(7, 10), QPoint(2, 14) }), kYellow, kBlack);
    p.Fill(3, 10, 4, 1, kYellow);
    p.HLine(6, 9, 2, kNavy);
    p.Dot(5, 3, kNavy);
    p.Dot(10, 3, kNavy);
    p.Dot(10, 4, kNavy);
    p.Dot(9, 5, kNavy);
    p.Dot(8, 6, kNavy);
    p.Dot(7, 6, kNavy);
    p.Dot(7, 7, kNavy);
    p.Dot(7, 9, kNavy);
    p.Dot(8, 9, kNavy);
}

} // namespace

QPixmap ToolBarPixmap(EditorCommand command)
{
    void (*draw)(Pixels&) = nullptr;
    switch (command) {
    case EditorCommand::FileNew:
        draw = DrawNew;
        break;
    case EditorCommand::FileOpen:
        draw = DrawOpen;
        break;
    case EditorCommand::FileSave:
        draw = DrawSave;
        break;
    case EditorCommand::Undo:
        draw = DrawUndo;
        break;
    case EditorCommand::Redo:
        draw = DrawRedo;
        break;
    case EditorCommand::Cut:
        draw = DrawCut;
        break;
    case EditorCommand::Copy:
        draw = DrawCopy;
        break;
    case EditorCommand::Paste:
        draw = DrawPaste;
        break;
    case EditorCommand::PrintSetup:
        draw = DrawPrintSetup;
        break;
    case EditorCommand::Print:
        draw = DrawPrint;
        break;
    case EditorCommand::InsertPage:
        draw = DrawInsertPage;
        break;
    case EditorCommand::FontDialog:
        draw = DrawFont;
        break;
    case EditorCommand::Length:
        draw = DrawLength;
        break;
    case EditorCommand::Repeat:
        draw = DrawRepeat;
        break;
    case EditorCommand::About:
        draw = DrawAbout;
        break;
    default:
        return {};
    }
    QPixmap pixmap(kToolIconWidth, kToolIconHeight);
    pixmap.fill(Qt::transparent);
    {
        Pixels p(pixmap);
        p.painter().setCompositionMode(QPainter::CompositionMode_Source);
        draw(p);
    }
    return pixmap;
}

QIcon ToolBarIcon(EditorCommand command)
{
    QPixmap pixmap = ToolBarPixmap(command);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QIcon ApplicationIcon()
{
    // The built-in pictures are rendered from the same drawing as the installed icon, one folder
    // per size; an icon theme that restyles the installed icon is followed.
    QIcon builtIn;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& size : sizes.entryList(QDir::Dirs))
        builtIn.addFile(sizes.filePath(size + QStringLiteral("/apps/" LUMTRAX_APP_ID ".png")));
    return QIcon::fromTheme(QStringLiteral(LUMTRAX_APP_ID), builtIn);
}

} // namespace lumtrax

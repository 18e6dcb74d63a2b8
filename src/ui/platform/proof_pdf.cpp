/*
 * Lays labels out from top to bottom on A4 pages and paints them into a PDF held in memory. The
 * constructor sets up the buffer, the writer and the painter and starts page one. AddLabel draws
 * at the height y_ and moves it down, calling StartPage first when the label does not fit in what
 * is left. Finish ends the painting, which completes the PDF, and Save writes those bytes to a
 * file. Positions are device units from the paper's top-left corner, because the writer's own
 * margins are zero.
 */
#include "ui/platform/proof_pdf.h"

#include "core/model/file_bytes.h"
#include "ui/platform/qt_strings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace lumtrax {

namespace {

struct ProofPdfTexts
{
    Q_DECLARE_TR_FUNCTIONS(ProofPdfTexts)
};

// A dot of a 300 dpi picture is 1200 / 300 = 4 units wide, a whole number.
constexpr int kResolution = 1200; // device units per inch
constexpr double kMarginMm = 15;
constexpr double kLabelGapMm = 5; // between one label and the next caption
constexpr double kCaptionGapMm = 1; // between a caption and its label
constexpr double kBesideGapMm = 3;

QFont ProofFont(double points, bool bold = false)
{
    QFont font;
    // Chinese comes from the first face that has it.
    font.setFamilies({ QStringLiteral("Liberation Sans"), QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("AR PL UMing CN") });
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

ProofPdf::ProofPdf(const QString& title, const QStringList& header)
    : title_(title)
    , header_(header)
    , buffer_(std::make_unique<QBuffer>())
{
    buffer_->open(QIODevice::WriteOnly);
    // The writer writes into the open buffer and the painter paints on the writer, so they are
    // made in this order. Page size, margins and resolution are set before painting begins, so
    // that the first page already has them.
    writer_ = std::make_unique<QPdfWriter>(buffer_.get());
    writer_->setPageSize(QPageSize(QPageSize::A4));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_->setResolution(kResolution);
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Lumtrax"));
    painter_ = std::make_unique<QPainter>(writer_.get());
    // The dots are the point of a proof: no smoothing, no lossy compression.
    painter_->setRenderHint(QPainter::LosslessImageRendering, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    StartPage();
}

// Ends the painting when Finish was not called, while the writer and the buffer still exist.
ProofPdf::~ProofPdf()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

double ProofPdf::Units(double mm) const
{
    // An inch is 25.4 mm, so the 15 mm margin is 15 * 1200 / 25.4, about 708.7 units.
    return mm * kResolution / 25.4;
}

void ProofPdf::StartPage()
{
    // The writer has its first page as soon as the painter begins; a new page here would leave a
    // blank sheet in front.
    if (pages_ > 0)
        writer_->newPage();
    ++pages_;
    QPainter& p = *painter_;
    const double left = Units(kMarginMm);
    const double width = writer_->width() - 2 * left;
    double y = Units(kMarginMm);

    const QFont titleFont = ProofFont(pages_ == 1 ? 12 : 9, true);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    // Measured on the writer, since metrics for the screen would not match its 1200 units per
    // inch.
    const QFontMetricsF title(titleFont, writer_.get());
    y += title.ascent();
    p.drawText(QPointF(left, y), title.elidedText(title_, Qt::ElideMiddle, width));
    y += title.descent();
    if (pages_ == 1) {
        const QFont headerFont = ProofFont(9);
        const QFontMetricsF header(headerFont, writer_.get());
        p.setFont(headerFont);
        for (const QString& line : header_) {
            y += header.lineSpacing();
            p.drawText(QPointF(left, y), header.elidedText(line, Qt::ElideRight, width));
        }
        y += header.descent();
    }
    y += Units(2);
    p.setPen(QPen(QColor(160, 160, 160), 0));
    p.drawLine(QPointF(left, y), QPointF(left + width, y));
    y_ = y + Units(4);

    // The page number at the foot.
    const QFont footFont = ProofFont(8);
    const QFontMetricsF foot(footFont, writer_.get());
    p.setFont(footFont);
    p.setPen(Qt::black);
    const QString number = ProofPdfTexts::tr("第 %1 页").arg(pages_);
    // The baseline lies one ascent below the bottom margin's edge, so the number stays under the
    // limit AddLabel fits labels to.
    p.drawText(QPointF((writer_->width() - foot.horizontalAdvance(number)) / 2,
                   writer_->height() - Units(kMarginMm) + foot.ascent()),
        number);
}

void ProofPdf::AddLabel(const QString& caption, const QImage& picture, double dotsPerInch,
    const QString& beside, int frameWidth, int frameHeight)
{
    QPainter& p = *painter_;
    const QFont captionFont = ProofFont(9);
    const QFont besideFont = ProofFont(11, true);
    const QFontMetricsF captionMetrics(captionFont, writer_.get());
    const double unitsPerDot = kResolution / dotsPerInch;
    const QSizeF size(picture.width() * unitsPerDot, picture.height() * unitsPerDot);
    // Caption, picture and gaps are counted together, so a caption is not parted from its picture
    // by a page break.
    const double needed
        = captionMetrics.lineSpacing() + Units(kCaptionGapMm) + size.height() + Units(kLabelGapMm);
    const double bottom = writer_->height() - Units(kMarginMm);
    if (y_ + needed > bottom)
        StartPage();

    const double left = Units(kMarginMm);
    const double width = writer_->width() - 2 * left;
    // Set after the possible StartPage, which leaves the font and pen of the page number in the
    // painter.
    p.setFont(captionFont);
    p.setPen(Qt::black);
    double y = y_ + captionMetrics.ascent();
    p.drawText(QPointF(left, y), captionMetrics.elidedText(caption, Qt::ElideRight, width));
    y += captionMetrics.descent() + Units(kCaptionGapMm);

    const QRectF target(QPointF(left, y), size);
    p.drawImage(target, picture);
    // Each side falls back to the picture's own size by itself.
    const QSizeF frame(frameWidth > 0 ? frameWidth * unitsPerDot : size.width(),
        frameHeight > 0 ? frameHeight * unitsPerDot : size.height());
    p.setPen(QPen(QColor(160, 160, 160), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(target.topLeft(), frame));

    if (!beside.isEmpty()) {
        const QFontMetricsF besideMetrics(besideFont, writer_.get());
        p.setFont(besideFont);
        p.setPen(Qt::black);
        const double x = left + std::max(size.width(), frame.width()) + Units(kBesideGapMm);
        // Centres the text on the picture's height: with a height of 100, an ascent of 30 and a
        // descent of 10 the baseline is at 60, and the text spans 30 to 70.
        p.drawText(
            QPointF(x,
                target.top()
                    + (target.height() + besideMetrics.ascent() - besideMetrics.descent()) / 2),
            beside);
    }
    y_ = y + size.height() + Units(kLabelGapMm);
}

std::string ProofPdf::Finish()
{
    // The end of the PDF is written only when the painter ends, so this comes before the bytes are
    // taken. No label can be drawn afterwards.
    if (painter_->isActive())
        painter_->end();
    buffer_->close();
    return buffer_->data().toStdString();
}

bool ProofPdf::Save(const QString& path, FileError* error)
{
    // Finish runs first, so the whole document is in memory before the file is written; saving
    // therefore also ends the document.
    return WriteFileAtomically(QStringToFileName(path), Finish(), error) == AtomicWriteResult::Ok;
}

} // namespace lumtrax

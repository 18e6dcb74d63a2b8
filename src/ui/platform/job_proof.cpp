/*
 * Draws each label a job walk visits into a PDF, and works out a job's totals with automatic
 * lengths taken from the label's own layout. WriteJobProof() summarizes the job first, because the
 * PDF's header already states the counts, then lets WalkJobLabels() call the Writer label by
 * label, and hands over the bytes after a complete walk. The summaries take their lengths from
 * DrawnLengths instead and make no PDF. Both ways draw through LabelPictures, which keeps its
 * surface from one label to the next.
 */
#include "ui/platform/job_proof.h"

#include "core/model/file_bytes.h"
#include "core/printing/job_labels.h"
#include "core/printing/job_summary.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/label_pictures.h"
#include "ui/platform/proof_pdf.h"
#include "ui/platform/qt_strings.h"

#include <QCoreApplication>

namespace lumtrax {

namespace {

struct JobProof
{
    // Gives tr() to a type that is no QObject. The name passed here is the context under which the
    // catalogue's texts are looked up, so renaming it loses their translations.
    Q_DECLARE_TR_FUNCTIONS(JobProof)
};

// Text-mode labels are drawn at the printer's resolution, so that the paper shows them sharp.
constexpr int kDrawingDpi = kPrinterDpi;

// Keeps references to everything but its pictures, so the PDF, pages, settings and options must
// outlive it. A job uses one of the two LabelPictures; the other never makes its surface.
class Writer : public JobLabelVisitor
{
public:
    Writer(ProofPdf& pdf, const PageList& pages, const PrintSettings& settings,
        const JobProofOptions& options)
        : pdf_(pdf)
        , pages_(pages)
        , settings_(settings)
        , options_(options)
        , printerPictures_(settings.diameterTenths, options.dpiX, options.dpiY)
        , previewPictures_(settings.diameterTenths, kDrawingDpi, kDrawingDpi)
    { }

    // Adds one label with its caption. A nonzero return, given when the head's image cannot be
    // made, is what WriteJobProof() reports as NoMemory.
    int Label(const JobLabel& label) override
    {
        const PageFormat& page = label.page;
        QImage picture;
        LabelDrawResult drawn;
        if (options_.printerDots) {
            const std::optional<PrinterImage> image = printerPictures_.Printer(page);
            if (!image)
                return 1;
            drawn = image->drawn;
            picture = LabelDotsImage(*image);
        } else {
            picture = previewPictures_.Preview(page, &drawn);
        }

        QString caption
            = JobProof::tr("页面 %1").arg(GbkToQString(pages_.text(label.row, PageColumn::Number)));
        // counterIndex counts from 0: the first of three counter labels reads 1/3.
        if (page.counterCount > 1)
            caption
                += JobProof::tr("　计数 %1/%2").arg(label.counterIndex + 1).arg(page.counterCount);
        if (settings_.copies > 1)
            caption += JobProof::tr("　第 %1 份").arg(label.pass);
        QString content = GbkToQString(page.line1);
        if (page.lineCount == 2)
            content += QStringLiteral(" / ") + GbkToQString(page.line2);
        caption += JobProof::tr("　「%1」").arg(content);
        // Marks a text-mode page that has no fixed font of its own, since the picture shows a face
        // that the printer will replace.
        if (!options_.printerDots && page.fixedFont == 0)
            caption += JobProof::tr("　（打印时替换为固定字体）");
        if (drawn.overflow)
            caption += JobProof::tr("　（超出标签）");

        QString beside;
        // A repeated label is drawn once with its count beside it: 3 gives ×3, 1 gives nothing. A
        // count of 0 is called unprinted in graphic mode alone; in text mode it shows as a plain
        // ×0.
        if (page.repeatCount == 0 && options_.printerDots)
            beside = JobProof::tr("×0 不打印");
        else if (page.repeatCount != 1)
            beside = QStringLiteral("×%1").arg(page.repeatCount);

        const double dpi = options_.printerDots ? kPrinterDpi : kDrawingDpi;
        // The preview picture can be wider than the label when its text overflows, so the label's
        // own size goes along with it. The dots picture is already cut to the label and passes
        // zeros.
        pdf_.AddLabel(caption, picture, dpi, beside, options_.printerDots ? 0 : drawn.labelWidth,
            options_.printerDots ? 0 : drawn.labelHeight);
        return 0;
    }

private:
    ProofPdf& pdf_;
    const PageList& pages_;
    const PrintSettings& settings_;
    const JobProofOptions& options_;
    LabelPictures printerPictures_;
    LabelPictures previewPictures_;
};

} // namespace

// Writes through the other overload; the lambda may hold the file name by reference because it is
// called before this function returns.
JobProofOutcome WriteJobProof(const QString& path, const PageList& pages,
    const PrintSettings& settings, const JobProofOptions& options)
{
    const std::string file = QStringToFileName(path);
    return WriteJobProof(
        [&file](std::string_view bytes, FileError* error) {
            return WriteFileAtomically(file, bytes, error) == AtomicWriteResult::Ok;
        },
        pages, settings, options);
}

JobProofOutcome WriteJobProof(const ProofBytesWriter& write, const PageList& pages,
    const PrintSettings& settings, const JobProofOptions& options)
{
    // The mode comes from the options, not from settings.printMode. The summary and the walk below
    // must get the same one, so that the header's counts fit the labels drawn.
    const PrintMode mode = options.printerDots ? PrintMode::Graphic : PrintMode::Text;
    const JobSummary counter = SummarizeJob(pages, settings, mode);

    // The arg() with two strings fills %1 and %2 in one pass; each later call fills the lowest
    // number left, so the copies become %3 and the scope %4.
    const QStringList header = {
        JobProof::tr("材料：%1　直径：%2　打印份数：%3　%4")
            .arg(CoreText(MaterialName(settings.material)),
                QString::fromStdString(
                    DiameterPrintText(settings.material, settings.diameterIndex)))
            .arg(settings.copies)
            .arg(settings.scope == PrintScope::All ? JobProof::tr("全部页面")
                                                   : JobProof::tr("选中页面")),
        JobProof::tr("%1 个标签，共打印 %2 张").arg(counter.labels).arg(counter.printed),
        options.printerDots ? JobProof::tr(
            "图形方式：每个标签按打印头收到的点阵绘制（300 dpi），纸上 1 毫米即标签上 1 毫米。")
                            : JobProof::tr("文本方式：标签按预览绘制，打印机用其自身的固定字体打"
                                           "印文字；纸上 1 毫米即标签上 1 毫米。"),
    };
    ProofPdf pdf(options.title, header);
    Writer writer(pdf, pages, settings, options);
    JobProofOutcome outcome;
    outcome.labels = counter.labels;
    // A walk that stops early returns before `write` is called: no partial proof is written, and
    // pdfPages stays 0 while labels holds the job's full count.
    if (WalkJobLabels(pages, settings, mode, writer) != 0) {
        outcome.result = JobProofResult::NoMemory;
        return outcome;
    }
    outcome.pdfPages = pdf.PageCount();
    if (!write(pdf.Finish(), &outcome.error))
        outcome.result = JobProofResult::CannotWrite;
    return outcome;
}

namespace {

// The length of a label of automatic length as the job of its mode draws it.
class DrawnLengths : public LabelLengthMeasure
{
public:
    DrawnLengths(const PrintSettings& settings, int dpiX, int dpiY)
        : printerDots_(settings.printMode == PrintMode::Graphic)
        , pictures_(settings.diameterTenths, printerDots_ ? dpiX : kDrawingDpi,
              printerDots_ ? dpiY : kDrawingDpi)
    { }
    int AutomaticLengthTenths(const PageFormat& page) override
    {
        return pictures_.LengthTenths(page, printerDots_);
    }

private:
    // Must stay declared before pictures_: members are initialized in this order, and the
    // resolution of pictures_ depends on it.
    bool printerDots_;
    LabelPictures pictures_;
};

} // namespace

// The summarizer owns the measure, which copies what it needs from the settings. Here the mode is
// settings.printMode, unlike in WriteJobProof().
std::unique_ptr<JobSummarizer> StartDrawnJobSummary(
    const PageList& pages, const PrintSettings& settings, int dpiX, int dpiY)
{
    return std::make_unique<JobSummarizer>(
        pages, settings, settings.printMode, std::make_unique<DrawnLengths>(settings, dpiX, dpiY));
}

JobSummary SummarizeDrawnJob(
    const PageList& pages, const PrintSettings& settings, int dpiX, int dpiY)
{
    const std::unique_ptr<JobSummarizer> summarizer
        = StartDrawnJobSummary(pages, settings, dpiX, dpiY);
    // Advancing by the number of pages covers every row in one call.
    summarizer->Advance(pages.size());
    return summarizer->Summary();
}

} // namespace lumtrax

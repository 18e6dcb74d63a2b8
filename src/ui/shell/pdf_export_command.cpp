/*
 * Turns the open document's pages and print settings into a PDF and tells the user how that ended.
 * Run proposes a file name, gets the path through the services, has WriteJobProof do the writing
 * and maps its result to one message. Cancelling the choice ends the run silently, before anything
 * is written.
 */
#include "ui/shell/pdf_export_command.h"

#include "core/document/editor_state.h"
#include "core/model/user_prompts.h"
#include "core/printing/graphic_job.h"
#include "ui/platform/editor_services.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/job_proof.h"
#include "ui/platform/qt_strings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace lumtrax {

namespace {

// The struct name is the translation context; it must match the one in QT_TRANSLATE_NOOP for
// kPdfWriteErrorMessage, or that text is no longer found.
struct PdfExportTexts
{
    Q_DECLARE_TR_FUNCTIONS(PdfExportTexts)
};

// The first arg fills %1 and the second %2: 12 labels on 3 pages give "已导出12个标签，共3页。".
QString DoneMessage(long long labels, int pages)
{
    return PdfExportTexts::tr("已导出%1个标签，共%2页。").arg(labels).arg(pages);
}

} // namespace

std::string PdfExportDoneMessage(long long labels, int pages)
{
    return DoneMessage(labels, pages).toStdString();
}

std::optional<QString> RunPdfFileDialog(QWidget* parent, const QString& initialName)
{
    QFileDialog dialog(parent, PdfExportTexts::tr("导出为PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        { PdfExportTexts::tr("PDF文件(*.pdf)"), PdfExportTexts::tr("所有文件(*.*)") });
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(initialName);
    FitFileDialog(dialog);
    // The emptiness check guards constFirst, which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

PdfExportCommand::PdfExportCommand(
    EditorState& state, UserPrompts& prompts, EditorServices& services, QWidget* anchor)
    : state_(state)
    , prompts_(prompts)
    , services_(services)
    , anchor_(anchor)
{ }

bool PdfExportCommand::CanRun() const
{
    return !state_.pages.empty();
}

void PdfExportCommand::Run()
{
    if (!CanRun())
        return;
    // The document's name with .pdf, beside it.
    const QFileInfo document(FileNameToQString(state_.documentPath));
    // Only the last suffix is dropped, so "a.b.x" becomes "a.b.pdf".
    QString initial = document.completeBaseName() + QStringLiteral(".pdf");
    // QFileInfo gives "." as the path of a bare file name; the proposal then stays without a
    // folder.
    if (document.path() != QLatin1String("."))
        initial = document.path() + QLatin1Char('/') + initial;
    // anchor_ turns null once its widget is destroyed; the chooser then gets no parent.
    const std::optional<QString> chosen
        = services_.ChoosePdfFile(anchor_ ? anchor_->window() : nullptr, initial);
    if (!chosen || chosen->trimmed().isEmpty())
        return;

    JobProofOptions options;
    options.title = document.fileName();
    options.dpiX = state_.dpiX;
    options.dpiY = state_.dpiY;
    options.printerDots = state_.printSettings.printMode == PrintMode::Graphic;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const JobProofOutcome outcome
        = WriteJobProof(chosen->trimmed(), state_.pages, state_.printSettings, options);
    // Restored before the switch so that no message appears under the wait cursor.
    QApplication::restoreOverrideCursor();
    switch (outcome.result) {
    case JobProofResult::Written:
        prompts_.Information(PdfExportDoneMessage(outcome.labels, outcome.pdfPages));
        break;
    case JobProofResult::NoMemory:
        prompts_.Warning(kNoImageMemoryMessage);
        break;
    case JobProofResult::CannotWrite:
        prompts_.Warning(PdfExportTexts::tr(kPdfWriteErrorMessage).toStdString());
        break;
    }
}

} // namespace lumtrax

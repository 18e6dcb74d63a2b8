#pragma once

// "导出为PDF...": the job the print settings describe (material, all or the selected pages,
// copies, graphic or text mode), every label as it will be printed and in true size, into a
// PDF to check before heat-shrink tube is spent on it.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lumtrax {

class EditorServices;
struct EditorState;
class UserPrompts;

inline constexpr const char* kPdfWriteErrorMessage
    = QT_TRANSLATE_NOOP("PdfExportTexts", "无法写入该文件，PDF没有导出！");

// "已导出N个标签，共M页。"
std::string PdfExportDoneMessage(long long labels, int pages);

// QFileDialog for the PDF file (default extension .pdf, a question before an existing file is
// replaced), preset with `initialName`; the chosen path, or nothing when cancelled.
std::optional<QString> RunPdfFileDialog(QWidget* parent, const QString& initialName);

class PdfExportCommand
{
public:
    // `state`, `prompts` and `services` must outlive the command; the chooser of `services`
    // opens over the window of `anchor`.
    PdfExportCommand(
        EditorState& state, UserPrompts& prompts, EditorServices& services, QWidget* anchor);

    bool CanRun() const;
    void Run();

private:
    EditorState& state_;
    UserPrompts& prompts_;
    EditorServices& services_;
    QPointer<QWidget> anchor_;
};

} // namespace lumtrax

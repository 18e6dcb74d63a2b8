#pragma once

// "导入表格": a wire list (CSV or spreadsheet text) read into pages. The dialog shows what it
// detected in the file (encoding, separator, header row) and lets each be changed, maps columns
// to the first line, the second line and the quantity, chooses the format of the new pages, and
// shows the first rows as they will become pages, redrawn on every change. The import itself
// is the caller's, with Options() on FileBytes().

#include "core/document/table_import.h"
#include "core/model/fit_test.h"
#include "core/model/page_record.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace lumtrax {

class EditorServices;

class TableImportDialog : public QDialog
{
    Q_OBJECT
public:
    // Rows shown in the preview.
    static constexpr size_t kPreviewRows = 20;

    // `selectedFormat`: the first selected page, whose format the new pages take unless the
    // user chooses a new page's; nullptr when no page is selected. `fit` must outlive the
    // dialog.
    // The browse button asks `services` for another file.
    TableImportDialog(const PageRecord* selectedFormat, const FitContext& fit,
        EditorServices& services, QWidget* parent = nullptr);

    // Reads the file and sets every choice to what is detected in it; false when it cannot be
    // read (the dialog keeps the file it had).
    bool Load(const QString& path);

    const std::string& FileBytes() const { return bytes_; }
    TableImportOptions Options() const;

    QLineEdit* FileField() const { return file_; }
    QPushButton* BrowseButton() const { return browse_; }
    QComboBox* EncodingBox() const { return encoding_; }
    QLabel* DetectedLabel() const { return detected_; }
    QComboBox* SeparatorBox() const { return separator_; }
    QCheckBox* HeaderBox() const { return header_; }
    QComboBox* Line1Box() const { return line1_; }
    QComboBox* Line2Box() const { return line2_; }
    QComboBox* QuantityBox() const { return quantity_; }
    QCheckBox* KeepEscapesBox() const { return keepEscapes_; }
    QRadioButton* SelectedFormatButton() const { return selectedFormat_; }
    QRadioButton* DefaultFormatButton() const { return defaultFormat_; }
    QTableWidget* PreviewTable() const { return preview_; }
    QLabel* ShapeLabel() const { return shape_; }
    QPushButton* ImportButton() const { return import_; }

    // Preview columns.
    enum PreviewColumn { LineColumn, ContentColumn, LinesColumn, RepeatColumn, NoteColumn };

private:
    void Browse();
    // The file's rows were read another way: the columns and their names change.
    void Rescan();
    void RefreshPreview();
    void FillColumnBox(QComboBox* box, bool optional, int keepColumn);

    EditorServices& services_;
    const PageRecord* selectedPage_;
    const FitContext& fit_;
    std::string bytes_;
    TableShape tableShape_; // of the file as it is read now
    bool loading_ = false; // the widgets are being set from a file: no refresh per widget

    QLineEdit* file_ = nullptr;
    QPushButton* browse_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QLabel* detected_ = nullptr;
    QComboBox* separator_ = nullptr;
    QCheckBox* header_ = nullptr;
    QComboBox* line1_ = nullptr;
    QComboBox* line2_ = nullptr;
    QComboBox* quantity_ = nullptr;
    QCheckBox* keepEscapes_ = nullptr;
    QRadioButton* selectedFormat_ = nullptr;
    QRadioButton* defaultFormat_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* shape_ = nullptr;
    QPushButton* import_ = nullptr;
};

// The chooser of 导入表格...: "表格文件(*.csv *.tsv *.txt)" and "所有文件(*.*)".
QStringList TableFileFilters();
std::optional<QString> RunTableFileDialog(QWidget* parent, const QString& current = {});

} // namespace lumtrax

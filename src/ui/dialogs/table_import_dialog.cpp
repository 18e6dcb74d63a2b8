#include "ui/dialogs/table_import_dialog.h"

#include "ui/platform/editor_services.h"

#include "core/document/delimited_text.h"
#include "core/document/text_import.h"
#include "core/model/file_bytes.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_strings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lumtrax {
namespace {

QString SeparatorName(char separator)
{
    switch (separator) {
    case kSemicolonSeparator:
        return TableImportDialog::tr("分号");
    case kTabSeparator:
        return TableImportDialog::tr("制表符");
    default:
        return TableImportDialog::tr("逗号");
    }
}

// Joins the repeat counts of the pages made from one row: 100 and 20 give "100+20", a single 5
// gives "5".
QString RepeatsText(const std::vector<int>& repeats)
{
    QStringList parts;
    for (const int repeat : repeats)
        parts << QString::number(repeat);
    return parts.join(QLatin1Char('+'));
}

} // namespace

QStringList TableFileFilters()
{
    return { TableImportDialog::tr("表格文件(*.csv *.tsv *.txt)"),
        TableImportDialog::tr("所有文件(*.*)") };
}

std::optional<QString> RunTableFileDialog(QWidget* parent, const QString& current)
{
    QFileDialog dialog(parent, TableImportDialog::tr("导入表格"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(TableFileFilters());
    if (!current.isEmpty())
        dialog.setDirectory(QFileInfo(current).absolutePath());
    FitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

TableImportDialog::TableImportDialog(const PageRecord* selectedFormat, const FitContext& fit,
    EditorServices& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , selectedPage_(selectedFormat)
    , fit_(fit)
{
    setWindowTitle(tr("导入表格"));

    // The file and how it is read.
    file_ = new QLineEdit(this);
    file_->setReadOnly(true);
    file_->setMinimumWidth(360);
    browse_ = new QPushButton(tr("浏览..."), this);
    browse_->setAutoDefault(false);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);

    encoding_ = new QComboBox(this);
    encoding_->addItem(QStringLiteral("UTF-8"), static_cast<int>(TableEncoding::Utf8));
    encoding_->addItem(QStringLiteral("GBK"), static_cast<int>(TableEncoding::Gbk));
    separator_ = new QComboBox(this);
    for (const char separator : { kCommaSeparator, kSemicolonSeparator, kTabSeparator }) {
        const QString sign
            = separator == kTabSeparator ? QStringLiteral("Tab") : QString(QLatin1Char(separator));
        separator_->addItem(
            tr("%1 ( %2 )").arg(SeparatorName(separator), sign), static_cast<int>(separator));
    }
    header_ = new QCheckBox(tr("第一行是标题"), this);
    detected_ = new QLabel(this);
    detected_->setForegroundRole(QPalette::PlaceholderText);

    auto* reading = new QGroupBox(tr("读取方式"), this);
    auto* readingGrid = new QGridLayout(reading);
    auto* encodingLabel = new QLabel(tr("编码:"), reading);
    encodingLabel->setBuddy(encoding_);
    auto* separatorLabel = new QLabel(tr("分隔符:"), reading);
    separatorLabel->setBuddy(separator_);
    readingGrid->addWidget(encodingLabel, 0, 0);
    readingGrid->addWidget(encoding_, 0, 1);
    readingGrid->addWidget(separatorLabel, 0, 2);
    readingGrid->addWidget(separator_, 0, 3);
    readingGrid->addWidget(header_, 0, 4);
    readingGrid->addWidget(detected_, 1, 0, 1, 5);
    readingGrid->setColumnStretch(5, 1);

    // Which column goes where.
    line1_ = new QComboBox(this);
    line2_ = new QComboBox(this);
    quantity_ = new QComboBox(this);
    for (QComboBox* box : { line1_, line2_, quantity_ })
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    keepEscapes_ = new QCheckBox(tr("保留转义符 (\\A …)"), this);
    keepEscapes_->setToolTip(tr(
        "不选时表格中的反斜杠按原样打印；选中时\\A、\\H、\\W、\\V、\\n等按页面内容的转义符处理"));
    auto* mapping = new QGroupBox(tr("对应的列"), this);
    auto* mappingForm = new QFormLayout(mapping);
    mappingForm->addRow(tr("第一行内容:"), line1_);
    mappingForm->addRow(tr("第二行内容:"), line2_);
    mappingForm->addRow(tr("数量:"), quantity_);
    mappingForm->addRow(keepEscapes_);

    // The format of the new pages.
    selectedFormat_ = new QRadioButton(tr("第一个选中页面的格式"), this);
    defaultFormat_ = new QRadioButton(tr("新页面的默认格式"), this);
    auto* formats = new QButtonGroup(this);
    formats->addButton(selectedFormat_);
    formats->addButton(defaultFormat_);
    if (selectedPage_) {
        selectedFormat_->setChecked(true);
    } else {
        selectedFormat_->setEnabled(false);
        selectedFormat_->setToolTip(tr("没有选中的页面"));
        defaultFormat_->setChecked(true);
    }
    auto* format = new QGroupBox(tr("页面格式"), this);
    auto* formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(selectedFormat_);
    formatLayout->addWidget(defaultFormat_);
    formatLayout->addStretch();

    auto* choices = new QHBoxLayout;
    choices->addWidget(mapping, 1);
    choices->addWidget(format, 1);

    // The first rows as pages.
    preview_ = new QTableWidget(0, 5, this);
    preview_->setHorizontalHeaderLabels({ tr("行", "a row of the table file"), tr("页面内容"),
        tr("行数"), tr("重复次数"), tr("说明") });
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setFocusPolicy(Qt::NoFocus);
    preview_->verticalHeader()->setVisible(false);
    preview_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    preview_->horizontalHeader()->setSectionResizeMode(ContentColumn, QHeaderView::Stretch);
    for (const int column : { LineColumn, LinesColumn, RepeatColumn, NoteColumn })
        preview_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    preview_->setMinimumHeight(240);
    shape_ = new QLabel(this);

    auto* box = new QDialogButtonBox(this);
    import_ = box->addButton(tr("导入"), QDialogButtonBox::AcceptRole);
    box->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    import_->setDefault(true);
    import_->setEnabled(false);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    auto* fileLabel = new QLabel(tr("文件:"), this);
    fileLabel->setBuddy(browse_);
    auto* fileLine = new QHBoxLayout;
    fileLine->addWidget(fileLabel);
    fileLine->addLayout(fileRow, 1);
    layout->addLayout(fileLine);
    layout->addWidget(reading);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(tr("预览（前%1行）:").arg(static_cast<int>(kPreviewRows)), this));
    layout->addWidget(preview_, 1);
    layout->addWidget(shape_);
    layout->addWidget(box);
    resize(760, 600);

    connect(browse_, &QPushButton::clicked, this, &TableImportDialog::Browse);
    const auto rescan = [this] {
        if (!loading_) {
            Rescan();
            RefreshPreview();
        }
    };
    const auto refresh = [this] {
        if (!loading_)
            RefreshPreview();
    };
    connect(encoding_, &QComboBox::currentIndexChanged, this, rescan);
    connect(separator_, &QComboBox::currentIndexChanged, this, rescan);
    connect(header_, &QCheckBox::toggled, this, rescan);
    for (QComboBox* b : { line1_, line2_, quantity_ })
        connect(b, &QComboBox::currentIndexChanged, this, refresh);
    connect(keepEscapes_, &QCheckBox::toggled, this, refresh);
    connect(selectedFormat_, &QRadioButton::toggled, this, refresh);
}

bool TableImportDialog::Load(const QString& path)
{
    std::optional<std::string> bytes = ReadWholeFile(QStringToFileName(path));
    if (!bytes)
        return false;
    bytes_ = std::move(*bytes);
    file_->setText(path);

    const TableDetection detection = DetectTable(bytes_);
    loading_ = true;
    encoding_->setCurrentIndex(encoding_->findData(static_cast<int>(detection.encoding)));
    separator_->setCurrentIndex(separator_->findData(static_cast<int>(detection.separator)));
    header_->setChecked(detection.header);
    // A new file starts from the first column alone.
    line1_->clear();
    line2_->clear();
    quantity_->clear();
    Rescan();
    loading_ = false;

    QString encoding = detection.encoding == TableEncoding::Gbk ? QStringLiteral("GBK")
        : detection.byteOrderMark                               ? tr("UTF-8（带BOM）")
                                                                : QStringLiteral("UTF-8");
    detected_->setText(tr("检测结果：%1，%2分隔，%3")
                           .arg(encoding, SeparatorName(detection.separator),
                               detection.header ? tr("第一行是标题", "what was detected")
                                                : tr("没有标题行", "what was detected")));
    RefreshPreview();
    return true;
}

void TableImportDialog::Browse()
{
    const std::optional<QString> chosen = services_.ChooseTableFile(this, file_->text());
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    if (!Load(chosen->trimmed()))
        QMessageBox::warning(this, tr("提示信息"), CoreText(kImportOpenErrorMessage));
}

// Columns count from 1, and 0 stands for none. An empty box has no current data, which also
// converts to 0, so this can be called before a file is loaded and while Load has the column boxes
// cleared.
TableImportOptions TableImportDialog::Options() const
{
    TableImportOptions options;
    options.encoding = static_cast<TableEncoding>(encoding_->currentData().toInt());
    options.separator = static_cast<char>(separator_->currentData().toInt());
    options.header = header_->isChecked();
    options.line1Column = line1_->currentData().toInt();
    options.line2Column = line2_->currentData().toInt();
    options.quantityColumn = quantity_->currentData().toInt();
    options.keepEscapes = keepEscapes_->isChecked();
    options.format = selectedPage_ && selectedFormat_->isChecked() ? *selectedPage_ : DefaultPage();
    return options;
}

void TableImportDialog::FillColumnBox(QComboBox* box, bool optional, int keepColumn)
{
    const bool wasLoading = std::exchange(loading_, true);
    box->clear();
    if (optional)
        box->addItem(tr("（无）"), 0);
    const TableShape& shape = tableShape_;
    for (int column = 1; column <= shape.columns; ++column) {
        QString text = tr("第%1列").arg(column);
        const size_t index = static_cast<size_t>(column - 1);
        // The column's name is the file's own.
        if (index < shape.names.size() && !shape.names[index].empty())
            text = tr("第%1列：%2")
                       .arg(QString::number(column), QString::fromStdString(shape.names[index]));
        box->addItem(text, column);
    }
    const int found = box->findData(keepColumn);
    box->setCurrentIndex(found >= 0 ? found : 0);
    loading_ = wasLoading;
}

// The choices are read before the boxes are refilled, because clearing a box loses its selection.
// This lets a mapping survive a change of encoding or separator as far as the columns allow.
void TableImportDialog::Rescan()
{
    // An empty box means a newly loaded file, which starts on column 1; the two optional boxes
    // give 0, none, in that case.
    const int line1 = line1_->count() > 0 ? line1_->currentData().toInt() : 1;
    const int line2 = line2_->currentData().toInt();
    const int quantity = quantity_->currentData().toInt();
    // Must come before the boxes are filled, as FillColumnBox takes the column count and names
    // from this member.
    tableShape_ = ScanTable(bytes_, Options());
    FillColumnBox(line1_, false, line1);
    FillColumnBox(line2_, true, line2);
    FillColumnBox(quantity_, true, quantity);
}

void TableImportDialog::RefreshPreview()
{
    const TableImportOptions options = Options();
    const TableShape& shape = tableShape_;
    const std::vector<TableRow> rows = PreviewTableRows(bytes_, options, fit_, kPreviewRows);
    preview_->setRowCount(static_cast<int>(rows.size()));
    const QColor skipped = palette().color(QPalette::PlaceholderText);
    const QColor refused(Qt::red);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TableRow& row = rows[static_cast<size_t>(r)];
        QString note;
        QColor color = palette().color(QPalette::Text);
        QString content, lines, repeats;
        switch (row.status) {
        case TableRowStatus::NoContent:
            note = tr("跳过：第一行内容为空");
            color = skipped;
            break;
        case TableRowStatus::BadQuantity:
            content = GbkToQString(row.page[PageColumn::Content]);
            note = tr("跳过：数量“%1”不是1到%2的整数")
                       .arg(GbkToQString(row.quantityCell), QString::number(kMaxTableQuantity));
            color = skipped;
            break;
        case TableRowStatus::Pages:
            content = GbkToQString(row.page[PageColumn::Content]);
            lines = GbkToQString(row.page[PageColumn::Lines]);
            repeats = RepeatsText(row.repeats);
            if (row.repeats.size() > 1)
                note = tr("分为%1个页面").arg(row.repeats.size());
            if (!row.fits) {
                note = note.isEmpty() ? QString() : note + tr("；");
                note += tr("超出可打印区域");
                color = refused;
            }
            break;
        }
        const QString texts[] = { QString::number(row.line), content, lines, repeats, note };
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setForeground(color);
            if (c == ContentColumn)
                item->setToolTip(texts[c]);
            preview_->setItem(r, c, item);
        }
    }
    shape_->setText(bytes_.empty() && file_->text().isEmpty()
            ? QString()
            : tr("共%1行数据，%2列。").arg(shape.rows).arg(shape.columns));
    import_->setEnabled(shape.rows > 0 && options.line1Column > 0);
}

} // namespace lumtrax

/*
 * Collects the fields of a numbered series of pages and shows at once what they would produce. A
 * change in any field runs Update, which reads everything through Series, has the result checked
 * against the room left, and then shows either the problem or a sample. The confirming button is
 * enabled only while there is no problem, so an accepted dialog has a series to return.
 */
#include "ui/dialogs/page_series_dialog.h"

#include "ui/dialogs/fixed_size_dialog.h"
#include "ui/dialogs/ok_close_buttons.h"
#include "ui/platform/qt_strings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace lumtrax {
namespace {

// The first line's step runs from 1 up to this; the second line's may also be zero or negative, so
// its number can stand still or count down.
constexpr int kMaxStep = 999'999;

QSpinBox* NumberBox(QWidget* parent, int low, int high, int value)
{
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// Empty when the text holds a character GBK cannot encode.
std::optional<std::string> Gbk(const QLineEdit* edit)
{
    return QStringToGbk(edit->text());
}

// A content as the sample shows it: the line break as " / ".
QString Shown(const std::string& content)
{
    QString text = GbkToQString(content);
    // The break is stored as the two characters backslash and n, not as a newline character.
    return text.replace(QStringLiteral("\\n"), QStringLiteral(" / "));
}

} // namespace

PageSeriesDialog::PageSeriesDialog(size_t room, QWidget* parent)
    : QDialog(parent)
    , room_(room)
{
    setWindowTitle(tr("插入序列页面"));
    // Spin boxes work with int, so the limit is converted once here.
    const int most = static_cast<int>(kMaxSeriesNumber);

    auto* first = new QGroupBox(tr("第一行"), this);
    auto* firstForm = new QFormLayout(first);
    line1_.prefix = new QLineEdit(first);
    line1_.start = NumberBox(first, 0, most, 1);
    end_ = NumberBox(first, 0, most, 10);
    line1_.step = NumberBox(first, 1, kMaxStep, 1);
    line1_.digits = NumberBox(first, 1, kMaxSeriesDigits, 1);
    line1_.suffix = new QLineEdit(first);
    firstForm->addRow(tr("前缀:"), line1_.prefix);
    firstForm->addRow(tr("起始数字:"), line1_.start);
    firstForm->addRow(tr("结束数字:"), end_);
    firstForm->addRow(tr("步长:"), line1_.step);
    firstForm->addRow(tr("位数(不足补0):"), line1_.digits);
    firstForm->addRow(tr("后缀:"), line1_.suffix);

    secondLine_ = new QGroupBox(tr("第二行"), this);
    // The check mark decides whether a second line exists; while it is off, Qt disables the fields
    // inside.
    secondLine_->setCheckable(true);
    secondLine_->setChecked(false);
    auto* secondForm = new QFormLayout(secondLine_);
    line2_.prefix = new QLineEdit(secondLine_);
    line2_.start = NumberBox(secondLine_, 0, most, 1);
    line2_.step = NumberBox(secondLine_, -kMaxStep, kMaxStep, 1);
    line2_.digits = NumberBox(secondLine_, 1, kMaxSeriesDigits, 1);
    line2_.suffix = new QLineEdit(secondLine_);
    secondForm->addRow(tr("前缀:"), line2_.prefix);
    secondForm->addRow(tr("起始数字:"), line2_.start);
    secondForm->addRow(tr("每页增加:"), line2_.step);
    secondForm->addRow(tr("位数(不足补0):"), line2_.digits);
    secondForm->addRow(tr("后缀:"), line2_.suffix);

    sample_ = new QLabel(this);
    sample_->setWordWrap(true);
    sample_->setMinimumWidth(sample_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);

    QDialogButtonBox* buttons = AddOkCloseButtons(this);
    // The helper returns just the button box, so the button to enable and disable is found by its
    // role.
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            ok_ = qobject_cast<QPushButton*>(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(first);
    layout->addWidget(secondLine_);
    layout->addWidget(sample_);
    layout->addWidget(buttons);
    MakeFixedSize(*this);

    for (const LineFields* line : { &line1_, &line2_ }) {
        connect(line->prefix, &QLineEdit::textChanged, this, &PageSeriesDialog::Update);
        connect(line->suffix, &QLineEdit::textChanged, this, &PageSeriesDialog::Update);
        for (QSpinBox* box : { line->start, line->step, line->digits })
            connect(box, &QSpinBox::valueChanged, this, &PageSeriesDialog::Update);
    }
    connect(end_, &QSpinBox::valueChanged, this, &PageSeriesDialog::Update);
    connect(secondLine_, &QGroupBox::toggled, this, &PageSeriesDialog::Update);
    // Sets the button and the sample for the starting values; ok_ and sample_ must exist by now.
    Update();
}

// Returns nothing when a prefix or suffix cannot be stored in GBK. Number limits that depend on
// the whole series are left to SeriesProblem in Update.
std::optional<PageSeries> PageSeriesDialog::Series() const
{
    auto read = [](const LineFields& fields) -> std::optional<SeriesLine> {
        std::optional<std::string> prefix = Gbk(fields.prefix);
        std::optional<std::string> suffix = Gbk(fields.suffix);
        if (!prefix || !suffix)
            return std::nullopt;
        return SeriesLine { std::move(*prefix), fields.start->value(), fields.step->value(),
            fields.digits->value(), std::move(*suffix) };
    };
    std::optional<SeriesLine> line1 = read(line1_);
    if (!line1)
        return std::nullopt;
    PageSeries series { std::move(*line1), end_->value(), std::nullopt };
    // Fields of an unchecked second line are not read, so bad text there does no harm. When it is
    // checked, a failure rejects the whole series instead of quietly dropping the line.
    if (secondLine_->isChecked()) {
        series.line2 = read(line2_);
        if (!series.line2)
            return std::nullopt;
    }
    return series;
}

void PageSeriesDialog::Update()
{
    const std::optional<PageSeries> series = Series();
    std::optional<std::string> problem;
    if (!series)
        problem = tr("前缀和后缀中有GBK编码不能表示的字符。").toStdString();
    else
        problem = SeriesProblem(*series, room_);
    // Done before the early return below, so the button follows the fields in both cases.
    ok_->setEnabled(!problem);
    if (problem) {
        sample_->setText(QString::fromStdString(*problem));
        return;
    }
    const size_t count = SeriesPageCount(*series);
    const QString comma = tr("，");
    // One text for one page: English says "page" there.
    const QString total = count == 1 ? tr("共%1个页面：", "one page") : tr("共%1个页面：");
    QString text = total.arg(count) + Shown(SeriesContent(*series, 0));
    // With 10 pages the sample shows contents 0 and 1, an ellipsis and content 9. With two pages
    // it shows 0 and 1 without the ellipsis, and with one page just the first.
    if (count > 2)
        text += comma + Shown(SeriesContent(*series, 1)) + comma + QStringLiteral("…");
    if (count > 1)
        text += comma + Shown(SeriesContent(*series, count - 1));
    sample_->setText(text);
}

std::optional<PageSeries> RunPageSeriesDialog(QWidget* parent, size_t room)
{
    PageSeriesDialog dialog(room, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Reads the fields again after closing; the dialog object still exists, hidden, until this
    // function returns.
    return dialog.Series();
}

} // namespace lumtrax

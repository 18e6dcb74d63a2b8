/*
 * Builds the font chooser and translates between the face names a page stores and the families
 * installed on this machine. Each row of the face list keeps the stored name as its text and the
 * installed family that draws it as item data, and the style list is filled from that second name.
 * Changes to face, style or size end in UpdateSample, which shows SampleFont; Chosen converts the
 * same font with ChosenFromQFont, so sample and result agree. The state at opening is kept in
 * opened_, which lets an untouched dialog return its preset exactly. A result that cannot be
 * stored is stopped in done, before the dialog closes.
 */
#include "ui/dialogs/font_choice.h"

#include "core/model/fit_test.h"
#include "ui/dialogs/fixed_size_dialog.h"
#include "ui/platform/font_setup.h"
#include "ui/platform/qt_strings.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumtrax {
namespace {

// The character set a page records for a face: Chinese faces are GB2312 (134), others ANSI
// (0). Qt chooses glyphs by face, so this is what the page file remembers, nothing more.
constexpr int kAnsiCharSet = 0;
constexpr int kGb2312CharSet = 134;

// Weight and drawing family may share one role number because they sit on items of different
// lists: weight and slant on the style rows, the drawing family on the face rows.
constexpr int kWeightRole = Qt::UserRole;
constexpr int kItalicRole = Qt::UserRole + 1;
constexpr int kDrawingRole = Qt::UserRole;

// The order here is the order in which the faces are offered. The names are UTF-8 and are
// converted with fromUtf8 before use.
const char* const kPortableFaces[]
    = { "宋体", "黑体", "楷体", "仿宋", "Arial", "Times New Roman", "Courier New", "Impact" };
const int kListedSizes[] = { 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36 };

int CharSetOf(const QString& face)
{
    const auto systems = QFontDatabase::writingSystems(DrawingFamily(face));
    return systems.contains(QFontDatabase::SimplifiedChinese) ? kGb2312CharSet : kAnsiCharSet;
}

// Ignores case, so that "arial" and "Arial" do not become two rows.
bool Listed(const QStringList& faces, const QString& face)
{
    return faces.contains(face, Qt::CaseInsensitive);
}

// Makes a list widthChars capital Ms wide and ten text lines high. The fixed sizes matter because
// the dialog takes its own size from its contents.
QListWidget* MakeList(QWidget* parent, int widthChars)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFixedWidth(list->fontMetrics().horizontalAdvance(QLatin1Char('M')) * widthChars);
    list->setFixedHeight(list->fontMetrics().height() * 10);
    return list;
}

} // namespace

QStringList PortableFaces()
{
    const FontSubstitutionTable& table = LabelFontTable();
    QStringList faces;
    for (const char* name : kPortableFaces) {
        const QString face = QString::fromUtf8(name);
        if (IsInstalledFamily(face))
            faces.append(face);
        else
            for (const QString& standIn : table.SubstitutesOf(face))
                if (IsInstalledFamily(standIn)) {
                    faces.append(face);
                    break;
                }
    }
    return faces;
}

QString DrawingFamily(const QString& face)
{
    if (IsInstalledFamily(face))
        return face;
    for (const QString& standIn : LabelFontTable().SubstitutesOf(face))
        if (IsInstalledFamily(standIn))
            return standIn;
    return QFontInfo(QFont(face)).family();
}

// Works on the name the font asks for, not on the family it resolves to, so a portable face keeps
// its name. Nothing is returned as soon as the name or the size fails a check.
std::optional<ChosenFont> ChosenFromQFont(const QFont& font, int dpiY)
{
    const QString family = font.family();
    if (family.isEmpty() || family.startsWith(QLatin1Char('@')))
        return std::nullopt;
    auto face = QStringToGbk(family);
    if (!face)
        return std::nullopt;
    // A font set in pixels reports no point size, so it is worked out from the pixels: 16 pixels
    // at 96 dpi give 16 * 72 / 96 = 12 points.
    int points = font.pointSize();
    if (points <= 0 && font.pixelSize() > 0)
        points = static_cast<int>(std::lround(font.pixelSize() * 72.0 / dpiY));
    if (points < 1 || points > kMaxFontPoints)
        return std::nullopt;
    ChosenFont chosen;
    chosen.charSet = CharSetOf(family);
    chosen.faceName = std::move(*face);
    chosen.height = PixelHeightForPoints(points, dpiY);
    chosen.weight = font.weight(); // Qt's weights are the logical font's: 400 normal, 700 bold
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return chosen;
}

// The widgets are built and filled first, then the preset is selected, and the signals are
// connected last, so the handlers do not run on a half-filled dialog. A dpiY of zero or less is
// replaced by 96, since the conversions divide by it.
FontChoiceDialog::FontChoiceDialog(
    const std::optional<ChosenFont>& preset, int dpiY, QWidget* parent)
    : QDialog(parent)
    , dpiY_(dpiY > 0 ? dpiY : 96)
    , preset_(preset)
{
    setWindowTitle(tr("字体"));

    families_ = MakeList(this, 20);
    styles_ = MakeList(this, 10);
    sizes_ = MakeList(this, 5);
    // The faces and their styles are the fonts' own names, never translated.
    families_->setObjectName(QStringLiteral("fontFamilies"));
    styles_->setObjectName(QStringLiteral("fontStyles"));
    sizeEdit_ = new QLineEdit(this);
    // A validator still lets unfinished text stand, such as an empty field, so Chosen checks the
    // number again.
    sizeEdit_->setValidator(new QIntValidator(1, kMaxFontPoints, sizeEdit_));
    sizeEdit_->setFixedWidth(sizes_->width());
    for (int size : kListedSizes)
        sizes_->addItem(QString::number(size));

    // The portable faces, the page's own face when the list lacks it, then the installed ones.
    QStringList faces = PortableFaces();
    if (preset) {
        const QString own = GbkToQString(preset->faceName);
        // An installed face is not put on top here; the loop over the installed families below
        // brings it in.
        if (!own.isEmpty() && !Listed(faces, own) && !IsInstalledFamily(own))
            faces.prepend(own);
    }
    // Rows below this index are the portable faces and the page's own face. They may be drawn by
    // another family, and the tool tip then names both.
    const int portable = static_cast<int>(faces.size());
    for (const QString& family : QFontDatabase::families()) {
        // Leaves out vertical faces, fonts private to the system, fonts that do not scale smoothly
        // and names already in the list.
        if (family.startsWith(QLatin1Char('@')) || QFontDatabase::isPrivateFamily(family)
            || !QFontDatabase::isSmoothlyScalable(family) || Listed(faces, family))
            continue;
        faces.append(family);
    }
    for (int i = 0; i < faces.size(); ++i) {
        auto* item = new QListWidgetItem(faces[i], families_);
        const QString drawing = DrawingFamily(faces[i]);
        item->setData(kDrawingRole, drawing);
        if (i < portable && drawing.compare(faces[i], Qt::CaseInsensitive) != 0)
            item->setToolTip(tr("本机以%1显示，页面保存为%2").arg(drawing, faces[i]));
    }

    sample_ = new QLabel(tr("AaBbYyZz 电缆标识 0123"), this);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setAlignment(Qt::AlignCenter);
    // Room for the largest size, so that the sample never has to be cut.
    QFont largest = font();
    largest.setPointSize(kMaxFontPoints);
    sample_->setFixedHeight(QFontMetrics(largest).height() + 8);
    sample_->setMinimumWidth(families_->width() + styles_->width());
    auto* sampleBox = new QGroupBox(tr("示例"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* familyLabel = new QLabel(tr("字体(&F):"), this);
    familyLabel->setBuddy(families_);
    auto* styleLabel = new QLabel(tr("字体样式(&Y):"), this);
    styleLabel->setBuddy(styles_);
    auto* sizeLabel = new QLabel(tr("大小(&S):"), this);
    sizeLabel->setBuddy(sizeEdit_);

    auto* grid = new QGridLayout;
    grid->addWidget(familyLabel, 0, 0);
    grid->addWidget(styleLabel, 0, 1);
    grid->addWidget(sizeLabel, 0, 2);
    grid->addWidget(families_, 1, 0, 2, 1);
    grid->addWidget(styles_, 1, 1, 2, 1);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(sizes_, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);
    MakeFixedSize(*this);

    // Open on the page's face, style and size, or on the first face.
    int row = 0;
    if (preset) {
        const QString own = GbkToQString(preset->faceName);
        for (int i = 0; i < families_->count(); ++i)
            if (families_->item(i)->text().compare(own, Qt::CaseInsensitive) == 0) {
                row = i;
                break;
            }
    }
    families_->setCurrentRow(row);
    FillStyles();
    if (preset)
        SelectStyle(preset->weight, preset->italic);
    const int points = preset ? PointsForPixelHeight(preset->height, dpiY_) : 12;
    // The edit field's signal is not connected yet, so the matching size row is selected by hand.
    // Sizes outside the range are shown clamped: 40 points appear as 36.
    SizeTyped(QString::number(std::clamp(points, 1, kMaxFontPoints)));
    sizeEdit_->setText(QString::number(std::clamp(points, 1, kMaxFontPoints)));

    // Weight and slant are read before FillStyles clears the list that holds them; the new face
    // then opens on its closest style, so bold stays bold where the face has it.
    connect(families_, &QListWidget::currentRowChanged, this, [this] {
        const QListWidgetItem* style = styles_->currentItem();
        const int weight = style ? style->data(kWeightRole).toInt() : QFont::Normal;
        const bool italic = style && style->data(kItalicRole).toBool();
        FillStyles();
        SelectStyle(weight, italic);
        UpdateSample();
    });
    connect(styles_, &QListWidget::currentRowChanged, this, &FontChoiceDialog::UpdateSample);
    // Clearing the current row sends an empty text, which must not wipe out what the user is
    // typing.
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (!size.isEmpty() && size != sizeEdit_->text())
            sizeEdit_->setText(size);
    });
    connect(sizeEdit_, &QLineEdit::textChanged, this, &FontChoiceDialog::SizeTyped);
    // Taken after all fields are set, because Chosen compares against it to tell whether anything
    // differs from the opening state.
    opened_ = Current();
    UpdateSample();
    families_->setFocus();
}

// Refills the styles for the current face, looked up under the drawing family, since the database
// may not know the stored name. No style is current afterwards until SelectStyle or the user picks
// one.
void FontChoiceDialog::FillStyles()
{
    styles_->clear();
    const QListWidgetItem* family = families_->currentItem();
    if (!family)
        return;
    const QString drawing = family->data(kDrawingRole).toString();
    for (const QString& style : QFontDatabase::styles(drawing)) {
        auto* item = new QListWidgetItem(style, styles_);
        item->setData(kWeightRole, QFontDatabase::weight(drawing, style));
        item->setData(kItalicRole, QFontDatabase::italic(drawing, style));
    }
    if (styles_->count() == 0) {
        // A face the database knows no styles of is drawn in its plain and bold forms.
        const struct
        {
            const char* name;
            int weight;
            bool italic;
        } plain[] = { { "Regular", QFont::Normal, false }, { "Bold", QFont::Bold, false },
            { "Italic", QFont::Normal, true }, { "Bold Italic", QFont::Bold, true } };
        for (const auto& style : plain) {
            auto* item = new QListWidgetItem(QString::fromUtf8(style.name), styles_);
            item->setData(kWeightRole, style.weight);
            item->setData(kItalicRole, style.italic);
        }
    }
}

void FontChoiceDialog::SelectStyle(int weight, bool italic)
{
    // The style of the same slant nearest in weight; of either slant when none has it.
    int best = -1;
    int bestCost = 0;
    for (int i = 0; i < styles_->count(); ++i) {
        const QListWidgetItem* item = styles_->item(i);
        // The penalty for the wrong slant is larger than any difference in weight. For 700 italic,
        // an italic of 400 costs 300 and an upright 700 costs 10000, so the italic wins. On equal
        // cost the earlier row stays.
        const int cost = std::abs(item->data(kWeightRole).toInt() - weight)
            + (item->data(kItalicRole).toBool() == italic ? 0 : 10000);
        if (best < 0 || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    styles_->setCurrentRow(std::max(best, 0));
}

// Keeps the size list in step with the edit field. "12" selects its row; "13" is not listed, so
// the list loses its current row, but the sample still changes to 13 points.
void FontChoiceDialog::SizeTyped(const QString& text)
{
    bool number = false;
    const int size = text.toInt(&number);
    const QList<QListWidgetItem*> listed = sizes_->findItems(text, Qt::MatchExactly);
    {
        // Without the blocker, setting the row here would send the list's signal back to the edit
        // field's handler.
        const QSignalBlocker blocker(sizes_);
        if (number && !listed.isEmpty())
            sizes_->setCurrentItem(listed.front());
        else
            sizes_->setCurrentItem(nullptr);
    }
    if (number && size > 0)
        UpdateSample();
}

// Compared as displayed text, so going to another face and back to the first values counts as
// unchanged. A list without a current row gives an empty string.
FontChoiceDialog::Selection FontChoiceDialog::Current() const
{
    Selection selection;
    if (const QListWidgetItem* family = families_->currentItem())
        selection.face = family->text();
    if (const QListWidgetItem* style = styles_->currentItem())
        selection.style = style->text();
    selection.size = sizeEdit_->text();
    return selection;
}

QFont FontChoiceDialog::SampleFont() const
{
    const Selection selection = Current();
    QFont font(selection.face);
    font.setPointSize(std::clamp(selection.size.toInt(), 1, kMaxFontPoints));
    if (const QListWidgetItem* style = styles_->currentItem()) {
        font.setWeight(static_cast<QFont::Weight>(style->data(kWeightRole).toInt()));
        font.setItalic(style->data(kItalicRole).toBool());
    }
    // No effects are offered: the page's underline and strike-out stay as they are.
    font.setUnderline(preset_ && preset_->underline);
    font.setStrikeOut(preset_ && preset_->strikeOut);
    return font;
}

void FontChoiceDialog::UpdateSample()
{
    sample_->setFont(SampleFont());
}

std::optional<ChosenFont> FontChoiceDialog::Chosen() const
{
    // Returning the preset itself avoids a round trip through whole points and the clamped range:
    // a page font of 40 points, shown as 36, comes back unchanged.
    if (preset_ && Current() == opened_)
        return preset_;
    const Selection selection = Current();
    bool number = false;
    const int points = selection.size.toInt(&number);
    // The typed number is checked here because SampleFont clamps it and would hide a bad entry.
    if (!number || points < 1 || points > kMaxFontPoints)
        return std::nullopt;
    return ChosenFromQFont(SampleFont(), dpiY_);
}

// Both buttons end here through accept and reject. Returning without calling the base class keeps
// the dialog open after the warning; cancelling is never held up.
void FontChoiceDialog::done(int result)
{
    if (result == QDialog::Accepted && !Chosen()) {
        QMessageBox::warning(
            this, tr("提示信息"), tr("请选择一种名称可用GBK编码保存、大小在1到36磅之间的字体。"));
        return;
    }
    QDialog::done(result);
}

std::optional<ChosenFont> RunFontChoiceDialog(
    QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY)
{
    FontChoiceDialog dialog(preset, dpiY, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Holds a font at this point, since done refuses to accept without one.
    return dialog.Chosen();
}

} // namespace lumtrax

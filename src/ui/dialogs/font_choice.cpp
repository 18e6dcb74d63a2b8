#include "ui/dialogs/font_choice.h"

#include "core/model/fit_test.h"
#include "core/model/gbk.h"
#include "ui/platform/qt_strings.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QStringListModel>

#include <cmath>

namespace lumtrax {
namespace {

// The character set a page records for a face: Chinese faces are GB2312 (134), others ANSI
// (0). Qt chooses glyphs by face, so this is what the page file remembers, nothing more.
constexpr int kAnsiCharSet = 0;
constexpr int kGb2312CharSet = 134;

int CharSetOf(const QString& family)
{
    const auto systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::SimplifiedChinese) ? kGb2312CharSet : kAnsiCharSet;
}

// Removes the rows of a string list that `drop` picks, after the dialog has refilled it.
template<typename Drop> void FilterList(QListView* list, Drop drop)
{
    auto* model = qobject_cast<QStringListModel*>(list->model());
    if (!model)
        return;
    auto apply = [model, drop] {
        for (int row = model->rowCount() - 1; row >= 0; --row)
            if (drop(model->index(row).data().toString()))
                model->removeRows(row, 1);
    };
    QObject::connect(model, &QAbstractItemModel::modelReset, list, apply);
    apply();
}

} // namespace

QFont PresetFont(const ChosenFont& preset, int dpiY)
{
    // The dialog counts in points, as the page does.
    QFont font(GbkToQString(preset.faceName));
    if (!QFontDatabase::families().contains(font.family()))
        font.setFamily(QFontInfo(font).family());
    font.setPointSize(std::max(1, PointsForPixelHeight(preset.height, dpiY)));
    font.setWeight(preset.weight == 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(preset.italic);
    font.setUnderline(preset.underline);
    font.setStrikeOut(preset.strikeOut);
    return font;
}

std::optional<ChosenFont> ChosenFromQFont(const QFont& font, int dpiY)
{
    const QString family = font.family();
    if (family.isEmpty() || family.startsWith(QLatin1Char('@')))
        return std::nullopt;
    auto face = QStringToGbk(family);
    if (!face)
        return std::nullopt;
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

FontChoiceDialog::FontChoiceDialog(
    const std::optional<ChosenFont>& preset, int dpiY, QWidget* parent)
    : QFontDialog(parent)
    , dpiY_(dpiY > 0 ? dpiY : 96)
{
    setWindowTitle(QStringLiteral("字体"));
    setOptions(QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
    LimitLists();
    if (preset) {
        const QFont font = PresetFont(*preset, dpiY_);
        presetFace_ = preset->faceName;
        presetFamily_ = font.family();
        setCurrentFont(font);
    }
}

void FontChoiceDialog::LimitLists()
{
    // The dialog's parts are reached by their kinds: three lists (faces, styles, sizes), the
    // size field with its number validator, and the effects group.
    const auto lists = findChildren<QListView*>();
    for (QListView* list : lists) {
        auto* model = qobject_cast<QStringListModel*>(list->model());
        if (!model)
            continue;
        bool numeric = model->rowCount() > 0;
        for (int row = 0; row < model->rowCount() && numeric; ++row)
            model->index(row).data().toString().toInt(&numeric);
        if (numeric)
            FilterList(list, [](const QString& size) { return size.toInt() > kMaxFontPoints; });
        else
            FilterList(list, [](const QString& face) { return face.startsWith(QLatin1Char('@')); });
    }
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (qobject_cast<const QIntValidator*>(edit->validator()))
            edit->setValidator(new QIntValidator(1, kMaxFontPoints, edit));
    }
    // The effects are the group of check boxes (the sample is a group too).
    for (QGroupBox* group : findChildren<QGroupBox*>())
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
}

std::optional<ChosenFont> FontChoiceDialog::Chosen() const
{
    auto chosen = ChosenFromQFont(currentFont(), dpiY_);
    if (chosen && !presetFace_.empty() && currentFont().family() == presetFamily_)
        chosen->faceName = presetFace_;
    return chosen;
}

void FontChoiceDialog::done(int result)
{
    if (result == QDialog::Accepted && !Chosen()) {
        QMessageBox::warning(this, QStringLiteral("提示信息"),
            QStringLiteral("请选择一种名称可用GBK编码保存、大小在1到36磅之间的字体。"));
        return;
    }
    QFontDialog::done(result);
}

std::optional<ChosenFont> RunFontChoiceDialog(
    QWidget* parent, const std::optional<ChosenFont>& preset, int dpiY)
{
    FontChoiceDialog dialog(preset, dpiY, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

} // namespace lumtrax

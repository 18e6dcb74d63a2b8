/*
 * Loads small files from a temporary directory into the table import dialog and reads back its
 * boxes, labels and preview after each choice. Load() detects encoding, separator and header and
 * fills the column boxes; each later change of a box must show in the preview at once, and
 * Options() reports the choices. Columns are numbered from 1 in the boxes' data, with 0 for none.
 * The preview table is the main evidence, so most checks compare one of its columns as a list of
 * texts.
 */
#include "ui/dialogs/table_import_dialog.h"

#include "core/model/fake_font_measurer.h"
#include "core/model/gbk.h"
#include "support/temp_dir.h"
#include "support/ui/combo_keys.h"
#include "support/ui/scripted_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace lumtrax {
namespace {

using test::ChooseByKeys;
using test::TempDir;
using test::WriteFileBytes;
using D = TableImportDialog;

class TableImportDialogTest : public testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    // Reads the column from top to bottom. Each cell needs an item, even an empty one, because
    // item() returns null for a cell that was never filled.
    QStringList PreviewColumn(const D& dialog, int column)
    {
        QStringList texts;
        for (int row = 0; row < dialog.PreviewTable()->rowCount(); ++row)
            texts << dialog.PreviewTable()->item(row, column)->text();
        return texts;
    }
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    TempDir dir;
    test::FakeFontMeasurer measurer;
    // Built from the measurer, so it has to stay declared below it.
    FitContext fit { measurer, 96, 96 };
    test::ScriptedServices services;
    // A byte order mark, semicolons and a title line give the detection something to find. The
    // second data row has no wire number, and the last quantity is large enough to be split.
    const std::string wires = "\xEF\xBB\xBF线号;终点;数量\r\nW101;-K1:A1;2\r\n;-X1:9;1\r\n"
                              "24V+;-X2:1;250\r\n";
};

TEST_F(TableImportDialogTest, ShowsWhatItDetectsAndTheColumnsByName)
{
    PageRecord selected = DefaultPage();
    D dialog(&selected, fit, services);
    ASSERT_TRUE(dialog.Load(QString::fromStdString(Write("wires.csv", wires))));
    EXPECT_EQ(dialog.EncodingBox()->currentText(), QStringLiteral("UTF-8"));
    EXPECT_EQ(dialog.SeparatorBox()->currentData().toInt(), ';');
    EXPECT_TRUE(dialog.HeaderBox()->isChecked());
    EXPECT_EQ(dialog.DetectedLabel()->text(),
        QStringLiteral("检测结果：UTF-8（带BOM），分号分隔，第一行是标题"));
    EXPECT_EQ(Items(dialog.Line1Box()),
        (QStringList { QStringLiteral("第1列：线号"), QStringLiteral("第2列：终点"),
            QStringLiteral("第3列：数量") }));
    EXPECT_EQ(Items(dialog.QuantityBox()).first(), QStringLiteral("（无）"));
    // The title line is not counted as data, so four lines give three rows.
    EXPECT_EQ(dialog.ShapeLabel()->text(), QStringLiteral("共3行数据，3列。"));
    EXPECT_TRUE(dialog.SelectedFormatButton()->isChecked());
    EXPECT_TRUE(dialog.ImportButton()->isEnabled());

    // Line 1 alone to begin with; the row without a wire number says why it is skipped.
    EXPECT_EQ(PreviewColumn(dialog, D::LineColumn),
        (QStringList { QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4") }));
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn),
        (QStringList { QStringLiteral("W101"), QString(), QStringLiteral("24V+") }));
    EXPECT_EQ(PreviewColumn(dialog, D::NoteColumn)[1], QStringLiteral("跳过：第一行内容为空"));
}

TEST_F(TableImportDialogTest, ThePreviewFollowsEveryChoiceAtOnce)
{
    D dialog(nullptr, fit, services);
    ASSERT_TRUE(dialog.Load(QString::fromStdString(Write("wires.csv", wires))));

    ChooseByKeys(dialog.SeparatorBox(), int(','));
    EXPECT_EQ(dialog.Line1Box()->count(), 1);
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn).first(), QStringLiteral("W101;-K1:A1;2"));
    ChooseByKeys(dialog.SeparatorBox(), int(';'));

    ChooseByKeys(dialog.Line2Box(), 2);
    ChooseByKeys(dialog.QuantityBox(), 3);
    // The two lines of a label are shown joined by a visible backslash and n, not by a real line
    // break.
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn),
        (QStringList {
            QStringLiteral("W101\\n-K1:A1"), QString(), QStringLiteral("24V+\\n-X2:1") }));
    EXPECT_EQ(PreviewColumn(dialog, D::LinesColumn)[0], QStringLiteral("2"));
    // A page repeats at most 100 times, so 250 becomes 100+100+50 on three pages, as the note
    // says. The skipped row has no repeat at all.
    EXPECT_EQ(PreviewColumn(dialog, D::RepeatColumn),
        (QStringList { QStringLiteral("2"), QString(), QStringLiteral("100+100+50") }));
    EXPECT_EQ(PreviewColumn(dialog, D::NoteColumn)[2], QStringLiteral("分为3个页面"));

    // Without the header the names become a row, and a quantity of "数量" skips it.
    QTest::mouseClick(dialog.HeaderBox(), Qt::LeftButton);
    EXPECT_FALSE(dialog.HeaderBox()->isChecked());
    EXPECT_EQ(dialog.QuantityBox()->currentData().toInt(), 3); // the mapping stays
    EXPECT_EQ(PreviewColumn(dialog, D::LineColumn).first(), QStringLiteral("1"));
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn).first(), QStringLiteral("线号\\n终点"));
    EXPECT_EQ(PreviewColumn(dialog, D::NoteColumn).first(),
        QStringLiteral("跳过：数量“数量”不是1到10000的整数"));

    const TableImportOptions options = dialog.Options();
    EXPECT_EQ(options.separator, ';');
    EXPECT_FALSE(options.header);
    EXPECT_EQ(options.line1Column, 1);
    EXPECT_EQ(options.line2Column, 2);
    EXPECT_EQ(options.quantityColumn, 3);
    EXPECT_EQ(options.encoding, TableEncoding::Utf8);
}

TEST_F(TableImportDialogTest, EscapesAndFormatChoicesReachThePreview)
{
    PageRecord selected = DefaultPage();
    // Font and length are set on the selected page because the preview judges the fit by that
    // page's format as long as it is the chosen one.
    selected[PageColumn::Font] = ToGbk("0,Arial,16,b,6mm全");
    selected[PageColumn::Length] = ToGbk("居中,20");
    D dialog(&selected, fit, services);
    ASSERT_TRUE(dialog.Load(QString::fromStdString(Write("esc.csv", "W1\\A00110\r\nW2\r\n"))));
    // The single backslash of the file is doubled in the content, so it counts as plain text and
    // not as the start of an escape.
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn).first(), QStringLiteral("W1\\\\A00110"));
    // Under the selected page's 6 mm font in a 20 mm label it does not fit.
    EXPECT_EQ(PreviewColumn(dialog, D::NoteColumn).first(), QStringLiteral("超出可打印区域"));

    // With this box ticked the backslash goes through undoubled, and the text keeps its escape.
    QTest::mouseClick(dialog.KeepEscapesBox(), Qt::LeftButton);
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn).first(), QStringLiteral("W1\\A00110"));
    // The same text fits under the default format, so the note disappears although the file has
    // not changed.
    QTest::mouseClick(dialog.DefaultFormatButton(), Qt::LeftButton);
    EXPECT_EQ(PreviewColumn(dialog, D::NoteColumn).first(), QString());
    EXPECT_EQ(dialog.Options().format, DefaultPage());
}

TEST_F(TableImportDialogTest, BrowseReadsAnotherFileAndStartsItsMappingAfresh)
{
    D dialog(nullptr, fit, services);
    // No page was passed in, so there is no selected format to offer and the default one is
    // chosen.
    EXPECT_FALSE(dialog.SelectedFormatButton()->isEnabled());
    EXPECT_TRUE(dialog.DefaultFormatButton()->isChecked());
    ASSERT_TRUE(dialog.Load(QString::fromStdString(Write("wires.csv", wires))));
    // Set away from none so that the reset by the next file can be seen.
    ChooseByKeys(dialog.QuantityBox(), 3);

    const std::string gbk = Write("gbk.txt", ToGbk("电机1,端子3\r\nM1,X1\r\n"));
    QString current;
    // Answers in place of the file chooser and keeps the path the dialog passes as its current
    // file. It has to be set before the browse button is clicked.
    services.tableFile = [&](QWidget*, const QString& file) {
        current = file;
        return std::optional<QString>(QString::fromStdString(gbk));
    };
    QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    EXPECT_EQ(current.toStdString(), dir.File("wires.csv"));
    EXPECT_EQ(dialog.FileField()->text().toStdString(), gbk);
    EXPECT_EQ(dialog.EncodingBox()->currentText(), QStringLiteral("GBK"));
    EXPECT_EQ(dialog.SeparatorBox()->currentData().toInt(), ',');
    // The new file has only two columns, so a quantity column of 3 could not carry over; the box
    // is back at none.
    EXPECT_EQ(dialog.QuantityBox()->currentData().toInt(), 0);
    // Both lines appear as data, so no title line was detected in this file.
    EXPECT_EQ(PreviewColumn(dialog, D::ContentColumn),
        (QStringList { QStringLiteral("电机1"), QStringLiteral("M1") }));

    // Read as UTF-8 the GBK bytes are no characters: each becomes "?".
    ChooseByKeys(dialog.EncodingBox(), static_cast<int>(TableEncoding::Utf8));
    EXPECT_TRUE(PreviewColumn(dialog, D::ContentColumn).first().contains(QLatin1Char('?')));
}

TEST_F(TableImportDialogTest, NothingToImportOrNoFile)
{
    D dialog(nullptr, fit, services);
    EXPECT_FALSE(dialog.ImportButton()->isEnabled());
    // A path that does not exist and a directory both make Load() return false.
    EXPECT_FALSE(dialog.Load(QString::fromStdString(dir.File("missing.csv"))));
    EXPECT_FALSE(dialog.Load(QString::fromStdString(dir.path().string())));
    // Lines that are blank or hold only spaces still load, but they give no rows, so the import
    // button stays disabled.
    ASSERT_TRUE(dialog.Load(QString::fromStdString(Write("blank.csv", "\r\n  \r\n\r\n"))));
    EXPECT_FALSE(dialog.ImportButton()->isEnabled());
    EXPECT_EQ(dialog.PreviewTable()->rowCount(), 0);
}

} // namespace
} // namespace lumtrax

// 文件 → 导入表格... and a .csv chosen in 导入...: the file chooser, the dialog driven with keys
// and clicks, the pages it leaves and the message after it.

#include "ui/shell/shell_fixture.h"

#include "core/document/table_import.h"
#include "support/ui/combo_keys.h"
#include "support/ui/modal_widget.h"
#include "ui/dialogs/table_import_dialog.h"
#include "ui/shell/import_export_commands.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace lumtrax {
namespace {

using test::ChooseByKeys;
using test::RecordingPrompts;
using test::ShellTest;
using test::WhenModal;
using test::WriteFileBytes;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;
using Entries = std::vector<RecordingPrompts::Entry>;
using Strings = std::vector<std::string>;

// Each test opens two pages and runs the import with the first one selected, so new pages must
// land between A and B. The dialog is modal and runs inside Trigger, so its WhenModal callback has
// to be set up beforehand.
class TableImportCommandTest : public ShellTest
{
protected:
    // A document of two pages, the first selected and framed.
    void OpenTwo()
    {
        Open(WriteLabel("two.lab", { "A", "B" }));
        // Written straight to the page list, not through a command, so the document still counts
        // as unmodified, which the cancel test relies on. B keeps the default 无, which shows whose
        // frame the new pages took.
        pages().SetText(0, PageColumn::Border, ToGbk("方框"));
        Select({ 0 });
    }
    std::string WriteCsv(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }
    void ChooseTable(const std::string& path)
    {
        // Holds the path by value because it is called after ChooseTable has returned.
        services.tableFile = [this, path](QWidget*, const QString&) {
            ++chooserRuns;
            return std::optional<QString>(QString::fromStdString(path));
        };
    }
    Strings Column(PageColumn column)
    {
        Strings out;
        for (size_t row = 0; row < pages().size(); ++row)
            out.push_back(GbkToUtf8(pages().text(row, column)));
        return out;
    }

    int chooserRuns = 0;
};

TEST_F(TableImportCommandTest, ChooseTheFileChangeTheSeparatorMapThreeColumnsImport)
{
    OpenTwo();
    // Most rows split alike at their commas, so the comma is taken for the separator; the user
    // knows the export used semicolons (the rows without a quantity and target have none).
    const std::string csv = WriteCsv("wires.csv",
        "Wire,Target;Qty;Target\r\n"
        "W101,a;2;-K1:A1\r\n"
        "24V+,b;250;-X2:1\r\n"
        ";1;-X1:9\r\n"
        "W103,d\r\n"
        "W104,e\r\n"
        "W105,f\r\n");
    ChooseTable(csv);
    bool ran = false;
    WhenModal<TableImportDialog>([&](TableImportDialog* dialog) {
        ran = true;
        EXPECT_EQ(dialog->SeparatorBox()->currentData().toInt(), ',');
        // Split at semicolons, the first field is "W101,a" with its comma kept, and the widest row
        // has three fields, hence the three entries checked next.
        ChooseByKeys(dialog->SeparatorBox(), int(';'));
        ASSERT_EQ(dialog->Line1Box()->count(), 3);
        // Columns count from 1: the wire is 1, the target 3 and the quantity 2.
        ChooseByKeys(dialog->Line1Box(), 1);
        ChooseByKeys(dialog->Line2Box(), 3);
        ChooseByKeys(dialog->QuantityBox(), 2);
        // The header is not a preview row, so row 1 is 24V+. Its 250 is split at the limit of 100
        // repeats a page: 100 + 100 + 50.
        EXPECT_EQ(dialog->PreviewTable()->item(1, TableImportDialog::RepeatColumn)->text(),
            QStringLiteral("100+100+50"));
        QTest::mouseClick(dialog->ImportButton(), Qt::LeftButton);
    });
    Trigger(C::ImportTable);
    // The expectations inside the callback mean something only if the dialog really opened.
    ASSERT_TRUE(ran);
    EXPECT_EQ(chooserRuns, 1);

    // The seven new pages are one for W101, three for 24V+ and one each for W103 to W105. The row
    // without a wire gives none. A backslash and the letter n, two characters, separate the lines;
    // a row without a target gets no separator.
    EXPECT_EQ(Column(PageColumn::Content),
        (Strings { "A", "W101,a\\n-K1:A1", "24V+,b\\n-X2:1", "24V+,b\\n-X2:1", "24V+,b\\n-X2:1",
            "W103,d", "W104,e", "W105,f", "B" }));
    // A missing quantity counts as 1.
    EXPECT_EQ(
        Column(PageColumn::Repeat), (Strings { "1", "2", "100", "100", "50", "1", "1", "1", "1" }));
    EXPECT_EQ(Column(PageColumn::Lines), (Strings { "1", "2", "2", "2", "2", "1", "1", "1", "1" }));
    // The new pages have the selected page's frame; the numbers follow the positions.
    EXPECT_EQ(Column(PageColumn::Border),
        (Strings { "方框", "方框", "方框", "方框", "方框", "方框", "方框", "方框", "无" }));
    EXPECT_EQ(Numbers(), (Strings { "1", "2", "3", "4", "5", "6", "7", "8", "9" }));
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_TRUE(state().modified);
    EXPECT_EQ(prompts.log,
        (Entries { { Kind::Information,
            "导入完毕！共导入7个页面数据。\n数量大于100的1行分成了多个页面，每个页面最多重复100次。"
            "\n跳过1行：第一行内容为空1行（第4行）。" } }));
}

TEST_F(TableImportCommandTest, ACsvChosenInImportGoesTheSameWayAndCancelChangesNothing)
{
    OpenTwo();
    // The capital extension checks that case does not matter when a .csv is recognised.
    const std::string csv = WriteCsv("list.CSV", "W1\r\nW2\r\n");
    services.importFile
        = [&](QWidget*) { return std::optional<QString>(QString::fromStdString(csv)); };

    WhenModal<TableImportDialog>([](TableImportDialog* dialog) { dialog->reject(); });
    Trigger(C::Import);
    EXPECT_EQ(Contents(), (Strings { "A", "B" }));
    EXPECT_FALSE(state().modified);
    EXPECT_TRUE(prompts.log.empty());

    WhenModal<TableImportDialog>([](TableImportDialog* dialog) {
        QRadioButton* button = dialog->DefaultFormatButton();
        // Aimed at the indicator near the left edge, since a click in the middle can miss when the
        // button is wider than its text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QTest::mouseClick(dialog->ImportButton(), Qt::LeftButton);
    });
    Trigger(C::Import);
    EXPECT_EQ(Contents(), (Strings { "A", "W1", "W2", "B" }));
    // With the default format chosen, the new pages do not take the frame of the selected page.
    EXPECT_EQ(Column(PageColumn::Border), (Strings { "方框", "无", "无", "无" }));
    EXPECT_EQ(prompts.Texts(), (Strings { "导入完毕！共导入2个页面数据。" }));
}

TEST_F(TableImportCommandTest, PagesThatDoNotFitAreSelectedAndShown)
{
    OpenTwo();
    std::string csv = "W1\r\n" + std::string(60, 'X') + "\r\n";
    for (int i = 0; i < 200; ++i)
        csv += "W" + std::to_string(1000 + i) + "\r\n";
    csv += std::string(70, 'Y') + "\r\n";
    ChooseTable(WriteCsv("long.csv", csv));
    WhenModal<TableImportDialog>([](TableImportDialog* dialog) { dialog->accept(); });
    Trigger(C::ImportTable);
    // A is row 0 and W1 row 1, so the 60 X are row 2. The 200 short pages fill rows 3 to 202,
    // which puts the 70 Y in row 203.
    EXPECT_EQ(pages().SelectedRows(), (std::vector<size_t> { 2, 203 }));
    EXPECT_EQ(pages().text(2, PageColumn::Content), std::string(60, 'X')); // not cut
    ASSERT_EQ(prompts.log.size(), 1u);
    EXPECT_NE(prompts.log[0].text.find("其中2个页面超出打印机可打印的区域，已选中这些页面。"),
        std::string::npos);
}

TEST_F(TableImportCommandTest, AFileThatCannotBeReadShowsTheImportMessage)
{
    OpenTwo();
    // This file is never written, so reading it fails. No WhenModal callback is set, as the
    // command is expected to stop at the message.
    ChooseTable(dir.File("missing.csv"));
    Trigger(C::ImportTable);
    EXPECT_EQ(prompts.log,
        (Entries { { Kind::Warning, "打开导入文件时出错。\n请查看该文件是否正在被使用。" } }));
    EXPECT_EQ(Contents(), (Strings { "A", "B" }));
    EXPECT_TRUE(Enabled(C::ImportTable));
}

} // namespace
} // namespace lumtrax

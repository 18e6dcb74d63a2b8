// Files dropped onto the main window: a label file opens as 打开 opens it (after the save
// question), text files and tables import as 导入... imports them, one undo step each, and
// anything else is not taken.

#include "ui/shell/shell_fixture.h"

#include "core/document/edit_history.h"
#include "support/ui/modal_widget.h"
#include "ui/dialogs/table_import_dialog.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace lumtrax {
namespace {

using test::RecordingPrompts;
using test::ShellTest;
using test::WhenModal;
using test::WriteFileBytes;
using C = EditorCommand;
using Kind = RecordingPrompts::Kind;
using Strings = std::vector<std::string>;

class FileDropTest : public ShellTest
{
protected:
    std::string WriteText(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    // Drags the files over the page list and drops them as the window system delivers it:
    // the enter event first, then, when it was accepted, the drop. True when it was accepted.
    bool Drop(const std::vector<std::string>& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        data.setUrls(urls);
        // The grid takes no drops of its own: they reach the window it sits in.
        QWidget* target = grid().viewport();
        while (target && !target->acceptDrops())
            target = target->parentWidget();
        EXPECT_EQ(target, &window());
        if (!target)
            return false;
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
        return drop.isAccepted();
    }
};

TEST_F(FileDropTest, ALabelFileOpensAfterTheSaveQuestion)
{
    const std::string first = WriteLabel("first.lab", { "A", "B" });
    const std::string second = WriteLabel("second.LAB", { "X", "Y", "Z" });
    Open(first);
    Trigger(C::InsertPage);
    ASSERT_TRUE(state().modified);

    // Cancel keeps the changed document.
    prompts.answers = { Answer::Cancel };
    ASSERT_TRUE(Drop({ second }));
    EXPECT_EQ(prompts.log.front().kind, Kind::YesNoCancel);
    EXPECT_EQ(pages().size(), 3u);
    EXPECT_EQ(state().documentPath, first);

    // No: the dropped file is the document now, under its own name.
    prompts.log.clear();
    prompts.answers = { Answer::No };
    ASSERT_TRUE(Drop({ second }));
    EXPECT_EQ(Contents(), (Strings { "X", "Y", "Z" }));
    EXPECT_EQ(state().documentPath, second);
    EXPECT_FALSE(state().modified);
    EXPECT_NE(window().windowTitle().indexOf(QStringLiteral("second.LAB")), -1);
    EXPECT_FALSE(view().history().CanUndo()) << "an opened file starts a new history";
}

TEST_F(FileDropTest, TextFilesAndTablesImportBehindTheSelectedPageEachAsOneStep)
{
    Open(WriteLabel("doc.lab", { "A", "B" }));
    Select({ 0 });
    const std::string text = WriteText("wires.txt", "W1\r\nW2\r\n");
    const std::string table = WriteText("list.csv", "T1\r\nT2\r\n");

    WhenModal<TableImportDialog>(
        [](TableImportDialog* dialog) { QTest::mouseClick(dialog->ImportButton(), Qt::LeftButton); });
    ASSERT_TRUE(Drop({ text, table }));
    // In the order dropped, as two runs of 导入... would: the text behind the selected page,
    // then the table behind the first selected one after that import.
    ASSERT_TRUE(QTest::qWaitFor([this] { return pages().size() == 6u; }, 10000));
    EXPECT_EQ(Contents(), (Strings { "A", "W1", "T1", "T2", "W2", "B" }));
    EXPECT_TRUE(state().modified);
    EXPECT_EQ(view().history().UndoKind(), EditKind::Import);
    ASSERT_TRUE(view().history().Undo());
    EXPECT_EQ(Contents(), (Strings { "A", "W1", "W2", "B" })) << "the table was one step";
    ASSERT_TRUE(view().history().Undo());
    EXPECT_EQ(Contents(), (Strings { "A", "B" })) << "the text file another";
}

TEST_F(FileDropTest, OtherFilesAndALabelFileWithOthersAreNotTaken)
{
    Open(WriteLabel("doc.lab", { "A" }));
    const std::string lab = WriteLabel("other.lab", { "X" });
    const std::string text = WriteText("w.txt", "W\r\n");
    const std::string picture = WriteText("p.png", "x");
    for (const std::vector<std::string>& files :
        { std::vector<std::string> { picture }, { text, picture }, { lab, text }, { lab, lab } }) {
        EXPECT_FALSE(Drop(files)) << files.size() << " files, the first " << files.front();
    }
    EXPECT_EQ(Contents(), (Strings { "A" }));
    EXPECT_TRUE(prompts.log.empty());
}

} // namespace
} // namespace lumtrax

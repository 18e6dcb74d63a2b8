/*
 * Opens Qt's own file chooser on a directory with two files of known size, after FitFileDialog has
 * adjusted it, and measures whether the detail columns are wide enough for their texts. The dialog
 * has to be shown and its model filled before the widths mean anything.
 */
#include "ui/platform/file_dialogs.h"

#include "support/temp_dir.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>

namespace lumtrax {
namespace {

// Qt's own file chooser cut "191 bytes" to "191...tes" and the date to "18 Dec...:58:37".
TEST(FileDialogs, TheSizeTypeAndDateColumnsShowTheirWholeTexts)
{
    test::TempDir dir;
    std::ofstream(dir.File("三页.lab")) << std::string(191, 'x');
    std::ofstream(dir.File("wires.csv")) << std::string(123456, 'x');

    QFileDialog dialog(
        nullptr, QStringLiteral("打开"), QString::fromStdString(dir.path().string()));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    FitFileDialog(dialog);
    dialog.show();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    // The file system model reads the directory in the background, so the rows appear only while
    // events are being processed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 2; }));

    // The view draws an item's text with this margin on both sides.
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < 2; ++row) {
        for (int column : { 1, 2, 3 }) {
            const QString text
                = view->model()->index(row, column, view->rootIndex()).data().toString();
            EXPECT_LE(metrics.horizontalAdvance(text) + margin, view->header()->sectionSize(column))
                << text.toStdString();
        }
    }
    EXPECT_GE(dialog.width(), 800);
}

} // namespace
} // namespace lumtrax

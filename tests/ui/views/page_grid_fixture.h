#pragma once

// A page grid in a shown, active window with a few pages, for tests that drive it with QTest
// mouse and key events.

#include "core/document/edit_history.h"
#include "core/document/editor_state.h"
#include "core/model/gbk.h"
#include "support/recording_prompts.h"
#include "ui/platform/font_setup.h"
#include "ui/views/page_list_view.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace lumtrax::test {

class PageGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallFontSubstitutions(); // as the programs do before any window
        window = std::make_unique<QWidget>();
        window->resize(900, 400);
        view = new PageListView(state, prompts, history, window.get());
        // Every click, key and edit of these tests runs under the model's own checks.
        new QAbstractItemModelTester(
            view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal, view->model());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        QApplication::processEvents();
    }

    // Appends pages with the default format; page i's content is "page i+1".
    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i) {
            const size_t row = state.pages.size();
            PageRecord page = DefaultPage(static_cast<int>(row) + 1);
            page[PageColumn::Content] = "page " + std::to_string(row + 1);
            state.pages.SetUpColumns();
            state.pages.InsertRow(row, page);
        }
        QApplication::processEvents();
    }

    QPoint CellCentre(int row, int column) const
    {
        return view->visualRect(view->model()->index(row, column)).center();
    }

    void Click(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, CellCentre(row, column));
        QApplication::processEvents();
    }

    // First click selects and focuses the row, the second opens the cell's editor.
    void OpenEditor(int row, int column)
    {
        Click(row, column);
        Click(row, column);
    }

    // Types a text as key presses carrying its characters (any script, unlike keyClicks).
    static void Type(QWidget* widget, const QString& text)
    {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(
                QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length;
        }
    }

    std::string Cell(int row, PageColumn column) const
    {
        return std::string(state.pages.text(static_cast<size_t>(row), column));
    }

    EditorState state;
    EditHistory history { state }; // made after the state and gone before it
    RecordingPrompts prompts;
    std::unique_ptr<QWidget> window;
    PageListView* view = nullptr;
};

} // namespace lumtrax::test

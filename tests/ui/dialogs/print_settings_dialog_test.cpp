/*
 * Drives the print settings dialog with simulated mouse and key input and checks what ends up in
 * its fields, in the editor state and in the settings file. Some tests build the dialog directly
 * and read its fields back; others go through RunPrintSettingsCommand, where the steps run as a
 * callback while the dialog is modal and the results are checked once the command has returned.
 * Widgets are looked up by object name, so those names are part of what the tests rely on. The
 * last tests cover the job summary: its numbers, and how a long computation is split between
 * events, dropped, paused and reused.
 */
#include "ui/dialogs/print_settings_dialog.h"

#include "core/document/editor_state.h"
#include "core/model/gbk.h"
#include "core/model/settings_file.h"
#include "support/temp_dir.h"

#include "support/ui/modal_widget.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace lumtrax {
namespace {

// Searches the whole tree below `parent` by object name. A missing child is recorded as a failure
// that names it, but the test goes on and the caller receives null: a fatal assertion is not
// possible in a function that returns a value.
template<typename T> T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to the
// list itself. The row must exist, and the list must be laid out for the rectangle to mean
// anything, which is why tests show the dialog before they click.
void ClickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// A check box or radio button reacts to a click on its indicator or its text, not anywhere in
// its (stretched) widget.
void ClickBox(QAbstractButton* button)
{
    // Six pixels from the left edge at half height falls on the indicator, however wide the layout
    // stretches the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Runs `act` on the modal dialog that `run` opens.
template<typename Run> auto WithModalDialog(std::function<void(QWidget*)> act, Run run)
{
    // The action has to be registered first, because `run` blocks in the dialog's own event loop
    // until the dialog closes. For the same reason `act` must end by closing the dialog.
    test::WhenModal<QWidget>(act);
    return run();
}

// Each test gets a new directory and so a settings file without entries, which lets a test read a
// key with default -1 to tell "never written" from a stored 0 or 1. `dir` must stay declared
// before `settingsFile`, whose initializer uses it.
class PrintSettingsDialogTest : public testing::Test
{
protected:
    test::TempDir dir;
    SettingsFile settingsFile { dir.File("Lumtrax.ini") };
};

// One change of material: the starting material and list position, the material clicked, and the
// position and text expected afterwards. A position that also exists in the new list is kept,
// otherwise the first entry is taken: 2 stays 2, while 5 becomes 0 in a shorter list.
struct MaterialSwitch
{
    int fromMaterial, fromIndex, toMaterial, expectedIndex;
    const char* expectedText;
};

TEST_F(PrintSettingsDialogTest, ChangingTheMaterialRefillsTheDiameterListAndCarriesThePosition)
{
    const MaterialSwitch cases[] = {
        { 0, 5, 2, 0, "6毫米" }, // 套管 6.5 -> 标签: the list is too short
        { 2, 2, 0, 2, "4.0毫米" }, // 标签 12 -> 套管: the position carries over
        { 1, 4, 6, 4, "10.0毫米" },
        { 6, 3, 5, 0, "12.0毫米" },
    };
    for (const auto& c : cases) {
        PrintSetupFields fields;
        fields.material = c.fromMaterial;
        fields.diameterIndex = c.fromIndex;
        PrintSettingsDialog dialog(fields, settingsFile);
        dialog.show();
        auto* materials = Child<QListWidget>(&dialog, "materialList");
        auto* diameters = Child<QListWidget>(&dialog, "diameterList");
        // Makes sure the starting position was really shown; otherwise an expected index of 0
        // could pass without any fallback having happened.
        ASSERT_EQ(diameters->currentRow(), c.fromIndex);
        ClickRow(materials, c.toMaterial);
        EXPECT_EQ(dialog.fields().material, c.toMaterial);
        EXPECT_EQ(diameters->count(), DiameterCount(c.toMaterial));
        EXPECT_EQ(dialog.fields().diameterIndex, c.expectedIndex) << c.expectedText;
        ASSERT_NE(diameters->currentItem(), nullptr);
        EXPECT_EQ(diameters->currentItem()->text(), QString::fromUtf8(c.expectedText));
        EXPECT_TRUE(diameters->currentItem()->isSelected());
    }
}

TEST_F(PrintSettingsDialogTest, StartShowsTheFieldsAndTheirEnabling)
{
    PrintSetupFields fields;
    fields.material = 1;
    fields.diameterIndex = 3;
    // Positions count from zero and copies from one, so position 4 shows as "5".
    fields.copiesPosition = 4;
    fields.printMode = PrintMode::Graphic;
    fields.outputOnly = true;
    fields.clearPrinter = false;
    fields.selectedCount = 0;
    PrintSettingsDialog dialog(fields, settingsFile);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打印设置"));
    EXPECT_EQ(Child<QListWidget>(&dialog, "materialList")->count(), kMaterialCount);
    EXPECT_EQ(
        Child<QListWidget>(&dialog, "materialList")->item(3)->text(), QStringLiteral("4mm标志条"));
    EXPECT_FALSE(Child<QRadioButton>(&dialog, "scopeSelected")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>(&dialog, "scopeAll")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(&dialog, "modeGraphic")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&dialog, "outputOnlyBox")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(&dialog, "copiesBox")->currentText(), QStringLiteral("5"));
    EXPECT_TRUE(Child<QPushButton>(&dialog, "okButton")->isDefault());
    // Reading the fields back must lose nothing: the tick of the disabled output-only box still
    // comes back as true.
    const PrintSetupFields back = dialog.fields();
    EXPECT_EQ(back.material, 1);
    EXPECT_EQ(back.diameterIndex, 3);
    EXPECT_EQ(back.copiesPosition, 4);
    EXPECT_EQ(back.printMode, PrintMode::Graphic);
    EXPECT_TRUE(back.outputOnly);
    EXPECT_FALSE(back.clearPrinter);

    fields.selectedCount = 2;
    PrintSettingsDialog withSelection(fields, settingsFile);
    EXPECT_TRUE(Child<QRadioButton>(&withSelection, "scopeSelected")->isEnabled());
}

TEST_F(PrintSettingsDialogTest, OutputOnlyKeepsItsTickWhileDisabledInGraphicMode)
{
    PrintSetupFields fields;
    PrintSettingsDialog dialog(fields, settingsFile);
    dialog.show();
    auto* box = Child<QCheckBox>(&dialog, "outputOnlyBox");
    auto* graphic = Child<QRadioButton>(&dialog, "modeGraphic");
    auto* text = Child<QRadioButton>(&dialog, "modeText");
    ASSERT_TRUE(box->isEnabled());
    ClickBox(box);
    ASSERT_TRUE(box->isChecked());
    ClickBox(graphic);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
    // A disabled box ignores the click, so the tick set in text mode has to survive it.
    ClickBox(box);
    EXPECT_TRUE(box->isChecked());
    ClickBox(text);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(dialog.fields().printMode, PrintMode::Text);
}

TEST_F(PrintSettingsDialogTest, OkWritesClearPrinterAndTheCommandAppliesTheChoice)
{
    EditorState state;
    state.pages.InsertRow(0, DefaultPage(1));
    state.pages.InsertRow(1, DefaultPage(2));
    // With a page selected the "selected" scope can be chosen; without one its button is disabled
    // and the click below would do nothing.
    state.pages.SetSelected(1, true);
    int previews = 0;
    std::vector<int> pictures;
    const PrintSettingsHooks hooks { [&](int m) { pictures.push_back(m); }, [&] { ++previews; } };

    const bool ok = WithModalDialog(
        [](QWidget* dialog) {
            ClickRow(Child<QListWidget>(dialog, "materialList"), 2);
            // Row 1 counts in the list of material 2, which the click before has just filled in.
            // It stands for 9.0 mm, checked below as 90 tenths.
            ClickRow(Child<QListWidget>(dialog, "diameterList"), 1);
            ClickBox(Child<QRadioButton>(dialog, "scopeSelected"));
            Child<QComboBox>(dialog, "copiesBox")->setCurrentIndex(9);
            ClickBox(Child<QCheckBox>(dialog, "clearPrinterBox"));
            QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        },
        [&] { return RunPrintSettingsCommand(nullptr, state, settingsFile, hooks); });

    EXPECT_TRUE(ok);
    const PrintSettings& s = state.printSettings;
    EXPECT_EQ(s.material, 2);
    EXPECT_EQ(s.diameterIndex, 1);
    EXPECT_EQ(s.diameterTenths, 90);
    EXPECT_EQ(s.scope, PrintScope::Selected);
    EXPECT_EQ(s.copies, 10);
    EXPECT_FALSE(s.clearPrinter);
    // The box starts ticked, so a single click clears it. Reading 0 and not the default -1 proves
    // that OK wrote the key.
    EXPECT_EQ(settingsFile.ReadInt("Printer", "ClearPrinter", -1), 0);
    EXPECT_EQ(pictures, std::vector<int> { 2 });
    EXPECT_EQ(previews, 1);
}

TEST_F(PrintSettingsDialogTest, CloseChangesNothingButTheScopeWithoutSelection)
{
    EditorState state;
    state.pages.InsertRow(0, DefaultPage(1));
    // A stored scope of "selected" with no page selected cannot be kept. The command changes it to
    // all pages, and this one change remains even when the dialog is closed without OK.
    state.printSettings.scope = PrintScope::Selected;
    int previews = 0;
    const bool ok = WithModalDialog(
        [](QWidget* dialog) {
            EXPECT_FALSE(Child<QRadioButton>(dialog, "scopeSelected")->isEnabled());
            EXPECT_TRUE(Child<QRadioButton>(dialog, "scopeAll")->isChecked());
            ClickRow(Child<QListWidget>(dialog, "materialList"), 4);
            QTest::mouseClick(Child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
        },
        [&] {
            return RunPrintSettingsCommand(
                nullptr, state, settingsFile, { nullptr, [&] { ++previews; } });
        });
    EXPECT_FALSE(ok);
    EXPECT_EQ(state.printSettings.scope, PrintScope::All);
    EXPECT_EQ(state.printSettings.material, 0);
    EXPECT_EQ(previews, 0);
    // Still the default: closing leaves the key unwritten.
    EXPECT_EQ(settingsFile.ReadInt("Printer", "ClearPrinter", -1), -1);
}

TEST_F(PrintSettingsDialogTest, AnIndexOutsideTheSleeveListShowsNoSelectionAndOkStoresTheFirst)
{
    EditorState state;
    // Position 6 lies past the end of material 0's list, whose position 5 is still valid in the
    // first test. The dialog shows no current row and does not pick one by itself; only OK turns
    // that into position 0, 2.5 mm.
    SetMaterialAndDiameter(state.printSettings, 0, 6);
    const bool ok = WithModalDialog(
        [](QWidget* dialog) {
            auto* diameters = Child<QListWidget>(dialog, "diameterList");
            EXPECT_EQ(diameters->currentRow(), -1);
            EXPECT_TRUE(diameters->selectedItems().isEmpty());
            // Return reaches OK because it is the dialog's default button.
            QTest::keyClick(dialog, Qt::Key_Return);
        },
        [&] { return RunPrintSettingsCommand(nullptr, state, settingsFile, {}); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(state.printSettings.diameterIndex, 0);
    EXPECT_EQ(state.printSettings.diameterTenths, 25);
    EXPECT_EQ(settingsFile.ReadInt("Printer", "ClearPrinter", -1), 1);
}

// The two numbers of the job summary: labels and millimetres of material.
std::pair<long long, long long> SummaryNumbers(QWidget* dialog)
{
    auto* label = Child<QLabel>(dialog, "jobSummary");
    if (!label || !label->isVisible())
        return { -1, -1 };
    QString text = label->text();
    // Group separators would split a number in two: "1,234" has to be read as 1234.
    text.remove(QLatin1Char(','));
    std::vector<long long> numbers;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured().toLongLong());
    EXPECT_EQ(numbers.size(), 2u) << text.toStdString();
    return numbers.size() == 2 ? std::pair { numbers[0], numbers[1] } : std::pair { -2LL, -2LL };
}

TEST_F(PrintSettingsDialogTest, ShowsTheLabelsAndTheMaterialOfTheJobAsTheChoicesChange)
{
    // 30 mm twice, and 20 mm for each of three counter values: 5 labels, 120 mm.
    EditorState state;
    PageRecord centred = DefaultPage(1);
    centred[PageColumn::Content] = "A";
    centred[PageColumn::Length] = ToGbk("居中,30");
    centred[PageColumn::Repeat] = "2";
    PageRecord counted = DefaultPage(2);
    counted[PageColumn::Content] = "W\\A00103";
    counted[PageColumn::Length] = ToGbk("左齐,20,3");
    PageRecord automatic = DefaultPage(3);
    automatic[PageColumn::Content] = "ABC";
    state.pages.InsertRows(0, { centred, counted });
    state.pages.SetSelected(1, true);

    std::vector<std::pair<long long, long long>> seen;
    // Reads the label without waiting, so a job this small has to be summed by the time each click
    // returns.
    const auto record = [&seen](QWidget* dialog) { seen.push_back(SummaryNumbers(dialog)); };
    WithModalDialog(
        [&](QWidget* dialog) {
            record(dialog);
            Child<QComboBox>(dialog, "copiesBox")->setCurrentIndex(2); // three copies
            record(dialog);
            ClickBox(Child<QRadioButton>(dialog, "scopeSelected"));
            record(dialog);
            ClickBox(Child<QRadioButton>(dialog, "modeGraphic"));
            record(dialog);
            QTest::mouseClick(Child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
        },
        [&] { return RunPrintSettingsCommand(nullptr, state, settingsFile, {}); });
    using Seen = std::vector<std::pair<long long, long long>>;
    // Three copies triple both numbers. The selected scope leaves only the counter page: 3 labels
    // times 3 copies is 9, and 9 times 20 mm is 180 mm. Graphic mode changes nothing here, since
    // both pages have fixed lengths.
    EXPECT_EQ(seen, (Seen { { 5, 120 }, { 15, 360 }, { 9, 180 }, { 9, 180 } }));

    // A page of automatic length adds what its drawing needs, 8 mm at least.
    state.pages.InsertRow(2, automatic);
    for (bool graphic : { false, true }) {
        state.printSettings.printMode = graphic ? PrintMode::Graphic : PrintMode::Text;
        seen.clear();
        WithModalDialog(
            [&](QWidget* dialog) {
                record(dialog);
                QTest::mouseClick(Child<QPushButton>(dialog, "closeButton"), Qt::LeftButton);
            },
            [&] { return RunPrintSettingsCommand(nullptr, state, settingsFile, {}); });
        ASSERT_EQ(seen.size(), 1u);
        // Six labels and not eighteen: the three copies chosen in the first dialog were discarded
        // when it was closed.
        EXPECT_EQ(seen[0].first, 6);
        EXPECT_GE(seen[0].second, 128) << "graphic " << graphic;
        EXPECT_LT(seen[0].second, 140) << "three 3 mm characters need far less than 20 mm";
    }
}

// A label of automatic length is 10 mm plus 1 mm for each byte of its first line; `slow`
// makes each measurement take a millisecond, so that a few dozen labels outlast a slice.
class ByteLengths : public LabelLengthMeasure
{
public:
    // `asked` is optional and only borrowed; the counter must outlive this object.
    ByteLengths(int* asked = nullptr, bool slow = false)
        : asked_(asked)
        , slow_(slow)
    { }
    // The result is in tenths of a millimetre: a first line of 3 bytes gives 100 + 30 = 130, or 13
    // mm.
    int AutomaticLengthTenths(const PageFormat& page) override
    {
        if (slow_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (asked_)
            ++*asked_;
        return 100 + 10 * static_cast<int>(page.line1.size());
    }

private:
    int* asked_;
    bool slow_;
};

// Runs the event loop in short turns, because the summary advances only between events. Gives up
// after 30 seconds and returns false, so a summary that never ends fails the test and does not
// hang it.
bool SummaryDone(PrintSettingsDialog& dialog)
{
    QElapsedTimer clock;
    clock.start();
    while (dialog.SummaryPending() && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return !dialog.SummaryPending();
}

TEST_F(PrintSettingsDialogTest, ALongSummaryComesBetweenEventsAndFollowsTheLatestChoice)
{
    EditorState state;
    for (int i = 0; i < 60; ++i) {
        PageRecord page = DefaultPage(i + 1);
        page[PageColumn::Content]
            = "P" + std::to_string(i) + std::string(static_cast<size_t>(i % 7), 'X');
        page[PageColumn::Repeat] = std::to_string(i % 3);
        state.pages.InsertRow(state.pages.size(), page);
    }
    // Rows 0, 6, ... 54 make ten selected pages, the count that the second computation is expected
    // to measure.
    for (size_t row = 0; row < 60; row += 6)
        state.pages.SetSelected(row, true);
    // Works out the reference in one go with the same lengths, without delay or counter, and
    // rounds to the nearest millimetre: 1234 tenths give 123, 1235 give 124.
    const auto expected = [&state](PrintScope scope) {
        PrintSettings settings = state.printSettings;
        settings.scope = scope;
        ByteLengths lengths;
        const JobSummary s = SummarizeJob(state.pages, settings, settings.printMode, &lengths);
        return std::pair { s.printed, (s.lengthTenths + 5) / 10 };
    };

    // Each computation counts the labels it measured.
    std::vector<PrintScope> started;
    // Held by pointer so that a counter keeps its address when the vector grows while a measure
    // still points to it. Entry n belongs to the computation in `started[n]`.
    std::vector<std::unique_ptr<int>> asked;
    auto dialog = std::make_unique<PrintSettingsDialog>(
        PrintSetupFieldsFrom(state.printSettings, 10), settingsFile);
    // The dialog calls this once for each computation it begins, so the length of `started` shows
    // whether a choice was computed or taken from earlier results.
    dialog->ShowJobSummary([&](const PrintSettings& settings) {
        started.push_back(settings.scope);
        asked.push_back(std::make_unique<int>(0));
        return std::make_unique<JobSummarizer>(state.pages, settings, settings.printMode,
            std::make_unique<ByteLengths>(asked.back().get(), true));
    });
    dialog->show();
    auto* label = Child<QLabel>(dialog.get(), "jobSummary");
    ASSERT_TRUE(dialog->SummaryPending()) << "60 labels of a millisecond outlast a slice";
    EXPECT_EQ(label->text(), QStringLiteral("正在计算…"));

    // A choice changed mid-way drops the computation of the choice before.
    ClickBox(Child<QRadioButton>(dialog.get(), "scopeSelected"));
    // Read after the click, so that it includes all the first computation did before it was
    // dropped.
    const int askedForAll = *asked[0];
    EXPECT_LT(askedForAll, 60);
    ASSERT_TRUE(SummaryDone(*dialog));
    EXPECT_EQ(*asked[0], askedForAll) << "the dropped computation went on";
    EXPECT_EQ(*asked[1], 10);
    EXPECT_EQ(SummaryNumbers(dialog.get()), expected(PrintScope::Selected));

    // Back to all pages: worked out anew; hidden, the dialog spends no time on it, and shown
    // again it finishes with the numbers of all pages.
    ClickBox(Child<QRadioButton>(dialog.get(), "scopeAll"));
    ASSERT_TRUE(dialog->SummaryPending());
    dialog->hide();
    const int askedWhenHidden = *asked[2];
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(*asked[2], askedWhenHidden);
    dialog->show();
    ASSERT_TRUE(SummaryDone(*dialog));
    EXPECT_EQ(SummaryNumbers(dialog.get()), expected(PrintScope::All));
    // Three starts in all: showing the dialog again resumed the paused computation and did not
    // begin a fourth.
    EXPECT_EQ(started, (std::vector { PrintScope::All, PrintScope::Selected, PrintScope::All }));

    // Once known, a choice's summary comes back at once; a new one is dropped with the dialog.
    ClickBox(Child<QRadioButton>(dialog.get(), "scopeSelected"));
    EXPECT_FALSE(dialog->SummaryPending());
    EXPECT_EQ(SummaryNumbers(dialog.get()), expected(PrintScope::Selected));
    ClickBox(Child<QRadioButton>(dialog.get(), "scopeAll"));
    EXPECT_EQ(SummaryNumbers(dialog.get()), expected(PrintScope::All));
    ClickBox(Child<QRadioButton>(dialog.get(), "modeGraphic"));
    ASSERT_TRUE(dialog->SummaryPending());
    // Destroys the dialog with a computation still pending. The event turns after it give any
    // leftover callback the chance to run, and must pass without touching the dialog.
    dialog.reset();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // The fourth start is the one for graphic mode; the two scope clicks before it were answered
    // from known results.
    EXPECT_EQ(started.size(), 4u);
}

} // namespace
} // namespace lumtrax

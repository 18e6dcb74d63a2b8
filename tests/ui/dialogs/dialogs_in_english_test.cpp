// Every dialog of the editor with the English catalogue installed: no text it shows is Chinese
// any more (the fonts' own names excepted), and in either language no text is cut short: a
// label or button narrower than its text, a list narrower than its longest entry.
//
// LUMTRAX_DIALOG_PICTURES=DIR saves each dialog as DIR/NAME-en.png and DIR/NAME-zh.png, to be
// looked at (run under a real display with QT_QPA_PLATFORM=xcb for the desktop's fonts).

#include "core/document/editor_state.h"
#include "core/model/fake_font_measurer.h"
#include "core/model/settings_file.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"
#include "support/ui/modal_widget.h"
#include "support/ui/scripted_services.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/background_pictures_dialog.h"
#include "ui/dialogs/dialog_pictures.h"
#include "ui/dialogs/font_choice.h"
#include "ui/dialogs/font_replace_dialog.h"
#include "ui/dialogs/length_dialog.h"
#include "ui/dialogs/page_series_dialog.h"
#include "ui/dialogs/print_progress_dialog.h"
#include "ui/dialogs/print_settings_dialog.h"
#include "ui/dialogs/printer_port_dialog.h"
#include "ui/dialogs/repeat_dialog.h"
#include "ui/dialogs/splash_screen.h"
#include "ui/dialogs/table_import_dialog.h"
#include "ui/platform/interface_translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lumtrax {
namespace {

// What the dialogs are made from.
struct Setting
{
    // The order of the members matters: the settings path is built from this folder, and `fit` is
    // built from `measurer`. Members go in reverse order, so the folder is removed only after the
    // ones that may still use files in it.
    test::TempDir dir;
    SettingsFile settings { dir.File("lumtrax/Lumtrax.ini") };
    EditorState state;
    test::RecordingPrompts prompts;
    test::ScriptedServices services;
    TransferIndicator indicator;
    test::FakeFontMeasurer measurer;
    FitContext fit { measurer, 96, 96 };
    DeviceRoots roots;
};

// One row of the table below, run once in each language. `make` gets the test's own Setting, and
// dialogs are built on references into it, so the Setting has to outlive the dialog.
struct DialogCase
{
    // Names the test (with "-" turned into "_") and the saved picture, so it must differ from the
    // other rows' names.
    const char* name;
    std::function<std::unique_ptr<QDialog>(Setting&)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* out)
{
    *out << c.name;
}

PrintSetupFields TerminalBlockFields()
{
    PrintSetupFields fields;
    fields.material = 6; // the longest name, in both languages
    fields.diameterIndex = 0;
    fields.selectedCount = 1;
    return fields;
}

// The rows hold functions, not dialogs: nothing is built until a test calls `make`, by which time
// the QApplication and the wanted language are in place.
const DialogCase kDialogs[] = {
    { "about", [](Setting&) { return std::make_unique<AboutDialog>(); } },
    { "print-settings",
        [](Setting& s) {
            return std::make_unique<PrintSettingsDialog>(TerminalBlockFields(), s.settings);
        } },
    { "print-progress",
        [](Setting& s) {
            // This dialog takes its job from the state rather than from PrintSetupFields, so the
            // long material name, number 6, has to be set there.
            SetMaterialAndDiameter(s.state.printSettings, 6, 1);
            return std::make_unique<PrintProgressDialog>(
                nullptr, s.state, s.settings, s.indicator, 96, 96, s.prompts, s.services);
        } },
    { "font-replace", [](Setting&) { return std::make_unique<FontReplaceDialog>(); } },
    { "font-choice",
        [](Setting&) { return std::make_unique<FontChoiceDialog>(std::nullopt, 96, nullptr); } },
    { "background-pictures",
        [](Setting& s) {
            return std::make_unique<BackgroundPicturesDialog>(s.settings, s.services);
        } },
    { "repeat", [](Setting&) { return std::make_unique<RepeatDialog>(3); } },
    { "length",
        [](Setting&) {
            return std::make_unique<LengthDialog>(
                LengthSpec { LengthMode::LeftAligned, Millimetres(40), Millimetres(3) });
        } },
    { "page-series", [](Setting&) { return std::make_unique<PageSeriesDialog>(100); } },
    { "table-import",
        [](Setting& s) {
            // A header, a row of two pages, a row without a first line and a bad quantity: the
            // notes of the preview show.
            const std::string path = s.dir.File("wires.csv");
            test::WriteFileBytes(path,
                "Wire;End;Qty\r\nW101;-K1:A1;2\r\n;-X1:9;1\r\nW102;-X2:1;many\r\n"
                "W103;-X3:1;250\r\n");
            auto dialog = std::make_unique<TableImportDialog>(nullptr, s.fit, s.services);
            // The file has to be written before this. A failure here is recorded and the dialog is
            // still returned, as a fatal assertion cannot be used in a function that returns a
            // value.
            EXPECT_TRUE(dialog->Load(QString::fromStdString(path)));
            // Picks the entry by the data it carries, not by its position. findData gives -1 when
            // no entry carries 3, which would leave the box with nothing chosen.
            dialog->QuantityBox()->setCurrentIndex(dialog->QuantityBox()->findData(3));
            return dialog;
        } },
    { "printer-port",
        [](Setting& s) {
            // One USB printer without a name and a parallel port are found.
            s.roots.dev = s.dir.File("dev");
            // Both roots point into the temporary folder, so the result does not depend on the
            // printers of the machine. Nothing is created under `sys`, so there is no name to find
            // for lp0.
            s.roots.sys = s.dir.File("sys");
            // Creates `dev` as well as `dev/usb`; the lp1 file below needs the former.
            std::filesystem::create_directories(s.roots.dev + "/usb");
            test::WriteFileBytes(s.roots.dev + "/usb/lp0", "");
            test::WriteFileBytes(s.roots.dev + "/lp1", "");
            return std::make_unique<PrinterPortDialog>(s.settings, s.prompts, s.roots);
        } },
};

// Judges one UTF-16 unit: 中 (0x4E2D) and ， (0xFF0C) count, A (0x0041) does not. Ideographs outside
// the basic plane arrive as surrogate pairs, 0xD800 to 0xDFFF, and are not counted.
bool IsChinese(QChar c)
{
    const char16_t u = c.unicode();
    // Ideographs, the CJK punctuation and the full-width forms (：，（）).
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F)
        || (u >= 0xFF00 && u <= 0xFFEF);
}

bool HasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), IsChinese);
}

// Gives a failure message something to find the widget by, such as `QPushButton "startButton"`, or
// the class name alone when the widget has no object name.
QString Describe(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" \"") + widget->objectName() + QLatin1Char('"');
    return name;
}

// Every text the dialog shows or offers, with the widget that shows it.
std::vector<std::pair<QString, QString>> ShownTexts(const QDialog& dialog)
{
    std::vector<std::pair<QString, QString>> texts { { QStringLiteral("window title"),
        dialog.windowTitle() } };
    auto add = [&](const QWidget* widget, const QString& text) {
        if (!text.isEmpty())
            texts.emplace_back(Describe(widget), text);
    };
    // findChildren searches the whole tree below the dialog, so widgets nested in groups and pages
    // are covered too.
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        // isVisibleTo also turns down a widget whose parent inside the dialog is hidden, so texts
        // of pages not on show are left out.
        if (!widget->isVisibleTo(&dialog))
            continue;
        add(widget, widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(widget, label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(widget, button->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(widget, group->title());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            add(widget, edit->placeholderText() + edit->text());
        // All the entries are taken, not just the current one, since the user sees the others on
        // opening the list.
        if (const auto* box = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                add(widget, box->itemText(i));
        if (const auto* table = qobject_cast<const QTableWidget*>(widget))
            for (int c = 0; c < table->columnCount(); ++c) {
                // A QTableWidget returns null for a header or cell that was never given an item,
                // hence the checks here and below.
                if (const QTableWidgetItem* header = table->horizontalHeaderItem(c))
                    add(widget, header->text());
                for (int r = 0; r < table->rowCount(); ++r)
                    if (const QTableWidgetItem* item = table->item(r, c))
                        add(widget, item->text());
            }
        // The exception goes by the start of the object name, so it also covers `fontList` of the
        // font replacement dialog. A new list named that way would go unchecked here.
        const auto* list = qobject_cast<const QListWidget*>(widget);
        // The faces and styles are the fonts' own names.
        if (list && !widget->objectName().startsWith(QLatin1String("font")))
            for (int i = 0; i < list->count(); ++i)
                add(widget, list->item(i)->text() + list->item(i)->toolTip());
    }
    return texts;
}

// The texts that do not fit the room their widget has.
QStringList CutShort(const QDialog& dialog)
{
    QStringList cut;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&dialog))
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        // A label that wraps may well be narrower than its size hint, as its text goes on in the
        // next line. A label without text, such as one that holds a picture, has nothing to cut.
        const bool oneLine = label && !label->wordWrap() && !label->text().isEmpty();
        // The size hint is the width the text needs in the current font and style: a button 60
        // wide with a hint of 72 is reported, one of exactly 72 is not. Check boxes and radio
        // buttons are abstract buttons too.
        if ((oneLine || qobject_cast<const QAbstractButton*>(widget))
            && widget->width() < widget->sizeHint().width())
            cut << QStringLiteral("%1 is %2 wide for %3")
                       .arg(Describe(widget))
                       .arg(widget->width())
                       .arg(widget->sizeHint().width());
        // Measured on the viewport, since the frame and a vertical scroll bar take room from the
        // entries.
        if (const auto* list = qobject_cast<const QListWidget*>(widget))
            if (list->viewport()->width() < list->sizeHintForColumn(0))
                cut << QStringLiteral("%1 is %2 wide for entries of %3")
                           .arg(Describe(widget))
                           .arg(list->viewport()->width())
                           .arg(list->sizeHintForColumn(0));
        // With Qt's default size policy the hint of a box allows for its longest entry, not only
        // the current one. An editable box is passed over, as its text can be scrolled.
        if (const auto* box = qobject_cast<const QComboBox*>(widget))
            if (!box->isEditable() && box->width() < box->sizeHint().width())
                cut << QStringLiteral("%1 is %2 wide for %3")
                           .arg(Describe(widget))
                           .arg(box->width())
                           .arg(box->sizeHint().width());
    }
    return cut;
}

void SavePicture(QDialog& dialog, const char* name, const char* language)
{
    const char* folder = std::getenv("LUMTRAX_DIALOG_PICTURES");
    if (!folder || !*folder)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    // The three values go in with a single `arg` call, so a folder name that itself contains
    // something like %2 is left as it is. The dialog paints itself into the picture, so it need
    // not be uncovered on the screen.
    dialog.grab().save(QStringLiteral("%1/%2-%3.png")
                           .arg(QString::fromLocal8Bit(folder), QString::fromLatin1(name),
                               QString::fromLatin1(language)));
}

// The widths CutShort compares are settled only once the dialog has been shown and laid out, so
// both tests get their dialog from here.
std::unique_ptr<QDialog> Shown(const DialogCase& c, Setting& setting)
{
    std::unique_ptr<QDialog> dialog = c.make(setting);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.name;
    // Handles what showing the window has left in the queue, such as pending layout requests,
    // before anything is measured.
    QApplication::processEvents();
    return dialog;
}

class DialogInBothLanguages : public testing::TestWithParam<DialogCase>
{
};

TEST_P(DialogInBothLanguages, InEnglishNoTextIsChineseAndNoneIsCutShort)
{
    Setting setting;
    // Must come before the dialog is made, because texts set in a constructor are translated at
    // that moment. Being declared between the two, it also outlives the dialog and goes before the
    // Setting.
    const InterfaceTranslation english(Language::English);
    std::unique_ptr<QDialog> dialog = Shown(GetParam(), setting);
    for (const auto& [where, text] : ShownTexts(*dialog))
        EXPECT_FALSE(HasChinese(text)) << where.toStdString() << ": " << text.toStdString();
    // The findings are joined with line breaks so that a failure prints each widget and its
    // widths, not just how many there were.
    EXPECT_EQ(CutShort(*dialog).join(QLatin1Char('\n')).toStdString(), "");
    SavePicture(*dialog, GetParam().name, "en");
}

TEST_P(DialogInBothLanguages, InChineseNoTextIsCutShort)
{
    Setting setting;
    std::unique_ptr<QDialog> dialog = Shown(GetParam(), setting);
    // Shows that the Chinese texts really are in force; otherwise this test could pass by
    // measuring another language. A dialog without a title is let through.
    EXPECT_TRUE(HasChinese(dialog->windowTitle()) || dialog->windowTitle().isEmpty());
    EXPECT_EQ(CutShort(*dialog).join(QLatin1Char('\n')).toStdString(), "");
    SavePicture(*dialog, GetParam().name, "zh");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogInBothLanguages, testing::ValuesIn(kDialogs),
    [](const testing::TestParamInfo<DialogCase>& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "print-settings" becomes "print_settings".
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The message boxes a dialog asks or warns with, in English: their words and their buttons.
TEST(DialogMessagesInEnglish, NoneIsChinese)
{
    const struct
    {
        const char* name;
        std::function<void(Setting&)> provoke; // opens a dialog and makes it show its box
    } cases[] = {
        { "background pictures: save the changes?",
            [](Setting& s) {
                BackgroundPicturesDialog dialog(s.settings, s.services);
                dialog.show();
                dialog.PathField(2)->setText(QStringLiteral("/pics/label.bmp"));
                // Calling setText does not emit textEdited; a key press does, as an edit by the
                // user would.
                QTest::keyClick(dialog.PathField(2), Qt::Key_Space);
                QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
            } },
        { "font: a size out of range",
            [](Setting&) {
                FontChoiceDialog dialog(std::nullopt, 96, nullptr);
                dialog.show();
                // With the fields emptied there is no usable size, so accepting the dialog brings
                // up the warning.
                for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
                    edit->setText(QString());
                dialog.accept();
            } },
    };
    const InterfaceTranslation english(Language::English);
    for (const auto& c : cases) {
        Setting setting;
        QStringList shown;
        // Has to be armed before `provoke`, which does not return while the box is open: the timer
        // of WhenModal fires inside the box's own event loop, reads the box and answers it.
        test::WhenModal<QMessageBox>([&](QMessageBox* box) {
            shown << box->windowTitle() << box->text();
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            // Cancel where the box has it, otherwise the first button. Some button must be
            // pressed, or the box would stay open and `provoke` would never return.
            box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->click()
                                             : box->buttons().front()->click();
        });
        c.provoke(setting);
        // A box gives its title, its text and at least one button, so three entries or more;
        // without a box the list stays at 0 and the language check below would pass on nothing.
        EXPECT_GT(shown.size(), 2) << c.name << ": no message box";
        for (const QString& text : shown)
            EXPECT_FALSE(HasChinese(text)) << c.name << ": " << text.toStdString();
    }
}

// The splash picture carries words, so English has a picture of its own, of the same size.
TEST(SplashInBothLanguages, ShowsThePictureOfTheInterfacesLanguage)
{
    const QImage chinese = DialogPicture(QStringLiteral("splash.png")).toImage();
    const QImage english = DialogPicture(QStringLiteral("splash_en.png")).toImage();
    ASSERT_FALSE(english.isNull());
    EXPECT_EQ(english.size(), chinese.size());
    // If the two pictures were equal, the comparisons at the end could not tell which of them the
    // splash had shown.
    EXPECT_NE(english, chinese);
    auto shown = [] {
        // Held by a QPointer, which turns null should the splash be deleted on its own.
        QPointer<SplashScreen> splash = SplashScreen::ShowOver(nullptr);
        EXPECT_TRUE(splash);
        if (!splash)
            return QImage();
        // Taken before the splash is closed. Both sides of the comparison are brought to RGB32, so
        // that a difference in pixel format or alpha channel does not make equal pictures differ.
        const QImage picture = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        splash->CloseSplash();
        return picture;
    };
    // The Chinese picture is checked first, because the translation created next stays in force to
    // the end of the test.
    EXPECT_EQ(shown(), chinese.convertToFormat(QImage::Format_RGB32));
    const InterfaceTranslation translation(Language::English);
    EXPECT_EQ(shown(), english.convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace lumtrax

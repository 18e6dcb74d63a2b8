/*
 * Drives the dialog that keeps one background picture path per material with key events and
 * clicks, and compares what reaches the settings file. The fixture gives each test an ini file of
 * its own with two paths filled in, and a scripted file chooser. The closing question and the
 * command's dialog block their caller, so the reply is scheduled on a timer before the click or
 * call that opens them. Typing and browsing count as changes while text set straight on a field
 * does not, and the tests use both.
 */
#include "ui/dialogs/background_pictures_dialog.h"

#include "core/document/editor_state.h"
#include "core/model/settings_file.h"
#include "support/temp_dir.h"
#include "support/ui/modal_widget.h"
#include "support/ui/scripted_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace lumtrax {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

// Runs `act` on the first modal widget of type W that comes up (polling, since it is opened
// by a nested event loop).
using test::WhenModal;

// A copy of what the message box showed, taken while it is open, because the box may be gone by
// the time the test looks at it.
struct Question
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the closing question with `button` and records what it asked.
void Answer(QMessageBox::StandardButton button, std::optional<Question>& asked)
{
    // This call returns at once and the lambda runs later, inside the box's own event loop. It
    // holds a reference to `asked`, so that variable has to live until the box is answered or the
    // wait runs out.
    WhenModal<QMessageBox>([button, &asked](QMessageBox* box) {
        asked = Question { box->windowTitle(), box->text(), box->icon() };
        box->button(button)->click();
    });
}

class BackgroundPicturesDialogTest : public testing::Test
{
protected:
    BackgroundPicturesDialogTest()
    {
        // The file dialog keeps its history in the Qt settings: keep them out of the home.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // Copied into a string, since the pointer getenv returns may no longer be valid after
        // setenv.
        oldConfig_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        // The members are initialised before this body runs, so `settings` is built while the ini
        // file does not exist yet. The tests rely on it reading the file later.
        WriteFileBytes(path, kStart);
    }
    ~BackgroundPicturesDialogTest() override
    {
        // Runs before the members are destroyed, so the variable no longer names the `config`
        // folder when that is removed. A variable that was not set before is removed, not left
        // empty.
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    void Type(QLineEdit* field, const QString& text)
    {
        // Key events that carry their text, as an input method delivers Chinese characters.
        for (const QChar ch : text) {
            // One key press for each UTF-16 unit, sent straight to the field, so the field needs
            // no focus. The text takes the field's typing path, which setText skips, and that is
            // what marks the dialog as changed. The characters used here take one unit each.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
        }
    }

    // Materials 0 and 6 have a path and the other five have no key, which lets a test tell a kept
    // value, an empty one and a newly written key apart.
    static constexpr const char* kStart
        = "[BkPicture]\r\nTaoguan=/pics/sleeve.bmp\r\nDuanzipai=/pics/terminal.bmp\r\n";
    TempDir dir;
    TempDir config;
    // The order of these members matters: `path` is made from `dir`, and `settings` from `path`.
    const std::string path = dir.File("Lumtrax.ini");
    SettingsFile settings { path };
    test::ScriptedServices services;

private:
    std::optional<std::string> oldConfig_;
};

TEST_F(BackgroundPicturesDialogTest, ShowsTheSevenPathsByMaterial)
{
    BackgroundPicturesDialog dialog(settings, services);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置背景图片"));
    const char* labels[]
        = { "套管:", "热缩管:", "标签:", "4mm标志条:", "透明管:", "缠绕标签:", "端子排标签:" };
    for (int m = 0; m < kMaterialCount; ++m) {
        bool labelled = false;
        // The caption is looked up through its buddy, so the test shows that text m belongs to
        // field m, not merely that it appears somewhere in the window.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labelled |= label->buddy() == dialog.PathField(m)
                && label->text() == QString::fromUtf8(labels[m]);
        EXPECT_TRUE(labelled) << m;
    }
    EXPECT_EQ(dialog.PathField(0)->text(), QStringLiteral("/pics/sleeve.bmp"));
    EXPECT_EQ(dialog.PathField(6)->text(), QStringLiteral("/pics/terminal.bmp"));
    EXPECT_EQ(dialog.PathField(3)->text(), QString());
    EXPECT_FALSE(dialog.IsChanged());
}

TEST_F(BackgroundPicturesDialogTest, ConfirmWritesAllSevenTrimmed)
{
    BackgroundPicturesDialog dialog(settings, services);
    dialog.show();
    dialog.PathField(2)->clear();
    // The two spaces on each side must not reach the file, and the Chinese name must come back as
    // the same bytes.
    Type(dialog.PathField(2), QStringLiteral("  /pics/标签.bmp  "));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());

    const BkPicturePaths paths = ReadBkPicturePaths(settings);
    EXPECT_EQ(paths[2], "/pics/标签.bmp");
    EXPECT_EQ(paths[0], "/pics/sleeve.bmp");
    const std::string file = ReadFileBytes(path);
    // Materials without a picture get their key too: the start file has two of the seven, and
    // after OK all seven are there.
    for (int m = 0; m < kMaterialCount; ++m)
        EXPECT_NE(file.find(std::string(BkPictureKey(m)) + "="), std::string::npos) << m;
}

TEST_F(BackgroundPicturesDialogTest, CloseWithoutChangesAsksNothing)
{
    BackgroundPicturesDialog dialog(settings, services);
    dialog.show();
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ReadFileBytes(path), kStart);
}

// Typing in the field of 缠绕标签, then "关闭": the question, and what each answer does.
TEST_F(BackgroundPicturesDialogTest, CloseAfterTypingAsksWhetherToSave)
{
    const struct
    {
        QMessageBox::StandardButton button;
        bool open;
        bool written;
    } cases[] = {
        { QMessageBox::Cancel, true, false },
        { QMessageBox::No, false, false },
        { QMessageBox::Yes, false, true },
    };
    for (const auto& c : cases) {
        // Puts the start text back, so that each case begins with the same paths whatever the one
        // before stored.
        WriteFileBytes(path, kStart);
        BackgroundPicturesDialog dialog(settings, services);
        dialog.show();
        // The trailing space shows that saving through the question trims the path just as OK
        // does.
        Type(dialog.PathField(5), QStringLiteral("/pics/wrap.bmp "));
        EXPECT_TRUE(dialog.IsChanged());

        std::optional<Question> asked;
        // Has to come before the click, which does not return until the question has been
        // answered.
        Answer(c.button, asked);
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
        // An ASSERT, because the lines below read the recorded question and it is empty if no box
        // came up.
        ASSERT_TRUE(asked) << c.button;
        EXPECT_EQ(asked->title, QString());
        EXPECT_EQ(asked->text, QStringLiteral("背景图片文件设置有改动，保存吗？"));
        EXPECT_EQ(asked->icon, QMessageBox::Question);
        EXPECT_EQ(dialog.isVisible(), c.open) << c.button;
        if (c.written) {
            EXPECT_EQ(BkPicturePath(settings, 5), "/pics/wrap.bmp");
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(ReadFileBytes(path), kStart) << c.button;
        }
    }
}

// The browse button offers existing .bmp files; a chosen one counts as a change.
TEST_F(BackgroundPicturesDialogTest, BrowseChoosesAnExistingPicture)
{
    const std::string picture = dir.File("strip.bmp");
    WriteFileBytes(picture, "BM");
    const PictureFileChoice choice = PictureFileChoiceFor(QString::fromStdString(picture));
    EXPECT_EQ(choice.nameFilter, QStringLiteral("材料图片(*.bmp)"));
    EXPECT_EQ(choice.directory, QString::fromStdString(dir.path().string()));
    // A folder that does not exist gives an empty directory, not the missing path.
    EXPECT_EQ(PictureFileChoiceFor(QStringLiteral("/no/such/folder/x.bmp")).directory, QString());

    BackgroundPicturesDialog dialog(settings, services);
    dialog.show();
    Type(dialog.PathField(1), QStringLiteral("/typed/heat.bmp")); // kept while browsing
    QString askedWith;
    services.pictureFile = [&](QWidget*, const QString& current) {
        askedWith = current;
        return std::optional<QString>(QString::fromStdString(picture));
    };
    QTest::mouseClick(dialog.BrowseButton(3), Qt::LeftButton);
    // Material 3 has no path in the start file, so the chooser is handed an empty string.
    EXPECT_EQ(askedWith, QString());
    EXPECT_EQ(dialog.PathField(3)->text(), QString::fromStdString(picture));
    EXPECT_EQ(dialog.PathField(1)->text(), QStringLiteral("/typed/heat.bmp"));
    EXPECT_TRUE(dialog.IsChanged());

    // "关闭" then No: nothing is stored.
    std::optional<Question> asked;
    Answer(QMessageBox::No, asked);
    QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadFileBytes(path), kStart);
}

// Confirming takes the current material's new path, even with no page to show; closing
// without saving keeps the old one.
TEST_F(BackgroundPicturesDialogTest, CommandTakesThePathOfTheCurrentMaterial)
{
    EditorState state;
    state.printSettings.material = 6;
    // Differs from the path stored for material 6, /pics/terminal.bmp, so the check after the
    // first run also shows that closing does not reload the path from the settings.
    state.picturePath = "/pics/old.bmp";

    // Scheduled first, because the command blocks until its dialog closes. If Close did ask a
    // question here, nothing would be waiting to answer it and the command would not return.
    WhenModal<BackgroundPicturesDialog>([](BackgroundPicturesDialog* dialog) {
        dialog->PathField(6)->setText(QStringLiteral("/pics/new.bmp"));
        dialog->CloseButton()->click(); // unchanged by typing: closes without asking
    });
    EXPECT_FALSE(RunBackgroundPicturesCommand(nullptr, state, settings, services));
    EXPECT_EQ(state.picturePath, "/pics/old.bmp");

    WhenModal<BackgroundPicturesDialog>([](BackgroundPicturesDialog* dialog) {
        // OK takes the text although setText does not mark the dialog as changed, and the leading
        // space is gone before the path reaches the state.
        dialog->PathField(6)->setText(QStringLiteral(" /pics/new.bmp"));
        dialog->OkButton()->click();
    });
    EXPECT_TRUE(RunBackgroundPicturesCommand(nullptr, state, settings, services));
    EXPECT_EQ(state.picturePath, "/pics/new.bmp");
}

} // namespace
} // namespace lumtrax

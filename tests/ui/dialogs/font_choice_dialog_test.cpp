#include "core/model/gbk.h"
#include "ui/dialogs/font_choice.h"
#include "ui/platform/font_setup.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// The preset of a page whose font column is `descriptor` (UTF-8), at 96 dpi.
ChosenFont Preset(const char* descriptor)
{
    EditorState state;
    state.dpiY = 96;
    PageRecord page = DefaultPage();
    page[PageColumn::Font] = ToGbk(descriptor);
    state.pages.InsertRow(0, page);
    state.pages.SetSelected(0, true);
    return *FontDialogPreset(state);
}

TEST(FontChoice, ThePageFontPresetsTheDialog)
{
    const QFont song = PresetFont(Preset("134,宋体,12,n,n,n,n"), 96);
    EXPECT_TRUE(QFontDatabase::families().contains(song.family()))
        << "a face that is not installed opens on its stand-in";
    EXPECT_EQ(song.pointSize(), 12);
    EXPECT_EQ(song.weight(), QFont::Normal);

    const QFont styled = PresetFont(Preset("0,Liberation Sans,20,b,i,u,d"), 96);
    EXPECT_EQ(styled.pointSize(), 20);
    EXPECT_EQ(styled.weight(), QFont::Bold);
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());
    EXPECT_TRUE(styled.strikeOut());
}

TEST(FontChoice, TheChosenFontIsWrittenInTheTrueTypeForm)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(12);
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    auto chosen = ChosenFromQFont(font, 96);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ChosenFontDescriptor(*chosen, 96), "0,Liberation Sans,12,b,i,n,n");

    font.setWeight(QFont::DemiBold); // only exactly bold writes "b"
    font.setItalic(false);
    font.setUnderline(true);
    font.setStrikeOut(true);
    EXPECT_EQ(ChosenFontDescriptor(*ChosenFromQFont(font, 96), 96), "0,Liberation Sans,12,n,n,u,d");

    QFont pixels(QStringLiteral("Liberation Sans"));
    pixels.setPixelSize(16); // 16 px at 96 dpi are 12 points
    EXPECT_EQ(ChosenFromQFont(pixels, 96)->height, -16);
}

TEST(FontChoice, AChineseFaceRecordsTheChineseCharacterSet)
{
    const QString family = QStringLiteral("AR PL UMing CN");
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << "the Chinese test font is not installed";
    QFont font(family);
    font.setPointSize(10);
    const auto chosen = ChosenFromQFont(font, 96);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->charSet, 134);
    EXPECT_EQ(ChosenFontDescriptor(*chosen, 96), "134,AR PL UMing CN,10,n,n,n,n");
}

TEST(FontChoice, RefusesVerticalFacesSizesAbove36AndNamesGbkCannotHold)
{
    const struct
    {
        const char* family;
        int points;
    } refused[] = { { "@SimSun", 12 }, { "Liberation Sans", 37 }, { "한글", 12 } };
    for (const auto& r : refused) {
        QFont font(QString::fromUtf8(r.family));
        font.setPointSize(r.points);
        EXPECT_FALSE(ChosenFromQFont(font, 96)) << r.family;
    }
    QFont largest(QStringLiteral("Liberation Sans"));
    largest.setPointSize(36);
    EXPECT_TRUE(ChosenFromQFont(largest, 96));
}

TEST(FontChoice, KeepingTheStandInOfAMissingFaceKeepsThePagesFaceName)
{
    InstallFontSubstitutions();
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("宋体")));
    FontChoiceDialog dialog(Preset("134,宋体,12,n,n,n,n"), 96, nullptr);
    QFont bigger = dialog.currentFont();
    bigger.setPointSize(20);
    dialog.setCurrentFont(bigger);
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(ChosenFontDescriptor(*dialog.Chosen(), 96), ToGbk("134,宋体,20,n,n,n,n"));

    dialog.setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 12));
    EXPECT_EQ(dialog.Chosen()->faceName, "Liberation Serif");
}

TEST(FontChoice, TheDialogListsNoSizeAbove36AndHasNoEffects)
{
    FontChoiceDialog dialog(Preset("0,Liberation Sans,12,n,n,n,n"), 96, nullptr);
    dialog.show();
    EXPECT_TRUE(dialog.testOption(QFontDialog::ScalableFonts));
    bool sawSizes = false;
    for (QListView* list : dialog.findChildren<QListView*>()) {
        auto* model = qobject_cast<QStringListModel*>(list->model());
        ASSERT_NE(model, nullptr);
        for (const QString& entry : model->stringList()) {
            EXPECT_FALSE(entry.startsWith(QLatin1Char('@')));
            bool number = false;
            const int size = entry.toInt(&number);
            if (number) {
                sawSizes = true;
                EXPECT_LE(size, 36);
            }
        }
    }
    EXPECT_TRUE(sawSizes);
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (auto* numbers = qobject_cast<const QIntValidator*>(edit->validator())) {
            EXPECT_EQ(numbers->top(), 36);
        }
    }
    int visibleGroups = 0;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        visibleGroups += group->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleGroups, 1) << "only the sample";
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.Chosen()->faceName, "Liberation Sans");
    EXPECT_EQ(dialog.Chosen()->height, -16); // 12 points at 96 dpi
}

} // namespace
} // namespace lumtrax

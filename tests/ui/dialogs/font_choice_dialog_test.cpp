/*
 * Follows a font from a page's comma-separated descriptor to a ChosenFont, through the dialog or a
 * QFont, and back to a descriptor. Descriptors are GBK while Qt works in Unicode, so Chinese names
 * are converted on the way, and sizes pass between points and pixels at 96 dpi. Tests that use
 * mapped faces call InstallFontSubstitutions before they build a dialog. Several expectations also
 * need particular font families on the machine.
 */
#include "core/model/gbk.h"
#include "ui/dialogs/font_choice.h"
#include "ui/platform/font_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QIntValidator>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTranslator>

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
    // FontDialogPreset takes the font from the document, so a row is inserted and selected first.
    // Its result is dereferenced unchecked, so a test has to pass a descriptor that gives a
    // preset.
    state.pages.InsertRow(0, page);
    state.pages.SetSelected(0, true);
    return *FontDialogPreset(state);
}

// Qt's dialog looks the style up by its translated name ("粗体"), finds none among the face's
// own names ("Bold") and took the first, "Bold Italic": OK on the untouched dialog made the
// page bold and italic. Its sample stayed empty.
TEST(FontChoice, TheUntouchedDialogShowsAndGivesBackThePagesOwnFont)
{
    InstallFontSubstitutions();
    QTranslator chinese;
    ASSERT_TRUE(chinese.load(
        QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&chinese);
    // The cases cover plain, bold, italic, underlined and bold italic text, and the first
    // descriptor has fewer fields than the others.
    for (const char* descriptor : { "0,Arial,8,b,3mm全", "0,Arial,8,n,n,n,n", "0,Arial,12,b,n,u,n",
             "0,Liberation Serif,14,n,i,n,n", "0,Liberation Sans,9,b,i,n,n" }) {
        const ChosenFont preset = Preset(descriptor);
        FontChoiceDialog dialog(preset, 96, nullptr);
        dialog.show();
        QApplication::processEvents();
        ASSERT_TRUE(dialog.Chosen()) << descriptor;
        // Compared as ChosenFont values and not as text, so another spelling of the same font
        // would not fail the test.
        EXPECT_EQ(*dialog.Chosen(), preset)
            << descriptor << " gave " << ChosenFontDescriptor(*dialog.Chosen(), 96);
        const QLabel* sample = dialog.Sample();
        EXPECT_FALSE(sample->text().isEmpty()) << descriptor;
        // Having text is not enough: a label squeezed by the layout would cut the letters off, so
        // the room inside its frame is measured against the font's full line height.
        EXPECT_GE(sample->contentsRect().height(), QFontMetrics(sample->font()).height())
            << descriptor << ": the sample is seen whole";
        EXPECT_EQ(sample->font().bold(), preset.weight == 700) << descriptor;
        EXPECT_EQ(sample->font().italic(), preset.italic) << descriptor;
    }
    // Later tests look for English style names such as "Bold Italic". When an ASSERT leaves the
    // test early, the translator's destructor removes it instead.
    QCoreApplication::removeTranslator(&chinese);
}

TEST(FontChoice, ThePageFontPresetsTheDialog)
{
    InstallFontSubstitutions();
    FontChoiceDialog song(Preset("134,宋体,12,n,n,n,n"), 96, nullptr);
    EXPECT_EQ(song.FamilyList()->currentItem()->text(), QStringLiteral("宋体"))
        << "a face the font table maps is offered under its own name";
    EXPECT_EQ(song.SizeEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(song.SizeList()->currentItem()->text(), QStringLiteral("12"));
    // The list shows 宋体, but drawing uses the family it is mapped to, and that one has to be
    // installed.
    EXPECT_TRUE(QFontDatabase::families().contains(DrawingFamily(QStringLiteral("宋体"))));

    // The four letters after the size stand for bold, italic, underline and strike-out in that
    // order, and n means off.
    FontChoiceDialog styled(Preset("0,Liberation Sans,20,b,i,u,d"), 96, nullptr);
    EXPECT_EQ(styled.FamilyList()->currentItem()->text(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(styled.StyleList()->currentItem()->text(), QStringLiteral("Bold Italic"));
    const QFont sample = styled.SampleFont();
    EXPECT_EQ(sample.pointSize(), 20);
    EXPECT_EQ(sample.weight(), QFont::Bold);
    EXPECT_TRUE(sample.italic());
    EXPECT_TRUE(sample.underline()) << "the effects the page has stay";
    EXPECT_TRUE(sample.strikeOut());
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
    // The weight falls back to "n" although the font still looks heavy, while underline and
    // strike-out are carried over from the QFont.
    EXPECT_EQ(ChosenFontDescriptor(*ChosenFromQFont(font, 96), 96), "0,Liberation Sans,12,n,n,u,d");

    QFont pixels(QStringLiteral("Liberation Sans"));
    pixels.setPixelSize(16); // 16 px at 96 dpi are 12 points
    // A font sized in pixels has no point size, so the height has to come from the pixels. It is
    // kept with a minus sign: 12 points * 96 / 72 = 16, stored as -16.
    EXPECT_EQ(ChosenFromQFont(pixels, 96)->height, -16);
}

TEST(FontChoice, AChineseFaceRecordsTheChineseCharacterSet)
{
    const QString family = QStringLiteral("AR PL UMing CN");
    // Qt quietly draws a missing family with a substitute, so without this check the character set
    // would depend on whichever font stepped in.
    if (!QFontDatabase::families().contains(family))
        GTEST_SKIP() << "the Chinese test font is not installed";
    QFont font(family);
    font.setPointSize(10);
    const auto chosen = ChosenFromQFont(font, 96);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->charSet, 134);
    // The name is plain ASCII, which has the same bytes in GBK, so this text needs no ToGbk.
    EXPECT_EQ(ChosenFontDescriptor(*chosen, 96), "134,AR PL UMing CN,10,n,n,n,n");
}

TEST(FontChoice, RefusesVerticalFacesSizesAbove36AndNamesGbkCannotHold)
{
    // One case for each reason: a leading "@" marks a vertical face, 37 is one point past the
    // limit, and the Korean name has no GBK bytes.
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
    // The limit is inclusive: 36 points still give a font.
    QFont largest(QStringLiteral("Liberation Sans"));
    largest.setPointSize(36);
    EXPECT_TRUE(ChosenFromQFont(largest, 96));
}

// Label files name Windows faces; a face chosen here is stored by that name, so that a file
// saved here prints the same on another machine.
TEST(FontChoice, ThePortableFacesComeFirstAndKeepTheirNames)
{
    InstallFontSubstitutions();
    FontChoiceDialog dialog(std::nullopt, 96, nullptr);
    const QStringList portable = PortableFaces();
    ASSERT_TRUE(portable.contains(QStringLiteral("宋体")));
    ASSERT_TRUE(portable.contains(QStringLiteral("Arial")));
    for (int i = 0; i < portable.size(); ++i)
        EXPECT_EQ(dialog.FamilyList()->item(i)->text(), portable[i]);
    EXPECT_EQ(dialog.FamilyList()->currentRow(), 0) << "no preset: the first face";

    // Exactly one row is expected, so a portable face must not be listed a second time among the
    // installed families.
    const auto rows = dialog.FamilyList()->findItems(QStringLiteral("黑体"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    dialog.FamilyList()->setCurrentItem(rows.front());
    dialog.SizeEdit()->setText(QStringLiteral("20"));
    ASSERT_TRUE(dialog.Chosen());
    // No page supplied a preset here, so the 134 is worked out from the chosen face alone. The
    // expected text goes through ToGbk because the descriptor holds GBK bytes and the literal is
    // UTF-8.
    EXPECT_EQ(ChosenFontDescriptor(*dialog.Chosen(), 96), ToGbk("134,黑体,20,n,n,n,n"));

    // An installed family further down is stored under its own name.
    const auto serif
        = dialog.FamilyList()->findItems(QStringLiteral("Liberation Serif"), Qt::MatchExactly);
    ASSERT_EQ(serif.size(), 1);
    // Rows count from 0, so the first family after n portable faces sits in row n.
    EXPECT_GE(dialog.FamilyList()->row(serif.front()), portable.size());
    dialog.FamilyList()->setCurrentItem(serif.front());
    EXPECT_EQ(dialog.Chosen()->faceName, "Liberation Serif");
}

// A face that is neither installed nor in the font table is offered under its own name too.
TEST(FontChoice, APagesUnknownFaceIsOfferedAndKept)
{
    InstallFontSubstitutions();
    FontChoiceDialog dialog(Preset("0,Tahoma,10,n,n,n,n"), 96, nullptr);
    // The page's own face takes row 0, ahead of the portable faces, which start there when there
    // is no preset.
    EXPECT_EQ(dialog.FamilyList()->currentRow(), 0);
    EXPECT_EQ(dialog.FamilyList()->currentItem()->text(), QStringLiteral("Tahoma"));
    // Changing the size alone must leave the unknown face and its character set as the page had
    // them.
    dialog.SizeEdit()->setText(QStringLiteral("14"));
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(ChosenFontDescriptor(*dialog.Chosen(), 96), "0,Tahoma,14,n,n,n,n");
}

TEST(FontChoice, TheDialogListsNoSizeAbove36NoVerticalFacesAndNoEffects)
{
    FontChoiceDialog dialog(Preset("0,Liberation Sans,12,n,n,n,n"), 96, nullptr);
    dialog.show();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_GT(dialog.SizeList()->count(), 0);
    for (int i = 0; i < dialog.SizeList()->count(); ++i)
        EXPECT_LE(dialog.SizeList()->item(i)->text().toInt(), 36);
    for (int i = 0; i < dialog.FamilyList()->count(); ++i)
        EXPECT_FALSE(dialog.FamilyList()->item(i)->text().startsWith(QLatin1Char('@')));
    // The cast gives null for another kind of validator, so it is checked before the upper limit
    // is read.
    auto* numbers = qobject_cast<const QIntValidator*>(dialog.SizeEdit()->validator());
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(numbers->top(), 36);
    EXPECT_TRUE(dialog.findChildren<QCheckBox*>().isEmpty()) << "no effects";
    // Setting the text by code is enough: the choice and the sample both take the new size and the
    // face stays.
    dialog.SizeEdit()->setText(QStringLiteral("16"));
    ASSERT_TRUE(dialog.Chosen());
    EXPECT_EQ(dialog.Chosen()->faceName, "Liberation Sans");
    // 16 points at 96 dpi are 16 * 96 / 72 = 21.33 pixels, not a whole number, so the expected
    // height comes from the conversion function.
    EXPECT_EQ(dialog.Chosen()->height, PixelHeightForPoints(16, 96));
    EXPECT_EQ(dialog.SampleFont().pointSize(), 16) << "the sample follows the size";
}

} // namespace
} // namespace lumtrax

// How the faces that label files name are looked up: the substitution table, the fonts it
// resolves to on this installation, and the QFont that measuring and drawing share.

#include "core/model/gbk.h"
#include "ui/platform/font_setup.h"
#include "ui/platform/label_qfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace lumtrax {
namespace {

QFont Font(const char* faceUtf8, int pixelHeight = 20, int weight = 400)
{
    return LabelQFont(ToGbk(faceUtf8), pixelHeight, weight, false, false, false, 0);
}

// The families whose glyphs a text is actually drawn with, in the order of the text.
QStringList FamiliesUsed(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    return families;
}

TEST(FontSubstitutionTable, ReadsAliasesHeavyFacesAndFallbacks)
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <!-- a comment -->
  <alias><family>Impact</family><prefer><family>A Narrow</family><family>B Narrow</family></prefer></alias>
  <alias><family>宋体</family><prefer><family>Song Font</family></prefer></alias>
  <match target="pattern"><test name="family"><string>Impact</string></test>
    <edit name="weight" mode="assign"><const>bold</const></edit></match>
  <match target="pattern"><edit name="family" mode="append_last">
    <string>Latin Sans</string><string>Song Font</string></edit></match>
  <dir>/ignored</dir>
</fontconfig>)";
    const auto table = ParseFontSubstitutions(xml);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->SubstitutesOf(QStringLiteral("impact")),
        (QStringList { QStringLiteral("A Narrow"), QStringLiteral("B Narrow") }));
    EXPECT_EQ(table->SubstitutesOf(QString::fromUtf8("宋体")),
        QStringList { QStringLiteral("Song Font") });
    EXPECT_TRUE(table->SubstitutesOf(QStringLiteral("Arial")).isEmpty());
    EXPECT_TRUE(table->IsEmboldened(QStringLiteral("IMPACT")));
    EXPECT_FALSE(table->IsEmboldened(QString::fromUtf8("宋体")));
    EXPECT_EQ(table->fallbacks,
        (QStringList { QStringLiteral("Latin Sans"), QStringLiteral("Song Font") }));
}

TEST(FontSubstitutionTable, RefusesMalformedFiles)
{
    for (const char* xml : { "", "<fontconfig><alias><family>X</family></alias></fontconfig>",
             "<fontconfig><alias>", "<html></html>" }) {
        QString error;
        EXPECT_FALSE(ParseFontSubstitutions(QByteArray(xml), &error)) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
}

TEST(FontSubstitutionTable, ShippedTableIsReadable)
{
    const FontSubstitutionTable& table = LabelFontTable();
    EXPECT_FALSE(table.aliases.empty());
    EXPECT_FALSE(table.fallbacks.isEmpty());
    // Every family the table names for the faces of the fixed fonts and the Chinese defaults
    // is installed by the set-up script.
    for (const char* face : { "Arial", "Impact", "宋体", "黑体" }) {
        const QStringList substitutes = table.SubstitutesOf(QString::fromUtf8(face));
        ASSERT_FALSE(substitutes.isEmpty()) << face;
        EXPECT_TRUE(QFontDatabase::hasFamily(substitutes.first())) << face;
    }
}

struct Resolution
{
    const char* face; // UTF-8
    const char* family;
    bool bold;
};

class FaceResolution : public testing::TestWithParam<Resolution>
{
};

TEST_P(FaceResolution, ResolvesToTheInstalledStandIn)
{
    const Resolution& r = GetParam();
    const QFontInfo info(Font(r.face));
    EXPECT_EQ(info.family(), QString::fromUtf8(r.family)) << r.face;
    EXPECT_EQ(info.bold(), r.bold) << r.face;
}

INSTANTIATE_TEST_SUITE_P(ShippedTable, FaceResolution,
    testing::Values(Resolution { "Arial", "Liberation Sans", false },
        Resolution { "arial", "Liberation Sans", false },
        Resolution { "Impact", "Liberation Sans Narrow", true },
        Resolution { "宋体", "AR PL UMing CN", false },
        Resolution { "SimSun", "AR PL UMing CN", false },
        Resolution { "新宋体", "AR PL UMing CN", false },
        Resolution { "黑体", "WenQuanYi Zen Hei", false },
        Resolution { "SimHei", "WenQuanYi Zen Hei", false },
        Resolution { "楷体", "AR PL UKai CN", false },
        // An installed face is used as it is (the set-up installs this one as a stand-in).
        Resolution { "Liberation Serif", "Liberation Serif", false },
        // An unknown face gets the plain sans of the fallbacks.
        Resolution { "No Such Face", "Liberation Sans", false }));

TEST(LabelQFont, SongFaceDrawsChineseWithItsOwnGlyphs)
{
    const QFont font = Font("宋体");
    EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(QChar(0x963F))); // 阿
    EXPECT_EQ(FamiliesUsed(font, QString::fromUtf8("阿")),
        QStringList { QStringLiteral("AR PL UMing CN") });
}

TEST(LabelQFont, ImpactDrawsLettersNotSymbols)
{
    // Out of the box the face resolves to a dingbat font, which maps "A" to a symbol.
    const QString family = QFontInfo(Font("Impact")).family();
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    EXPECT_TRUE(systems.contains(QFontDatabase::Latin)) << family.toStdString();
    EXPECT_FALSE(systems.contains(QFontDatabase::Symbol)) << family.toStdString();
}

TEST(LabelQFont, LatinFaceTakesChineseFromTheSongFallback)
{
    for (const char* face : { "Arial", "No Such Face" }) {
        const QStringList used = FamiliesUsed(Font(face), QString::fromUtf8("A阿"));
        ASSERT_EQ(used.size(), 2) << face;
        EXPECT_TRUE(used.contains(QStringLiteral("Liberation Sans"))) << face;
        EXPECT_TRUE(used.contains(QStringLiteral("AR PL UMing CN"))) << face;
    }
}

TEST(LabelQFont, CarriesSizeAndStyle)
{
    const QFont font = LabelQFont(ToGbk("宋体"), -15, 700, true, true, true, 134);
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    EXPECT_EQ(Font("Arial", 15).pixelSize(), 15);
    EXPECT_GT(Font("Arial", 0).pixelSize(), 0);
    EXPECT_EQ(Font("Arial", 1 << 30).pixelSize(), kMaxLabelPixelHeight);
    EXPECT_EQ(Font("Arial", 12, 0).weight(), QFont::Normal);
    EXPECT_EQ(Font("Arial", 12, 5000).weight(), 1000);
}

TEST(FontSetup, InstalledSubstitutionsReachPlainQFonts)
{
    InstallFontSubstitutions();
    QFont font(QString::fromUtf8("宋体"));
    font.setPixelSize(18);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));
    QFont impact(QStringLiteral("Impact"));
    EXPECT_EQ(QFontInfo(impact).family(), QStringLiteral("Liberation Sans Narrow"));
}

} // namespace
} // namespace lumtrax

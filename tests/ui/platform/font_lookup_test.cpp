// How the faces that label files name are looked up: the substitution table, the fonts it
// resolves to on this installation, and the QFont that measuring and drawing share.

#include "core/model/gbk.h"
#include "support/temp_dir.h"
#include "ui/platform/font_setup.h"
#include "ui/platform/label_qfont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace lumtrax {
namespace {

// Makes the font the way labels do, from a GBK face name; the tests vary only face, height and
// weight.
QFont Font(const char* faceUtf8, int pixelHeight = 20, int weight = 400)
{
    return LabelQFont(ToGbk(faceUtf8), pixelHeight, weight, false, false, false, 0);
}

// The families whose glyphs a text is actually drawn with, in the order of the text.
QStringList FamiliesUsed(const QFont& font, const QString& text)
{
    // Glyph runs exist only after a line has been laid out, so asking the QFont alone would give
    // the requested family and hide any fallback. Mixed text such as "A阿" can yield one run for
    // each font.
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
    // The text starts right behind the opening parenthesis because an XML declaration must be the
    // first thing in a document. The comment and the `dir` element are there to be passed over.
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
    // The table spells it "Impact": the lookup ignores case and keeps the order of preference.
    EXPECT_EQ(table->SubstitutesOf(QStringLiteral("impact")),
        (QStringList { QStringLiteral("A Narrow"), QStringLiteral("B Narrow") }));
    EXPECT_EQ(table->SubstitutesOf(QString::fromUtf8("宋体")),
        QStringList { QStringLiteral("Song Font") });
    // A face without an alias gives an empty list, not the fallbacks; those are kept apart.
    EXPECT_TRUE(table->SubstitutesOf(QStringLiteral("Arial")).isEmpty());
    // Only the rule that tests for Impact sets bold. 宋体 has an alias but no such rule, so it stays
    // as it is.
    EXPECT_TRUE(table->IsEmboldened(QStringLiteral("IMPACT")));
    EXPECT_FALSE(table->IsEmboldened(QString::fromUtf8("宋体")));
    EXPECT_EQ(table->fallbacks,
        (QStringList { QStringLiteral("Latin Sans"), QStringLiteral("Song Font") }));
}

TEST(FontSubstitutionTable, RefusesMalformedFiles)
{
    // In turn: no document at all, an alias without a `prefer` list, elements left open, and
    // well-formed XML with the wrong root.
    for (const char* xml : { "", "<fontconfig><alias><family>X</family></alias></fontconfig>",
             "<fontconfig><alias>", "<html></html>" }) {
        // Declared anew for each input, so a message from an earlier one cannot satisfy the check.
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
        // Must stop the test here, as first() may not be called on an empty list. Only the first
        // substitute is then looked up; a later one could be absent without failing.
        ASSERT_FALSE(substitutes.isEmpty()) << face;
        EXPECT_TRUE(IsInstalledFamily(substitutes.first())) << face;
    }
}

// A face as a label file names it, and the family and boldness that the installed fonts should
// give for it.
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
    InstallFontSubstitutions(); // as both programs do before the first text
    const Resolution& r = GetParam();
    // QFontInfo tells which font was really matched, while the QFont itself would only repeat the
    // request. Font() asks for weight 400, so a bold result, as for Impact, comes from the
    // substitution table.
    const QFontInfo info(Font(r.face));
    EXPECT_EQ(info.family(), QString::fromUtf8(r.family)) << r.face;
    EXPECT_EQ(info.bold(), r.bold) << r.face;
}

// The two spellings of Arial show that case does not matter. 宋体 and SimSun, like 黑体 and SimHei,
// are the Chinese and the English name of one face and must end at the same family.
INSTANTIATE_TEST_SUITE_P(ShippedTable, FaceResolution,
    testing::Values(Resolution { "Arial", "Liberation Sans", false },
        Resolution { "arial", "Liberation Sans", false },
        Resolution { "Impact", "Liberation Sans Narrow", true },
        Resolution { "Courier New", "Liberation Mono", false },
        Resolution { "Times New Roman", "Liberation Serif", false },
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

// The user's table comes before the installed one; the built-in copy stands in for an installed
// table that is missing or malformed; a malformed user's table is left out.
struct TableFiles
{
    // The malformed table is passed as kMalformedTable itself, because the test recognises it by
    // its pointer.
    const char* user; // the user's fonts.conf; nullptr for none
    const char* installed; // the installed fonts.conf; nullptr for none
    QStringList songStandIns; // what the joined table gives for 宋体
    QString firstFallback;
};

class FontTables : public testing::TestWithParam<TableFiles>
{
};

// Both tables give 宋体 a different substitute and have a different fallback, so the joined result
// shows which tables went in and in which order.
const char* const kUserTable = R"(<fontconfig>
  <alias><family>宋体</family><prefer><family>User Song</family></prefer></alias>
  <match target="pattern"><edit name="family" mode="append_last"><string>User Sans</string></edit></match>
</fontconfig>)";
const char* const kInstalledTable = R"(<fontconfig>
  <alias><family>宋体</family><prefer><family>Installed Song</family></prefer></alias>
  <match target="pattern"><edit name="family" mode="append_last"><string>Installed Sans</string></edit></match>
</fontconfig>)";
// Breaks off inside the alias, so it is not well-formed XML and cannot be parsed.
const char* const kMalformedTable = "<fontconfig><alias><family>宋体</family>";

// Writes the files of the case, joins them and checks the result twice: by what the table answers
// and by the list of files used. With a good user's table and a malformed installed one, 宋体 gives
// User Song and then the built-in substitute, and the files used are user.conf and fonts.conf.
TEST_P(FontTables, UsersTableFirstThenTheInstalledOrTheBuiltInOne)
{
    const TableFiles& c = GetParam();
    test::TempDir dir;
    // Gives a path in either case; for nullptr nothing is written there, which is how a case says
    // that the table does not exist.
    auto place = [&](const char* contents, const char* name) {
        if (!contents)
            return QString::fromStdString(dir.File(name)); // a path that does not exist
        test::WriteFileBytes(dir.File(name), contents);
        return QString::fromStdString(dir.File(name));
    };
    std::vector<FontTableFile> used;
    const FontSubstitutionTable table
        = ReadFontTables(place(c.user, "user.conf"), place(c.installed, "installed.conf"), &used);
    EXPECT_EQ(table.SubstitutesOf(QString::fromUtf8("宋体")), c.songStandIns);
    // Guards the call of first() below.
    ASSERT_FALSE(table.fallbacks.isEmpty());
    EXPECT_EQ(table.fallbacks.first(), c.firstFallback);
    // What went into the table is what fontconfig is given, in the same order.
    QStringList usedNames;
    for (const FontTableFile& file : used) {
        usedNames.append(QFileInfo(file.path).fileName());
        // A file that was left out as malformed must not be listed, so whatever is listed has to
        // parse again.
        EXPECT_TRUE(ParseFontSubstitutions(file.contents)) << file.path.toStdString();
    }
    QStringList expected;
    // Compares pointers, not texts. That is enough because the cases carry the constants
    // themselves; an equal text from elsewhere would not be recognised.
    if (c.user && c.user != kMalformedTable)
        expected.append(QStringLiteral("user.conf"));
    // fonts.conf is the name of the built-in copy. One of the two is expected in every case, and
    // it comes after the user's table.
    expected.append(c.installed && c.installed != kMalformedTable ? QStringLiteral("installed.conf")
                                                                  : QStringLiteral("fonts.conf"));
    EXPECT_EQ(usedNames, expected);
}

const QString kUming = QStringLiteral("AR PL UMing CN");
const QString kBuiltInFirstFallback = QStringLiteral("Liberation Sans");

// The built-in table shows up only where the installed one is absent or malformed. In the case
// with two good tables 宋体 gives User Song, Installed Song, and nothing from the built-in copy.
INSTANTIATE_TEST_SUITE_P(Files, FontTables,
    testing::Values(TableFiles { nullptr, nullptr, { kUming }, kBuiltInFirstFallback },
        TableFiles { kUserTable, nullptr, { QStringLiteral("User Song"), kUming },
            QStringLiteral("User Sans") },
        TableFiles { nullptr, kInstalledTable, { QStringLiteral("Installed Song") },
            QStringLiteral("Installed Sans") },
        TableFiles { kUserTable, kInstalledTable,
            { QStringLiteral("User Song"), QStringLiteral("Installed Song") },
            QStringLiteral("User Sans") },
        TableFiles { kMalformedTable, kInstalledTable, { QStringLiteral("Installed Song") },
            QStringLiteral("Installed Sans") },
        TableFiles { kUserTable, kMalformedTable, { QStringLiteral("User Song"), kUming },
            QStringLiteral("User Sans") }));

// What fontconfig matches for a face, as fc-match shows it.
struct FontconfigMatch
{
    QString family;
    bool bold = false;
};

// Asks fontconfig directly, without Qt. The steps have a fixed order: the configuration's rules
// are applied to the pattern, then defaults fill what is still open, and only then is the best
// font looked for.
FontconfigMatch FontconfigMatchOf(const QString& face)
{
    FcPattern* pattern = FcPatternCreate();
    // fontconfig copies the string into the pattern, so the temporary UTF-8 array may go at the
    // end of the statement.
    FcPatternAddString(
        pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.toUtf8().constData()));
    // A null configuration means the current one of this process, here and in FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontconfigMatch found;
    FcChar8* family = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    // The string belongs to `match`. It is copied into a QString before the pattern is destroyed
    // below.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        found.family = QString::fromUtf8(reinterpret_cast<const char*>(family));
    // Anything from bold upwards counts, so a black face is bold too. Without a match the result
    // keeps its empty family and is not bold.
    if (match && FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch)
        found.bold = weight >= FC_WEIGHT_BOLD;
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

TEST(FontSetup, FontconfigMatchesEveryFaceAsTheProgramLooksItUp)
{
    // Has to come before the first query, because FontconfigMatchOf reads the configuration that
    // is current in this process.
    InstallFontSubstitutions();
    for (const char* face :
        { "Arial", "Times New Roman", "Courier New", "Impact", "宋体", "SimSun", "NSimSun", "仿宋",
            "黑体", "SimHei", "Microsoft YaHei", "楷体", "KaiTi", "No Such Face" }) {
        // No family is spelled out here. The test demands only that both ways agree, so it goes on
        // holding when the table names other fonts.
        const QFontInfo program(Font(face));
        const FontconfigMatch fontconfig = FontconfigMatchOf(QString::fromUtf8(face));
        EXPECT_EQ(fontconfig.family, program.family()) << face;
        EXPECT_EQ(fontconfig.bold, program.bold()) << face;
    }
}

TEST(LabelQFont, SongFaceDrawsChineseWithItsOwnGlyphs)
{
    const QFont font = Font("宋体");
    // The raw font is the single font behind the QFont, without fallbacks, so this shows that the
    // face itself has the character. The next check shows that drawing really uses it.
    EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(QChar(0x963F))); // 阿
    EXPECT_EQ(FamiliesUsed(font, QString::fromUtf8("阿")),
        QStringList { QStringLiteral("AR PL UMing CN") });
}

TEST(LabelQFont, ImpactDrawsLettersNotSymbols)
{
    // Out of the box the face resolves to a dingbat font, which maps "A" to a symbol.
    const QString family = QFontInfo(Font("Impact")).family();
    // Asks about the family that was matched, not about "Impact", which need not be installed.
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    EXPECT_TRUE(systems.contains(QFontDatabase::Latin)) << family.toStdString();
    EXPECT_FALSE(systems.contains(QFontDatabase::Symbol)) << family.toStdString();
}

TEST(LabelQFont, LatinFaceTakesChineseFromTheSongFallback)
{
    for (const char* face : { "Arial", "No Such Face" }) {
        const QStringList used = FamiliesUsed(Font(face), QString::fromUtf8("A阿"));
        // Two runs from two families: the letter stays with the Latin face and only 阿 is taken
        // from the fallback. The checks do not depend on the order of the runs.
        ASSERT_EQ(used.size(), 2) << face;
        EXPECT_TRUE(used.contains(QStringLiteral("Liberation Sans"))) << face;
        EXPECT_TRUE(used.contains(QStringLiteral("AR PL UMing CN"))) << face;
    }
}

TEST(LabelQFont, CarriesSizeAndStyle)
{
    // The height is negative here and positive in Font("Arial", 15) below; both give 15 pixels, so
    // the sign does not change the size.
    const QFont font = LabelQFont(ToGbk("宋体"), -15, 700, true, true, true, 134);
    EXPECT_EQ(font.pixelSize(), 15);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());

    EXPECT_EQ(Font("Arial", 15).pixelSize(), 15);
    // QFont takes only pixel sizes above zero, so a height of 0 must become some usable size.
    EXPECT_GT(Font("Arial", 0).pixelSize(), 0);
    // 1 << 30 is 1073741824 pixels, and the size is held at the limit instead.
    EXPECT_EQ(Font("Arial", 1 << 30).pixelSize(), kMaxLabelPixelHeight);
    // Weight 0 stands for an unspecified weight and becomes normal; 5000 is cut to 1000, the
    // highest weight QFont takes.
    EXPECT_EQ(Font("Arial", 12, 0).weight(), QFont::Normal);
    EXPECT_EQ(Font("Arial", 12, 5000).weight(), 1000);
}

TEST(FontSetup, InstalledSubstitutionsReachPlainQFonts)
{
    InstallFontSubstitutions();
    // Made without LabelQFont, so the substitutions can only have come from what was installed for
    // the whole process.
    QFont font(QString::fromUtf8("宋体"));
    font.setPixelSize(18);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("AR PL UMing CN"));
    QFont impact(QStringLiteral("Impact"));
    EXPECT_EQ(QFontInfo(impact).family(), QStringLiteral("Liberation Sans Narrow"));
}

} // namespace
} // namespace lumtrax

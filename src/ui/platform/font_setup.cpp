/*
 * Reads font substitution tables written in fontconfig's XML and feeds them to both font lookups,
 * Qt's and fontconfig's. ParseFontSubstitutions turns one file into a table, ReadFontTables joins
 * the files in order of precedence, and Loaded keeps the joined table together with the raw text
 * of the files that went into it. InstallFontSubstitutions gives the texts to fontconfig and the
 * parsed table to Qt, so both work from the same files. The table is read once, on first use, and
 * later changes to the files are not seen.
 */
#include "ui/platform/font_setup.h"

#include "core/model/settings_file.h"
#include "ui/platform/installed_data.h"
#include "ui/platform/qt_strings.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QXmlStreamReader>

#include <fontconfig/fontconfig.h>

#include <mutex>

// The resources are linked into a static library; their registration must be pulled in.
static void InitLabelResources()
{
    // The macro declares the resource's initialiser at the place of use, so it has to expand in a
    // function outside any namespace.
    Q_INIT_RESOURCE(fonts);
}

namespace lumtrax {
namespace {

// Reads the <family> children of the current element up to its end.
QStringList ReadFamilies(QXmlStreamReader& xml, QLatin1String childName)
{
    QStringList families;
    // The loop ends at the parent's end tag. Each branch has to consume its child completely, or
    // the next call would descend into the child instead of moving on to its sibling.
    while (xml.readNextStartElement()) {
        if (xml.name() == childName)
            families.append(xml.readElementText().trimmed());
        else
            xml.skipCurrentElement();
    }
    return families;
}

// Reads one <alias>. Several <prefer> blocks add up, while a repeated <family> replaces the name
// read before it.
void ReadAlias(QXmlStreamReader& xml, FontSubstitutionTable& table)
{
    FontSubstitutionTable::Alias alias;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("family"))
            alias.family = xml.readElementText().trimmed();
        else if (xml.name() == QLatin1String("prefer"))
            alias.substitutes += ReadFamilies(xml, QLatin1String("family"));
        else
            xml.skipCurrentElement();
    }
    // The raised error also ends the caller's loop, since readNextStartElement returns false from
    // then on, so one incomplete alias rejects the whole file.
    if (alias.family.isEmpty() || alias.substitutes.isEmpty())
        xml.raiseError(QStringLiteral("an alias needs a family and preferred families"));
    else
        table.aliases.push_back(std::move(alias));
}

// Reads one <match>, which can serve two purposes: families tested along with a bold weight edit
// become emboldened, and families appended without any family test become fallbacks. Both are
// decided after the loop, so the order of the child elements does not matter.
void ReadMatch(QXmlStreamReader& xml, FontSubstitutionTable& table)
{
    QStringList tested;
    bool bold = false;
    QStringList appended;
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        const QStringView what = xml.attributes().value(QLatin1String("name"));
        if (name == QLatin1String("test") && what == QLatin1String("family")) {
            tested += ReadFamilies(xml, QLatin1String("string"));
        } else if (name == QLatin1String("edit") && what == QLatin1String("weight")) {
            bold = ReadFamilies(xml, QLatin1String("const")).contains(QLatin1String("bold"));
        } else if (name == QLatin1String("edit") && what == QLatin1String("family")
            && xml.attributes().value(QLatin1String("mode")) == QLatin1String("append_last")) {
            appended += ReadFamilies(xml, QLatin1String("string"));
        } else {
            xml.skipCurrentElement();
        }
    }
    if (bold)
        table.emboldened += tested;
    // Families appended under a family test are dropped, because the fallbacks apply to every face
    // and not just to the tested ones.
    if (tested.isEmpty())
        table.fallbacks += appended;
}

} // namespace

// Names are case-folded both when stored and when looked up, so "ARIAL" finds "Arial". The set is
// filled on the first call, and a font added to the database after that is not found.
bool IsInstalledFamily(const QString& family)
{
    // The installed fonts do not change while the program runs.
    static const QSet<QString> installed = [] {
        QSet<QString> names;
        for (const QString& name : QFontDatabase::families())
            names.insert(name.toCaseFolded());
        return names;
    }();
    return installed.contains(family.toCaseFolded());
}

QStringList FontSubstitutionTable::SubstitutesOf(const QString& family) const
{
    QStringList substitutes;
    for (const Alias& alias : aliases)
        if (alias.family.compare(family, Qt::CaseInsensitive) == 0)
            for (const QString& substitute : alias.substitutes)
                if (!substitutes.contains(substitute, Qt::CaseInsensitive))
                    substitutes.append(substitute);
    return substitutes;
}

bool FontSubstitutionTable::IsEmboldened(const QString& family) const
{
    return emboldened.contains(family, Qt::CaseInsensitive);
}

void FontSubstitutionTable::Append(const FontSubstitutionTable& later)
{
    // Aliases are copied even when the name is already present, since SubstitutesOf merges them on
    // lookup. The two plain lists below have no such step and are kept free of duplicates here.
    aliases.insert(aliases.end(), later.aliases.begin(), later.aliases.end());
    for (const QString& family : later.emboldened)
        if (!emboldened.contains(family, Qt::CaseInsensitive))
            emboldened.append(family);
    for (const QString& family : later.fallbacks)
        if (!fallbacks.contains(family, Qt::CaseInsensitive))
            fallbacks.append(family);
}

// Parses into a local table that is returned only if the reader finishes without an error, so a
// caller never gets half a file.
std::optional<FontSubstitutionTable> ParseFontSubstitutions(const QByteArray& data, QString* error)
{
    FontSubstitutionTable table;
    QXmlStreamReader xml(data);
    if (xml.readNextStartElement() && xml.name() == QLatin1String("fontconfig")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("alias"))
                ReadAlias(xml, table);
            else if (xml.name() == QLatin1String("match"))
                ReadMatch(xml, table);
            else
                xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        // Raised only when the reader has no error of its own; otherwise its more exact message
        // would be replaced.
        xml.raiseError(QStringLiteral("not a fontconfig file"));
    }
    // The loops above simply stop on an error, so this one check covers malformed XML as well as
    // the errors raised here and in ReadAlias.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    return table;
}

namespace {

// Adds the file's table to `joined`; false when it cannot be read or is malformed.
bool ReadFontTable(
    const QString& path, FontSubstitutionTable& joined, std::vector<FontTableFile>* used)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = file.readAll();
    const std::optional<FontSubstitutionTable> table = ParseFontSubstitutions(contents);
    if (!table)
        return false;
    // Comes after the parse has succeeded, so a rejected file leaves both the joined table and the
    // list of used files as they were.
    joined.Append(*table);
    if (used)
        used->push_back({ path, contents });
    return true;
}

} // namespace

FontSubstitutionTable ReadFontTables(
    const QString& userFile, const QString& installedFile, std::vector<FontTableFile>* used)
{
    FontSubstitutionTable joined;
    // The result is ignored because a user need not have a table. The built-in copy below depends
    // on the installed file alone, so it is added behind a user's table too.
    ReadFontTable(userFile, joined, used);
    if (!ReadFontTable(installedFile, joined, used)) {
        // The resource must be registered before the ":/" path can be opened.
        InitLabelResources();
        ReadFontTable(QStringLiteral(":/fonts.conf"), joined, used);
    }
    return joined;
}

namespace {

struct LoadedFontTable
{
    FontSubstitutionTable table;
    std::vector<FontTableFile> files;
};

// Builds the table on the first call and returns the same object afterwards. That call needs the
// application object, because the installed data folder is found from the program's own location.
const LoadedFontTable& Loaded()
{
    static const LoadedFontTable loaded = [] {
        const QString userFile
            = FileNameToQString(SettingsFile::UserFolder()) + QStringLiteral("/fonts.conf");
        const QString dataFolder = InstalledDataFolder();
        const QString installedFile
            = dataFolder.isEmpty() ? QString() : dataFolder + QStringLiteral("/fonts.conf");
        LoadedFontTable result;
        result.table = ReadFontTables(userFile, installedFile, &result.files);
        return result;
    }();
    return loaded;
}

// A configuration made of the table's files followed by the system's own (which includes the
// user's fontconfig files), so that the table's rules run first, as the program's lookup
// applies them. Replaces the current configuration.
void LoadIntoFontconfig(const std::vector<FontTableFile>& files)
{
    // Starts from an empty configuration and leaves the current one in place until the new one is
    // complete, so a failure on the way changes nothing.
    FcConfig* config = FcConfigCreate();
    if (!config)
        return;
    // A file fontconfig refuses is left out, as fontconfig leaves out a faulty file of its own.
    for (const FontTableFile& file : files)
        FcConfigParseAndLoadFromMemory(
            config, reinterpret_cast<const FcChar8*>(file.contents.constData()), FcTrue);
    // A null name loads the system's configuration file.
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config))
        FcConfigSetCurrent(config); // takes its own reference
    // Gives up this function's reference: a configuration made current lives on through its own,
    // and one that failed is freed here.
    FcConfigDestroy(config);
}

} // namespace

const FontSubstitutionTable& LabelFontTable()
{
    return Loaded().table;
}

void InstallFontSubstitutions()
{
    // The flag keeps a second call from building and replacing the fontconfig configuration again;
    // the registration with Qt below runs on every call.
    static std::once_flag fontconfigLoaded;
    std::call_once(fontconfigLoaded, [] { LoadIntoFontconfig(Loaded().files); });
    const FontSubstitutionTable& table = LabelFontTable();
    QStringList families;
    for (const FontSubstitutionTable::Alias& alias : table.aliases)
        if (!families.contains(alias.family, Qt::CaseInsensitive))
            families.append(alias.family);
    for (const QString& family : families)
        QFont::insertSubstitutions(family, table.SubstitutesOf(family) + table.fallbacks);
}

} // namespace lumtrax

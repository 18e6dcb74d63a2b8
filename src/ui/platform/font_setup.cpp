#include "ui/platform/font_setup.h"

#include <QFile>
#include <QFont>
#include <QXmlStreamReader>

// The resources are linked into a static library; their registration must be pulled in.
static void InitLabelResources()
{
    Q_INIT_RESOURCE(fonts);
}

namespace lumtrax {
namespace {

// Reads the <family> children of the current element up to its end.
QStringList ReadFamilies(QXmlStreamReader& xml, QLatin1String childName)
{
    QStringList families;
    while (xml.readNextStartElement()) {
        if (xml.name() == childName)
            families.append(xml.readElementText().trimmed());
        else
            xml.skipCurrentElement();
    }
    return families;
}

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
    if (alias.family.isEmpty() || alias.substitutes.isEmpty())
        xml.raiseError(QStringLiteral("an alias needs a family and preferred families"));
    else
        table.aliases.push_back(std::move(alias));
}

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
    if (tested.isEmpty())
        table.fallbacks += appended;
}

} // namespace

QStringList FontSubstitutionTable::SubstitutesOf(const QString& family) const
{
    for (const Alias& alias : aliases)
        if (alias.family.compare(family, Qt::CaseInsensitive) == 0)
            return alias.substitutes;
    return {};
}

bool FontSubstitutionTable::IsEmboldened(const QString& family) const
{
    return emboldened.contains(family, Qt::CaseInsensitive);
}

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
        xml.raiseError(QStringLiteral("not a fontconfig file"));
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return std::nullopt;
    }
    return table;
}

const FontSubstitutionTable& LabelFontTable()
{
    static const FontSubstitutionTable table = [] {
        InitLabelResources();
        QFile file(QStringLiteral(":/fonts.conf"));
        if (!file.open(QIODevice::ReadOnly))
            return FontSubstitutionTable {};
        return ParseFontSubstitutions(file.readAll()).value_or(FontSubstitutionTable {});
    }();
    return table;
}

void InstallFontSubstitutions()
{
    const FontSubstitutionTable& table = LabelFontTable();
    for (const FontSubstitutionTable::Alias& alias : table.aliases)
        QFont::insertSubstitutions(alias.family, alias.substitutes + table.fallbacks);
}

} // namespace lumtrax

#pragma once

// The lookup of the typefaces that label files name. Pages name Windows faces ("Arial",
// "Impact", "宋体", ...); resources/fonts.conf says which installed free fonts stand in for them
// when they are missing, so that a page measures and draws the same on every installation.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumtrax {

struct FontSubstitutionTable
{
    struct Alias
    {
        QString family;
        QStringList substitutes; // first installed one wins
    };
    std::vector<Alias> aliases;
    QStringList emboldened; // heavy faces whose stand-ins are drawn bold
    QStringList fallbacks; // supply the glyphs any face lacks, in order

    // Family names compare without regard to case, as font lookups do.
    QStringList SubstitutesOf(const QString& family) const;
    bool IsEmboldened(const QString& family) const;
};

// Reads the table from the subset of fontconfig's syntax that resources/fonts.conf uses.
// std::nullopt (and `error`, when given) for a malformed file.
std::optional<FontSubstitutionTable> ParseFontSubstitutions(
    const QByteArray& xml, QString* error = nullptr);

// The table of the program's resources, read once. Empty when the resource is missing or
// malformed (then faces resolve as the platform resolves them).
const FontSubstitutionTable& LabelFontTable();

// Registers the table's stand-ins with Qt's font lookup, so that every widget (the page grid's
// "宋体" too) resolves the faces the same way. Call once at program start, after the
// application object exists.
void InstallFontSubstitutions();

} // namespace lumtrax

#pragma once

// The lookup of the typefaces that label files name. Pages name Windows faces ("Arial",
// "Impact", "宋体", ...); the font table (resources/fonts.conf) says which installed free fonts
// stand in for them when they are missing, so that a page measures and draws the same on every
// installation. A user's own table, $XDG_CONFIG_HOME/lumtrax/fonts.conf, is read before the
// installed one and wins where both name a face; the copy built into the programs is the last
// resort when the installed one is missing.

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

    // Family names compare without regard to case, as font lookups do. The stand-ins of every
    // alias of the family, in the order of the aliases (as fontconfig applies them).
    QStringList SubstitutesOf(const QString& family) const;
    bool IsEmboldened(const QString& family) const;

    // Adds `later`'s entries behind this table's: this table's stand-ins come first.
    void Append(const FontSubstitutionTable& later);
};

// Whether a family of this name is installed (without regard to case). Unlike
// QFontDatabase::hasFamily, a name that is only an alias, of the font table or of fontconfig,
// does not count: such a face must be looked up through its stand-ins.
bool IsInstalledFamily(const QString& family);

// Reads the table from the subset of fontconfig's syntax that resources/fonts.conf uses.
// std::nullopt (and `error`, when given) for a malformed file.
std::optional<FontSubstitutionTable> ParseFontSubstitutions(
    const QByteArray& xml, QString* error = nullptr);

// A table file as read, with its text (for fontconfig).
struct FontTableFile
{
    QString path;
    QByteArray contents;
};

// The user's table, when it exists and reads, followed by the installed one, or by the built-in
// copy (":/fonts.conf") when the installed one is missing or does not read. A malformed file is
// left out. `used`, when given, receives the files that went into the table, in order.
FontSubstitutionTable ReadFontTables(const QString& userFile, const QString& installedFile,
    std::vector<FontTableFile>* used = nullptr);

// The table of this program, read once by ReadFontTables() from the user's folder and the
// installed data folder. Empty when no file reads (then faces resolve as the platform
// resolves them). Needs the application object.
const FontSubstitutionTable& LabelFontTable();

// Registers the table's stand-ins with Qt's font lookup, so that every widget (the page grid's
// "宋体" too) resolves the faces the same way, and makes the files that went into it part of
// fontconfig's configuration, ahead of the system's, so that fontconfig's matching (and every
// library that asks it) agrees with the program's own lookup. Call at program start, after the
// application object exists and before the first text is drawn or measured.
void InstallFontSubstitutions();

} // namespace lumtrax

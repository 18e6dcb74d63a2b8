// The English catalogue against the sources: the texts are gathered from the tree as
// `make translations` gathers them, and every one must have a finished English translation
// that keeps the source's placeholders and access key.

#include "support/process.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumtrax {
namespace {

// What the catalogue keeps of one text. `finished` starts false, so an entry counts as translated
// only once Read has seen proof of it.
struct Entry
{
    QString translation;
    bool finished = false;
};

// (context, source) → translation.
using Catalogue = std::map<std::pair<QString, QString>, Entry>;

// Walks the file once, remembering the last context name and source text, and stores an entry at
// each translation element. This works because a .ts file gives a context's name before its
// messages and a message's source before its translation.
Catalogue Read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    Catalogue catalogue;
    QString context;
    QString source;
    // Ends at the end of the document or at the first XML error. The error check after the loop
    // tells the two apart; without it a truncated file would pass for a short catalogue.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            Entry entry;
            entry.translation = xml.readElementText();
            // A finished text has no `type` attribute. A mark such as "unfinished" makes this
            // false, and so does an empty translation without a mark.
            entry.finished = type.isEmpty() && !entry.translation.isEmpty();
            // A pair that occurs twice keeps its last entry.
            catalogue[{ context, source }] = entry;
        }
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return catalogue;
}

QStringList Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    // Sorted because a translation may reorder them: "%2 of %1" and "%1: %2" both give %1, %2.
    // Repeats stay in the list, so dropping one of two %1 is still noticed.
    found.sort();
    return found;
}

bool HasAccessKey(const QString& text)
{
    // "保存(&S)" matches at "&S"; "A & B" and "A && B" do not match, since an ampersand before a
    // space or another ampersand marks no key.
    static const QRegularExpression key(QStringLiteral("&[^& ]"));
    return text.contains(key);
}

std::string Name(const std::pair<QString, QString>& key)
{
    return QString(key.first + QStringLiteral(": \"") + key.second + QStringLiteral("\""))
        .toStdString();
}

TEST(EnglishCatalogue, EveryTextOfTheSourcesHasAFinishedEnglishTranslation)
{
    test::TempDir dir;
    const std::string gathered = dir.File("lumtrax_en.ts");
    // lupdate writes into the file it is given, so it works on a copy. Starting from the committed
    // file also carries its translations over, and only texts new to the sources come out
    // unfinished.
    std::filesystem::copy_file(LUMTRAX_TS_FILE, gathered);
    std::vector<std::string> arguments;
    for (const QString& option : QStringLiteral(LUMTRAX_LUPDATE_OPTIONS).split(QLatin1Char('|')))
        arguments.push_back(option.toStdString());
    arguments.insert(arguments.end(), { LUMTRAX_SOURCE_DIR, "-ts", gathered });
    const test::ProcessResult run
        = test::RunProgram(LUMTRAX_LUPDATE, arguments, test::ProcessSetup {});
    // After a failed run the copy could still equal the committed file, and the comparison would
    // pass without having looked at the sources.
    ASSERT_EQ(run.status, 0) << run.err;

    const Catalogue committed = Read(LUMTRAX_TS_FILE);
    const Catalogue sources = Read(gathered);
    ASSERT_FALSE(sources.empty());
    // How to mend each failure: write the English in translations/lumtrax_en.ts (after
    // `make translations`, which also drops the texts that are gone).
    for (const auto& [key, entry] : sources) {
        const auto kept = committed.find(key);
        // Skips the remaining checks, so that one absent text gives one failure.
        if (kept == committed.end()) {
            ADD_FAILURE() << "not in translations/lumtrax_en.ts: " << Name(key);
            continue;
        }
        if (!entry.finished) {
            ADD_FAILURE() << "no finished English for " << Name(key);
            continue;
        }
        EXPECT_EQ(Placeholders(entry.translation), Placeholders(key.second))
            << "the English drops or adds a placeholder: " << Name(key) << " → \""
            << entry.translation.toStdString() << "\"";
        if (HasAccessKey(key.second)) {
            EXPECT_TRUE(HasAccessKey(entry.translation))
                << "the English has no access key: " << Name(key);
        }
    }
    for (const auto& [key, entry] : committed)
        EXPECT_TRUE(sources.count(key)) << "no longer in the sources: " << Name(key);
}

} // namespace
} // namespace lumtrax

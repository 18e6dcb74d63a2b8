/*
 * Resolves typed names to list indexes and builds the choice lists for help and errors. A whole
 * number is taken as a material or diameter position, other text as a name or size; fonts try the
 * short alias before the GBK name. Input that matches nothing gives nullopt, and the caller words
 * the error.
 */
#include "app/cli/cli_names.h"

#include "core/model/print_settings.h"
#include "core/printing/font_replacement.h"
#include "ui/platform/qt_strings.h"

#include <QRegularExpression>
#include <QStringList>

namespace lumtrax::cli {
namespace {

// The count is exclusive: with 7 entries, "6" gives 6 and "7" gives nullopt.
std::optional<int> Position(const QString& text, int count)
{
    // At most six digits, so toInt() cannot overflow.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,6}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    return value < count ? std::optional<int>(value) : std::nullopt;
}

bool IsWholeNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace

std::optional<int> MaterialOfArgument(const QString& text)
{
    const QString name = text.trimmed();
    // Digits never reach the name lookup, even when Position rejects them.
    if (IsWholeNumber(name))
        return Position(name, kMaterialCount);
    return MaterialOfName(name.toStdString());
}

// The material must be settled first, as it selects the list; ReadOptions applies --material
// before calling this.
std::optional<int> DiameterOfArgument(int material, const QString& text)
{
    const QString size = text.trimmed();
    if (IsWholeNumber(size))
        return Position(size, DiameterCount(material));
    return DiameterOfMillimetres(material, size.toStdString());
}

std::optional<int> ReplacementFontOfArgument(const QString& text)
{
    const QString name = text.trimmed();
    static const QRegularExpression alias(
        QStringLiteral("^([236])([hf])$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch match = alias.match(name); match.hasMatch()) {
        // The list goes 2mm半角, 2mm全角, 3mm半角, ...: by height, half width first.
        const int height = QStringLiteral("236").indexOf(match.captured(1));
        const int full = match.captured(2).toLower() == QLatin1String("f") ? 1 : 0;
        // "3F" gives 1 * 2 + 1 = 3, and "6h" gives 2 * 2 + 0 = 4.
        return height * 2 + full;
    }
    const std::optional<std::string> gbk = QStringToGbk(name);
    return gbk ? ReplacementFontIndex(*gbk) : std::nullopt;
}

QString MaterialChoices()
{
    QStringList list;
    for (int m = 0; m < kMaterialCount; ++m)
        list << QStringLiteral("%1 %2 (%3)")
                    .arg(m)
                    .arg(QString::fromUtf8(MaterialName(m)), QLatin1String(MaterialAsciiName(m)));
    return list.join(QStringLiteral(", "));
}

QString DiameterChoices(int material)
{
    QStringList list;
    // The number shown is the position DiameterOfArgument accepts for the same material.
    for (int i = 0; i < DiameterCount(material); ++i)
        list << QStringLiteral("%1 %2").arg(i).arg(
            QString::fromStdString(DiameterPrintText(material, i)));
    return list.join(QStringLiteral(", "));
}

} // namespace lumtrax::cli

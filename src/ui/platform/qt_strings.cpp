/*
 * Converts between the core's byte strings and QString: page texts by way of UTF-8, file names
 * through Qt's file name encoding. FileNameToQStringKeepingBytes swaps each byte that is not UTF-8
 * for a code unit above kEscapedByte, and QStringToFileName swaps it back, so the two must agree
 * on that range.
 */
#include "ui/platform/qt_strings.h"

#include "core/model/gbk.h"

#include <QFile>

namespace lumtrax {

QString GbkToQString(std::string_view gbk)
{
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::optional<std::string> QStringToGbk(const QString& text)
{
    return Utf8ToGbk(text.toStdString());
}

QString FileNameToQString(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

namespace {

// Byte 0xFF becomes U+DCFF. Bytes below 0x80 are well-formed by themselves and need no escape.
constexpr char16_t kEscapedByte = 0xDC00; // plus the byte, 0x80 to 0xFF

// The length of the well-formed UTF-8 character at the start of `text`, 0 when there is none
// (no overlong forms, no surrogates, nothing beyond U+10FFFF).
size_t Utf8CharacterLength(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    // Read without a check, so the text must not be empty.
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte carries the limits: E0 A0 starts at U+0800, and ED 9F ends at U+D7FF,
        // just before the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that no byte past the end is read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

} // namespace

std::string QStringToFileName(const QString& path)
{
    std::string bytes;
    qsizetype start = 0; // of the run of characters not yet encoded
    // Goes one step past the end, so that the last run is encoded by the same lines.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        const bool escaped = i < path.size() && path[i].unicode() >= kEscapedByte + 0x80
            && path[i].unicode() <= kEscapedByte + 0xFF;
        if (i < path.size() && !escaped)
            continue;
        bytes += QFile::encodeName(path.mid(start, i - start)).toStdString();
        if (escaped)
            bytes.push_back(static_cast<char>(path[i].unicode() - kEscapedByte));
        start = i + 1;
    }
    return bytes;
}

QString FileNameToQStringKeepingBytes(std::string_view path)
{
    QString text;
    size_t start = 0; // of the run of well-formed UTF-8 not yet decoded
    size_t i = 0;
    const auto decodeRun = [&] {
        text += QString::fromUtf8(path.data() + start, static_cast<qsizetype>(i - start));
    };
    while (i < path.size()) {
        const size_t length = Utf8CharacterLength(path.substr(i));
        if (length > 0) {
            i += length;
            continue;
        }
        decodeRun();
        text += QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(path[i])));
        // Only one byte is skipped, so a cut-off character such as E4 BD becomes two escapes,
        // U+DCE4 and U+DCBD.
        start = ++i;
    }
    decodeRun();
    return text;
}

} // namespace lumtrax

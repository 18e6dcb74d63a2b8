#pragma once

// Where the core's byte strings meet Qt's strings: page texts are GBK, file names are the bytes
// the file system uses (UTF-8 on Linux, whatever a file was named with otherwise).

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// A GBK text as Qt shows it.
QString GbkToQString(std::string_view gbk);
// A text typed or chosen in Qt as GBK; nothing when GBK cannot hold one of its characters.
std::optional<std::string> QStringToGbk(const QString& text);

// A file name as Qt shows it, and back.
QString FileNameToQString(std::string_view path);
std::string QStringToFileName(const QString& path);

// A file name that must come back byte for byte after passing through Qt (an argument of the
// command line through QCommandLineParser): a byte that is not part of UTF-8 becomes a lone
// surrogate U+DC80..U+DCFF, which QStringToFileName turns back into that byte. Not for display.
QString FileNameToQStringKeepingBytes(std::string_view path);

} // namespace lumtrax

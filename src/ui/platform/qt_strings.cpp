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

std::string QStringToFileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace lumtrax

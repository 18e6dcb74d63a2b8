#include "ui/platform/installed_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lumtrax {

QString InstalledDataFolder()
{
    // LUMTRAX_DATA_FROM_BIN is the data folder relative to the folder the programs are
    // installed in ("../share/lumtrax").
    const QString folder = QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                                               .filePath(QStringLiteral(LUMTRAX_DATA_FROM_BIN)));
    return QFileInfo(folder).isDir() ? folder : QString();
}

QString InstalledManualPath()
{
    const QString folder = InstalledDataFolder();
    if (folder.isEmpty())
        return {};
    const QString manual = folder + QStringLiteral("/manual/index.html");
    return QFileInfo::exists(manual) ? manual : QString();
}

} // namespace lumtrax

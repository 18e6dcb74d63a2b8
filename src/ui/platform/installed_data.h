#pragma once

// Where an installed program finds its data: the font table, the material pictures and the
// user manual under "<prefix>/share/lumtrax". The folder is found from the program's own, so
// that an installation works under any prefix (and a copy in a DESTDIR finds its own data).

#include <QString>

namespace lumtrax {

// The installed data folder; empty when it does not exist, as for a program run from its
// build folder. Needs the application object.
QString InstalledDataFolder();

// The first page of the installed user manual; empty when it is not installed.
QString InstalledManualPath();

} // namespace lumtrax

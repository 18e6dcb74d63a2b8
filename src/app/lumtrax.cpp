// lumtrax: the label editor.

#include "core/model/settings_file.h"
#include "ui/platform/font_setup.h"
#include "ui/platform/interface_translation.h"
#include "ui/platform/qt_prompts.h"
#include "ui/shell/application_setup.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_editor_services.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    // Everything the editor is wired with is made here, once; the settings first, as they
    // hold the language to start in.
    lumtrax::SettingsFile settings(lumtrax::SettingsFile::DefaultPath());
    const lumtrax::Language language = lumtrax::StartLanguage(argc, argv, settings);
    lumtrax::PrepareLocale(language);
    lumtrax::EditorApplication app(argc, argv);
    const lumtrax::InterfaceTranslation translation(language);
    lumtrax::SetUpApplication(app);

    const lumtrax::StartOptions options = lumtrax::ParseStartArguments(app.arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "lumtrax: %s\n", options.error.toLocal8Bit().constData());
        return 2;
    }
    lumtrax::InstallFontSubstitutions();

    lumtrax::QtPrompts prompts;
    lumtrax::QtEditorServices services;
    lumtrax::MainWindow window(settings, prompts, services);
    window.Start(options.splash, options.file);
    return app.exec();
}

/*
 * Chooses the interface language and switches the process to it. StartLanguage picks the language
 * and PrepareLocale adjusts the environment, both before the application object exists; an
 * InterfaceTranslation then installs the translators, core's catalogue and the default locale, and
 * its destructor puts the earlier state back. The file-level variable `shown` records the current
 * language, and a new object saves it for its own restoration, so nested objects must end in
 * reverse order.
 */
#include "ui/platform/interface_translation.h"

#include "core/model/interface_text.h"
#include "core/model/settings_file.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace lumtrax {

namespace {

Language shown = Language::Chinese;

// The function given to core as its catalogue. A text without a translation comes back unchanged,
// as QCoreApplication::translate returns its source.
std::string CoreCatalogue(const char* text)
{
    return QCoreApplication::translate("Core", text).toStdString();
}

// The locale a category has in effect: its own variable, else LANG.
std::string EffectiveLocale(const char* category)
{
    // A variable that is set but empty counts as unset. LC_ALL is not consulted, because
    // PrepareLocale has already returned when it has a value.
    const char* set = std::getenv(category);
    if (set && *set)
        return set;
    const char* lang = std::getenv("LANG");
    return lang ? lang : "";
}

// For English, a system locale such as en_GB is kept with its own date and number formats, while
// de_DE gives way to en_US.
QLocale DefaultLocale(Language language)
{
    if (language == Language::Chinese)
        return QLocale(QLocale::Chinese, QLocale::China);
    const QLocale system = QLocale::system();
    return system.language() == QLocale::English ? system
                                                 : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

Language StartLanguage(int argc, char** argv, const SettingsFile& settings)
{
    // The last --lang wins, in either spelling, and "--" ends the search. A "--lang" without a
    // value after it is passed over.
    std::string_view override;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--lang" && i + 1 < argc)
            override = argv[++i];
        else if (argument.starts_with("--lang="))
            override = argument.substr(std::strlen("--lang="));
    }
    return ChooseLanguage(override, settings.ReadString(kLanguageSection, kLanguageKey),
        LocaleEnvironment::Current());
}

void PrepareLocale(Language language)
{
    const char* all = std::getenv("LC_ALL");
    if (all && *all)
        return;
    for (const char* category : { "LC_TIME", "LC_MESSAGES" }) {
        // A name that stands for neither language compares unequal to Chinese, so it is replaced
        // for a Chinese interface and left alone for an English one.
        const std::optional<Language> named = LanguageOfName(EffectiveLocale(category));
        if (language == Language::Chinese && named != Language::Chinese)
            setenv(category, "zh_CN.UTF-8", 1);
        else if (language == Language::English && named == Language::Chinese)
            setenv(category, "C.UTF-8", 1);
    }
}

// `previousLocale_` is not listed because its default constructor already takes the current
// default locale; this happens before the body changes that default.
InterfaceTranslation::InterfaceTranslation(Language language, bool withQt)
    : previous_(shown)
{
    if (language == Language::English) {
        own_ = std::make_unique<QTranslator>();
        if (own_->load(QStringLiteral(":/i18n/lumtrax_en.qm")))
            QCoreApplication::installTranslator(own_.get());
        SetTextCatalogue(&CoreCatalogue);
    } else {
        SetTextCatalogue(nullptr);
    }
    // Qt's own texts are English without a translation; where the Chinese one is installed,
    // its dialogs speak Chinese too.
    if (withQt && language == Language::Chinese) {
        qt_ = std::make_unique<QTranslator>();
        if (qt_->load(
                QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt_.get());
    }
    if (withQt)
        QLocale::setDefault(DefaultLocale(language));
    shown = language;
}

InterfaceTranslation::~InterfaceTranslation()
{
    if (own_)
        QCoreApplication::removeTranslator(own_.get());
    if (qt_)
        QCoreApplication::removeTranslator(qt_.get());
    // Core's catalogue is not saved but worked out from the previous language, which relies on
    // English always going with CoreCatalogue and Chinese with none.
    SetTextCatalogue(previous_ == Language::English ? &CoreCatalogue : nullptr);
    QLocale::setDefault(previousLocale_);
    shown = previous_;
}

Language ShownLanguage()
{
    return shown;
}

QString CoreText(const char* text)
{
    return QCoreApplication::translate("Core", text);
}

QString CoreText(const std::string& text)
{
    return CoreText(text.c_str());
}

} // namespace lumtrax

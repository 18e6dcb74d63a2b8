#pragma once

// The interface in the chosen language: this program's English catalogue (built into the
// programs), Qt's own texts (its dialogs and buttons) in the same language, the default locale
// that Qt formats with, and core's catalogue. Chinese needs no catalogue of this program's:
// its texts are written in Chinese.

#include "core/model/interface_language.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <string>

class QTranslator;

namespace lumtrax {

class SettingsFile;

// Before the QApplication is made: the language of the interface, from the command line's
// "--lang zh|en" (a value that is neither counts for nothing here; the program refuses it as
// it reads its command line), the setting [Preview] Language, and the environment.
Language StartLanguage(int argc, char** argv, const SettingsFile& settings);

// Before the QApplication is made. Qt's own dialogs write sizes and dates in the system's
// locale (the file choosers' columns), so they follow the interface: for Chinese, unless the
// environment names a Chinese locale already, the formats of times and the names of units
// become Chinese (LC_TIME and LC_MESSAGES "zh_CN.UTF-8"); for English a Chinese one of the two
// becomes "C.UTF-8". A locale forced with LC_ALL is left as it is.
void PrepareLocale(Language language);

// Installs the translations of `language` for as long as it lives, and takes them away
// again; one at a time. With `withQt` Qt's own texts and the default locale follow (the
// editor's dialogs); without, they stay as they are (the command line, whose own words and
// Qt's are English).
class InterfaceTranslation
{
public:
    explicit InterfaceTranslation(Language language, bool withQt = true);
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

private:
    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> qt_;
    Language previous_;
    QLocale previousLocale_;
};

// The language the interface shows now: Chinese unless an English InterfaceTranslation lives.
Language ShownLanguage();

// One of core's texts (UserText("Core", …)) as the interface shows it.
QString CoreText(const char* text);
QString CoreText(const std::string& text);

} // namespace lumtrax

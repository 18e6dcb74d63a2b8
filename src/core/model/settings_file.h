#pragma once

// The settings file "Lumtrax.ini": sections in square brackets, "key=value" lines, integers in
// decimal. Section and key names are compared without regard to case, values are kept as
// stored (GBK bytes untouched). Every read goes to the file (nothing is cached); every write
// goes to the file at once, keeps every other line as it was, creates the file and its folder
// when missing and replaces the file atomically.

#include <string>
#include <string_view>

namespace lumtrax {

class SettingsFile
{
public:
    // The file at `path`.
    explicit SettingsFile(std::string path);

    // "$XDG_CONFIG_HOME/lumtrax/Lumtrax.ini", or "~/.config/lumtrax/Lumtrax.ini" when
    // XDG_CONFIG_HOME is unset or empty.
    static std::string DefaultPath();

    const std::string& path() const { return path_; }

    // The key's value read as a decimal integer (optional sign, leading digits; a value
    // without digits reads 0), or `defaultValue` when the file, the section or the key is
    // missing.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    // The key's text, or `defaultValue` when missing.
    std::string ReadString(
        std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;

    // Return false when the file could not be written.
    bool WriteInt(std::string_view section, std::string_view key, int value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Removes every key of the section (the section line stays).
    bool EmptySection(std::string_view section);

private:
    std::string path_;
};

} // namespace lumtrax

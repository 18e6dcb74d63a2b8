#pragma once

// The settings file "Lumtrax.ini": sections in square brackets, "key=value" lines, integers in
// decimal. Section and key names are compared as they are written: without regard to case
// and to blanks around them. Values are kept as stored (GBK bytes untouched). A line ends with
// CR LF, LF or CR alone. Every write goes to the file at once, keeps every other line as it
// was, creates the file and its folder when missing and replaces the file atomically.
//
// The parsed file is kept and read again only when the file has changed (another program or
// a hand edit changes its size, time or identity), so a large file is not read once per key.
// A file that cannot be read (a folder, a FIFO, a device, too large, a read error) reads as
// if it were missing, every key its default, and is never written over.

#include "core/model/file_error.h"
#include "core/model/interface_text.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumtrax {

// Shown at start-up when the settings file is there but cannot be read.
inline constexpr const char* kSettingsUnreadableMessage
    = UserText("Core", "设置文件无法读取，各项设置取默认值。");

class SettingsFile
{
public:
    // The file at `path`.
    explicit SettingsFile(std::string path);
    ~SettingsFile();
    SettingsFile(SettingsFile&&) noexcept;
    SettingsFile& operator=(SettingsFile&&) noexcept;

    // "$XDG_CONFIG_HOME/lumtrax", or "~/.config/lumtrax" when XDG_CONFIG_HOME is unset or
    // empty: the folder of the user's own files (the settings, a font table of their own).
    static std::string UserFolder();
    // UserFolder() + "/Lumtrax.ini".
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

    // Why the file that is there could not be read (its keys then read as their defaults);
    // nothing when it was read or is missing.
    std::optional<FileError> ReadError() const;

private:
    struct Cache;
    const Cache& Current() const;
    bool Store(std::string content);

    std::string path_;
    std::unique_ptr<Cache> cache_;
};

} // namespace lumtrax

#pragma once

// What the editor view owns for the whole run: the pages, the current print settings, the
// document path and modified flag, the switches, the last edited cell and the current
// background picture. One object, handed to those who need it (no globals), so that tests
// can make fresh ones.

#include "core/model/page_list.h"
#include "core/model/print_settings.h"

#include <string>

namespace lumtrax {

// The path of a document that has not been saved yet (a bare file name).
inline constexpr const char* kUntitledPath = "未命名.lab";

// The new and previous text of the cell last edited in place (GBK).
struct EditedCell
{
    std::string previousText;
    std::string newText;
};

struct EditorState
{
    PageList pages;
    PrintSettings printSettings;
    std::string documentPath = kUntitledPath; // file-system bytes
    bool modified = false;
    bool printEnabled = false; // set once the start-up message has arrived
    int sound = 1; // any value but 0 means on
    EditedCell editedCell;
    std::string picturePath; // background picture of the current material
    // The screen's dots per inch, read when the view is first shown.
    int dpiX = 86;
    int dpiY = 86;

    bool SoundOn() const { return sound != 0; }
};

} // namespace lumtrax

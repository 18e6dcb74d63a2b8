#pragma once

// What the editor benchmarks share: a label file of many pages in a temporary folder, the
// real main window on fresh settings (offscreen), and the process's resident memory.

#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/page_record.h"
#include "core/model/settings_file.h"
#include "core/model/user_prompts.h"
#include "ui/shell/editor_view.h"
#include "ui/shell/main_window.h"
#include "ui/shell/qt_editor_services.h"
#include "ui/views/page_list_view.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QScrollBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace lumtrax::bench {

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
inline double StatusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::strtod(line.c_str() + prefix.size(), nullptr) / 1024.0; // kB
    return 0;
}

// A temporary folder with the settings file and a label file of `pageCount` pages: a content
// of Chinese and ASCII mixed, as cable marks run, about 30 bytes and `fill` more.
class LabelFileFixture
{
public:
    explicit LabelFileFixture(size_t pageCount, size_t fill = 30)
        : pageCount_(pageCount)
    {
        std::string pattern
            = (std::filesystem::temp_directory_path() / "lumtrax-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        settings_ = std::make_unique<SettingsFile>((dir_ / "Lumtrax.ini").string());
        path_ = (dir_ / "big.lab").string();

        std::string bytes;
        {
            std::vector<PageRecord> pages;
            pages.reserve(pageCount);
            const std::string mark = ToGbk("配电柜-回路");
            for (size_t i = 0; i < pageCount; ++i) {
                PageRecord page = DefaultPage(static_cast<int>(i + 1));
                page[PageColumn::Content]
                    = mark + std::to_string(i) + "-L1-N-PE-" + std::string(fill, 'X');
                pages.push_back(std::move(page));
            }
            bytes = BuildLabelFile(pages, PrintSettings {});
        }
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~LabelFileFixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LabelFileFixture(const LabelFileFixture&) = delete;
    LabelFileFixture& operator=(const LabelFileFixture&) = delete;

    SettingsFile& settings() { return *settings_; }
    const std::string& path() const { return path_; }
    size_t pageCount() const { return pageCount_; }

private:
    size_t pageCount_;
    std::filesystem::path dir_;
    std::unique_ptr<SettingsFile> settings_;
    std::string path_;
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    long count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    long count_ = 0;
};

// The main window shown and active, with the grid focused, as a user works in it; every
// question is answered `answer`.
class EditorWindow
{
public:
    explicit EditorWindow(SettingsFile& settings, Answer answer = Answer::Yes)
        : prompts_(answer)
        , window_(std::make_unique<MainWindow>(settings, prompts_, services_))
    {
        window_->show();
        QApplication::processEvents();
        QApplication::setActiveWindow(window_.get());
        grid().setFocus();
        QApplication::processEvents();
        paints_ = new PaintCounter(grid().viewport());
    }
    ~EditorWindow()
    {
        window_.reset();
        QApplication::processEvents();
    }

    MainWindow& window() { return *window_; }
    EditorView& view() { return *window_->view(); }
    PageListView& grid() { return *view().pageList(); }
    PageList& pages() { return view().state().pages; }
    long paints() const { return paints_->count(); }

    // Lets the window handle what the last event set off, up to the repaint of the grid.
    static void Settle() { QApplication::processEvents(); }

    // A window with `file` open, scrolled to the top, nothing selected.
    static std::unique_ptr<EditorWindow> Opening(LabelFileFixture& file)
    {
        auto editor = std::make_unique<EditorWindow>(file.settings());
        editor->view().OpenFile(QString::fromStdString(file.path()));
        Settle();
        editor->grid().verticalScrollBar()->setValue(0);
        Settle();
        return editor;
    }

private:
    SilentPrompts prompts_;
    QtEditorServices services_;
    std::unique_ptr<MainWindow> window_;
    PaintCounter* paints_ = nullptr;
};

} // namespace lumtrax::bench

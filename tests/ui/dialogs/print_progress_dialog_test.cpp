#include "ui/dialogs/print_progress_dialog.h"

#include "core/document/editor_state.h"
#include "core/document/label_file.h"
#include "core/model/gbk.h"
#include "core/model/settings_file.h"
#include "support/fifo_printer.h"
#include "support/loopback_printer.h"
#include "support/port_lock.h"
#include "support/process.h"
#include "support/recording_prompts.h"
#include "support/temp_dir.h"
#include "support/ui/scripted_services.h"
#include "ui/dialogs/font_replace_dialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace lumtrax {
namespace {

using test::RecordingPrompts;

// A TrueType page: the text job asks for a replacement font.
PageRecord TrueTypePage(int number, const char* content)
{
    PageRecord page = DefaultPage(number);
    page[PageColumn::Content] = ToGbk(content);
    page[PageColumn::Font] = ToGbk("134,宋体,10,n,n,n,n");
    return page;
}

PageRecord Page(int number, const char* content, const char* lines = "1")
{
    PageRecord page = DefaultPage(number);
    page[PageColumn::Content] = ToGbk(content);
    page[PageColumn::Lines] = lines;
    return page;
}

// Answers each font replacement dialog that opens with the next row and button.
class FontDialogAnswerer
{
public:
    struct Answer
    {
        int row;
        const char* button;
    };

    explicit FontDialogAnswerer(std::vector<Answer> answers)
        : answers_(std::move(answers))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    int asked() const { return asked_; }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<FontReplaceDialog*>(QApplication::activeModalWidget());
        // Each dialog lives on the stack of its question, so a later one may reuse the address
        // of an earlier one; the guard tells them apart.
        if (!dialog || dialog == answered_)
            return;
        answered_ = dialog;
        ++asked_;
        if (asked_ > static_cast<int>(answers_.size())) {
            ADD_FAILURE() << "unexpected font replacement dialog";
            dialog->reject();
            return;
        }
        const Answer& a = answers_[static_cast<size_t>(asked_ - 1)];
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("fontList"));
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(a.row)).center());
        QTest::mouseClick(
            dialog->findChild<QPushButton*>(QString::fromLatin1(a.button)), Qt::LeftButton);
    }

    std::vector<Answer> answers_;
    QTimer timer_;
    QPointer<FontReplaceDialog> answered_;
    int asked_ = 0;
};

QString Text(const QWidget& dialog, const char* name)
{
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

QPushButton* StartButton(const QWidget& dialog)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("startButton"));
}

// The digits of every font command in the stream.
std::string FontCommands(const std::string& stream)
{
    std::string digits;
    for (size_t at = stream.find("\x1bS"); at != std::string::npos && at + 2 < stream.size();
         at = stream.find("\x1bS", at + 2))
        digits.push_back(stream[at + 2]);
    return digits;
}

// Steps run from the event loop while the dialog's job waits: each waits for its condition,
// then acts. Nothing here may block, since the job lies below it on the stack; a step that
// waits too long fails the test and `rescue` ends the job.
class Script
{
public:
    explicit Script(std::function<void()> rescue)
        : rescue_(std::move(rescue))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ~Script()
    {
        EXPECT_EQ(next_, steps_.size())
            << "steps left undone, from: " << (next_ < steps_.size() ? steps_[next_].what : "");
    }

    // `timeoutMs`: how long the condition may take to hold.
    Script& Then(std::function<bool()> until, std::function<void()> act, const char* what,
        int timeoutMs = 8000)
    {
        steps_.push_back({ std::move(until), std::move(act), what, timeoutMs });
        return *this;
    }
    // A condition that holds `ms` after the step before it ended.
    std::function<bool()> After(int ms)
    {
        return [this, ms] { return since_.elapsed() >= ms; };
    }

private:
    struct Step
    {
        std::function<bool()> until;
        std::function<void()> act;
        const char* what;
        int timeoutMs;
    };

    void Poll()
    {
        if (next_ >= steps_.size())
            return;
        if (!since_.isValid())
            since_.start();
        Step& step = steps_[next_];
        if (step.until()) {
            ++next_;
            since_.restart();
            step.act();
        } else if (since_.elapsed() > step.timeoutMs) {
            ADD_FAILURE() << "timed out waiting for: " << step.what;
            next_ = steps_.size();
            rescue_();
        }
    }

    std::function<void()> rescue_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    QElapsedTimer since_;
    QTimer timer_;
};

class PrintDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The port writer sees a vanished reader as a write error, not as a signal.
        std::signal(SIGPIPE, SIG_IGN);
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        settings.WriteString("Printer", "LPT1", printer.path());
    }

    // Opens the dialog, presses its start button and runs until it closes; `script` sets up
    // what happens while the job runs.
    void Print(std::function<void(PrintProgressDialog&, Script&)> script = {})
    {
        PrintProgressDialog dialog(
            nullptr, state, settings, indicator, 96, 96, *prompts_, services);
        QPointer<PrintProgressDialog> guard(&dialog);
        Script steps([this, &dialog] {
            prompts_->answers.push_front(Answer::Yes);
            QTest::mouseClick(StartButton(dialog), Qt::LeftButton);
        });
        if (script)
            script(dialog, steps);
        QTimer::singleShot(
            0, &dialog, [&dialog] { QTest::mouseClick(StartButton(dialog), Qt::LeftButton); });
        dialog.exec();
        ASSERT_TRUE(guard);
        EXPECT_TRUE(dialog.finished());
        EXPECT_FALSE(dialog.isVisible());
        closedCopiesPrinted = Text(dialog, "copiesPrintedValue");
        closedCurrentPage = Text(dialog, "currentPageValue");
        closedStatus = Text(dialog, "statusLine");
        closedLight = dialog.light();
    }

    // The same document through `lumtrax-cli print --output`.
    std::string CliOutput(const std::vector<std::string>& options)
    {
        const std::string lab = dir.File("doc.lab");
        test::WriteFileBytes(lab, BuildLabelFile(state.pages, state.printSettings));
        const std::string out = dir.File("cli.bin");
        std::vector<std::string> args { "print", lab, "--output", out };
        args.insert(args.end(), options.begin(), options.end());
        const auto result = test::RunCli(args, { "XDG_CONFIG_HOME=" + dir.path().string() });
        EXPECT_EQ(result.status, 0) << result.err;
        return test::ReadFileBytes(out);
    }

    test::TempDir dir;
    SettingsFile settings { dir.File("lumtrax/Lumtrax.ini") };
    test::FifoPrinter printer { dir.File("printer") };
    EditorState state;
    RecordingPrompts prompts;
    RecordingPrompts* prompts_ = &prompts; // what the dialog is given
    test::ScriptedServices services;
    TransferIndicator indicator;
    QString closedCopiesPrinted;
    QString closedCurrentPage;
    QString closedStatus;
    TransferLight closedLight = TransferLight::Green;
};

TEST_F(PrintDialogTest, ShowsTheJobBeforeItStarts)
{
    SetMaterialAndDiameter(state.printSettings, 6, 1);
    state.printSettings.copies = 7;
    state.printSettings.printMode = PrintMode::Graphic;
    PrintProgressDialog dialog(nullptr, state, settings, indicator, 96, 96, prompts, services);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("页面打印进行中"));
    EXPECT_EQ(Text(dialog, "modeValue"), QStringLiteral("图形方式"));
    EXPECT_EQ(Text(dialog, "materialValue"), QStringLiteral("端子排标签"));
    EXPECT_EQ(Text(dialog, "diameterValue"), QStringLiteral("8.5mm"));
    EXPECT_EQ(Text(dialog, "totalCopiesValue"), QStringLiteral("7"));
    EXPECT_EQ(Text(dialog, "copiesPrintedValue"), QStringLiteral("1"));
    EXPECT_EQ(Text(dialog, "currentPageValue"), QStringLiteral("1"));
    EXPECT_EQ(Text(dialog, "sequenceValue"), QStringLiteral("1"));
    EXPECT_EQ(StartButton(dialog)->text(), QStringLiteral("开始打印"));
    EXPECT_TRUE(StartButton(dialog)->isDefault());
    dialog.show();
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("greenLight"))->isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("yellowLight"))->isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("redLight"))->isVisible());

    // Before the start the close box closes at once, without a question.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(PrintDialogTest, SleepTimeIsReadFromTheSettingsAndHeldToItsRange)
{
    const std::pair<const char*, int> cases[]
        = { { nullptr, 200 }, { "20", 50 }, { "1000", 300 }, { "120", 120 } };
    for (const auto& [stored, expected] : cases) {
        if (stored)
            settings.WriteString("Printer", "SleepTime", stored);
        PrintProgressDialog dialog(nullptr, state, settings, indicator, 96, 96, prompts, services);
        EXPECT_EQ(dialog.sleepTime(), expected) << (stored ? stored : "missing");
    }
}

TEST_F(PrintDialogTest, TextModeSendsWhatTheCommandLineWrites)
{
    state.pages.InsertRow(0, Page(1, "ABC"));
    state.pages.InsertRow(1, Page(2, "AB\\nCD\\A00105", "2"));
    state.pages.InsertRow(2, TrueTypePage(3, "中文"));
    state.pages.InsertRow(3, Page(4, "X\\V0181"));
    SetMaterialAndDiameter(state.printSettings, 2, 1);
    state.printSettings.copies = 3;
    FontDialogAnswerer answerer({ { 3, "replaceAllButton" } });

    Print();

    const std::string sent = printer.Finish();
    EXPECT_EQ(sent, CliOutput({ "--copies", "3" }));
    EXPECT_EQ(sent.substr(sent.size() - 6), std::string("\x1bI2103", 6));
    EXPECT_EQ(answerer.asked(), 1);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(closedCopiesPrinted, QStringLiteral("3"));
    EXPECT_EQ(closedCurrentPage, QStringLiteral("4"));
    EXPECT_TRUE(printer.PortReleased());
}

TEST_F(PrintDialogTest, GraphicModeSendsWhatTheCommandLineWrites)
{
    state.pages.InsertRow(0, Page(1, "AB"));
    PageRecord centred = Page(2, "N\\A00102");
    centred[PageColumn::Length] = ToGbk("居中,10");
    state.pages.InsertRow(1, centred);
    state.pages.InsertRow(2, Page(3, "x"));
    state.pages.SetSelected(1, true);
    state.pages.SetSelected(2, true);
    state.printSettings.printMode = PrintMode::Graphic;
    state.printSettings.scope = PrintScope::Selected;
    state.printSettings.copies = 2;
    SetMaterialAndDiameter(state.printSettings, 1, 2);
    settings.WriteInt("Printer", "SleepTime", 20); // held to 50: the job waits less

    Print();

    const std::string sent = printer.Finish();
    EXPECT_EQ(sent, CliOutput({ "--pages", "2,3", "--copies", "2", "--dpi", "96" }));
    // Clear, then ESC B with material 1, diameter 2 and one image for each counter value
    // and pass.
    EXPECT_EQ(sent.substr(0, 8),
        std::string("\x1b"
                    "D\x1b"
                    "D\x1b"
                    "D\x1b"
                    "B",
            8));
    EXPECT_EQ(sent.substr(8, 4), "1201");
    size_t images = 0;
    for (size_t at = sent.find("\x1b"
                               "B12");
         at != std::string::npos; at = sent.find("\x1b"
                                                 "B12",
                                      at + 1))
        ++images;
    EXPECT_EQ(images, 6u);
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(closedCopiesPrinted, QStringLiteral("2"));
    EXPECT_EQ(closedCurrentPage, QStringLiteral("3"));
}

TEST_F(PrintDialogTest, FontReplacementAskedUntilReplaceAllIsChosen)
{
    state.pages.InsertRow(0, TrueTypePage(1, "A"));
    state.pages.InsertRow(1, TrueTypePage(2, "B"));
    state.pages.InsertRow(2, Page(3, "C"));
    state.pages.InsertRow(3, TrueTypePage(4, "D"));
    FontDialogAnswerer answerer({ { 0, "replaceCurrentButton" }, { 5, "replaceAllButton" } });

    Print();

    EXPECT_EQ(answerer.asked(), 2);
    // 2mm半 for the first page, 6mm全 for the second and every later TrueType page.
    EXPECT_EQ(FontCommands(printer.Finish()), "0535");
}

TEST_F(PrintDialogTest, EveryCompletedWriteTurnsTheSpinnerOnce)
{
    state.pages.InsertRow(0, Page(1, "ABC"));
    Print();
    // The clear sequence, eight format commands, the text, the end of the page and the print
    // command: 14 writes, each completed at once.
    EXPECT_EQ(indicator.position(), 14 % 4);
    EXPECT_EQ(closedStatus, QStringLiteral("本页数据传输完毕|"));

    // The position is kept for the next job.
    Print();
    EXPECT_EQ(indicator.position(), 28 % 4);
    EXPECT_EQ(closedStatus, QStringLiteral("本页数据传输完毕-"));
}

TEST_F(PrintDialogTest, CancelWhileABlockIsStalledStopsTheJobAndTheWriter)
{
    state.pages.InsertRow(0, Page(1, "ABC"));
    printer.Stall();
    Print([&](PrintProgressDialog& dialog, Script& steps) {
        auto status = [&dialog] { return Text(dialog, "statusLine"); };
        steps
            .Then(
                [=] {
                    // The writer has begun the block (the timer's first tick may already
                    // have followed).
                    return status() == QStringLiteral("开始数据传输...")
                        || status() == QStringLiteral("数据传输进行中");
                },
                [&] {
                    EXPECT_EQ(StartButton(dialog)->text(), QStringLiteral("取消打印"));
                    // The close box only asks; No keeps the job going.
                    prompts.answers = { Answer::No, Answer::No, Answer::Yes };
                    dialog.close();
                    EXPECT_TRUE(dialog.isVisible());
                    QTest::mouseClick(StartButton(dialog), Qt::LeftButton);
                    EXPECT_TRUE(dialog.isVisible());
                },
                "the first block on its way")
            .Then(
                steps.After(300),
                [&] {
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_FALSE(dialog.finished());
                    QTest::mouseClick(StartButton(dialog), Qt::LeftButton);
                },
                "a moment of the job going on");
    });

    EXPECT_EQ(prompts.Texts(),
        (std::vector<std::string> { "打印正在进行中，想取消打印吗?", "打印进行中，确定取消打印吗？",
            "打印进行中，确定取消打印吗？" }));
    EXPECT_TRUE(printer.PortReleased());
    // Nothing was written: the first block never got through.
    EXPECT_EQ(printer.Finish(), std::string());
}

TEST_F(PrintDialogTest, TheLightTurnsYellowThenRedWhileABlockStaysOnItsWay)
{
    state.pages.InsertRow(0, Page(1, "ABC"));
    printer.Stall();
    int64_t now = 5000;
    Print([&](PrintProgressDialog& dialog, Script& steps) {
        services.clock = [&now] { return now; };
        auto status = [&dialog] { return Text(dialog, "statusLine"); };
        auto shown = [&dialog](const char* name) {
            return dialog.findChild<QLabel*>(QString::fromLatin1(name))->isVisible();
        };
        steps
            .Then([=] { return status() == QStringLiteral("数据传输进行中"); },
                [&] {
                    // The first tick after the hand-off: on its way, still green.
                    EXPECT_EQ(dialog.light(), TransferLight::Green);
                    now += 5;
                },
                "the first tick")
            .Then([&] { return dialog.light() == TransferLight::Yellow; },
                [=, &now] {
                    EXPECT_EQ(status(), QStringLiteral("数据传输进行中..."));
                    EXPECT_TRUE(shown("yellowLight"));
                    EXPECT_FALSE(shown("greenLight"));
                    EXPECT_FALSE(shown("redLight"));
                    now += 2;
                },
                "yellow after five seconds")
            .Then([&] { return dialog.light() == TransferLight::Red; },
                [=, this] {
                    EXPECT_EQ(status(), QStringLiteral("打印异常,请查看连接是否正常!"));
                    EXPECT_TRUE(shown("redLight"));
                    EXPECT_FALSE(shown("yellowLight"));
                    // The printer takes the data again.
                    printer.Resume();
                },
                "red after seven seconds")
            .Then([&] { return dialog.light() == TransferLight::Green; },
                [=] { EXPECT_TRUE(status().startsWith(QStringLiteral("本页数据传输完毕"))); },
                "green once the block is written");
    });

    // The job ran to its end.
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(printer.Finish(), CliOutput({}));
}

// Prompts whose messages stay open for a while, as a message box does, with the event loop
// (and the dialog's timer) running.
class SlowPrompts : public RecordingPrompts
{
public:
    void Warning(const std::string& text) override
    {
        RecordingPrompts::Warning(text);
        QEventLoop loop;
        QTimer::singleShot(2200, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

TEST_F(PrintDialogTest, APrinterThatGoesAwayStopsTheJobWithTheCommunicationMessage)
{
    SlowPrompts slow;
    prompts_ = &slow;
    state.pages.InsertRow(0, Page(1, "ABC"));
    printer.Stall();
    Print([&](PrintProgressDialog& dialog, Script& steps) {
        steps.Then([&] { return Text(dialog, "statusLine") == QStringLiteral("数据传输进行中"); },
            [&] { printer.Vanish(); }, "the first block on its way");
    });
    EXPECT_EQ(slow.log,
        (std::vector<RecordingPrompts::Entry> { { RecordingPrompts::Kind::Warning,
            "与打印机通信出错，请查看打印机设备是否连接正常！" } }));
    // The timer ticked while the message was open; the light stayed red.
    EXPECT_EQ(closedLight, TransferLight::Red);
    EXPECT_TRUE(printer.PortReleased());
}

TEST_F(PrintDialogTest, ThePrintCommandRunsTheSettingsThenTheJobDialogWhateverTheOutcome)
{
    state.pages.InsertRow(0, Page(1, "ABC"));
    state.printSettings.scope = PrintScope::Selected; // nothing is selected: all pages
    QStringList seen;
    QTimer poll;
    QPointer<QWidget> handled;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == handled)
            return;
        handled = modal;
        seen << modal->windowTitle();
        if (modal->windowTitle() == QStringLiteral("打印设置"))
            QTest::mouseClick(
                modal->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
        else
            modal->close();
    });
    poll.start(10);
    RunPrintCommand(nullptr, state, settings, indicator, {}, prompts, services);
    EXPECT_EQ(seen, (QStringList { QStringLiteral("打印设置"), QStringLiteral("页面打印进行中") }));
    EXPECT_EQ(state.printSettings.scope, PrintScope::All);
    EXPECT_TRUE(prompts.log.empty());
}

TEST_F(PrintDialogTest, APortThatCannotBeOpenedGivesOneMessageThatSaysWhyAndCloses)
{
    state.pages.InsertRow(0, Page(1, "ABC"));
    test::LoopbackPrinter refusing(test::LoopbackPrinter::Mode::Refuse);
    const struct
    {
        std::string device;
        std::string place;
        int error;
    } cases[] = {
        { dir.File("no-such-printer"), dir.File("no-such-printer"), ENOENT },
        { refusing.address(), "127.0.0.1:" + std::to_string(refusing.port()), ECONNREFUSED },
    };
    for (const auto& c : cases) {
        prompts.log.clear();
        settings.WriteString("Printer", "LPT1", c.device);
        Print();
        // The first line as ever, then the place and the system's reason.
        ASSERT_EQ(prompts.log.size(), 1u) << c.device;
        EXPECT_EQ(prompts.log[0].kind, RecordingPrompts::Kind::Warning);
        const std::string& text = prompts.log[0].text;
        EXPECT_EQ(text.rfind("打开端口出错，请查看正打开的端口是否正在被使用。\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.place), std::string::npos) << text;
        EXPECT_NE(text.find(std::strerror(c.error)), std::string::npos) << text;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-printer")));
    EXPECT_EQ(refusing.connections(), 0);
}

// The port is a print server on the loopback: the lights, messages and cancel are those of a
// device.
class NetworkPrintDialogTest : public PrintDialogTest
{
protected:
    void UseServer(test::LoopbackPrinter::Mode mode, size_t limit = 0)
    {
        server = std::make_unique<test::LoopbackPrinter>(mode, limit);
        settings.WriteString("Printer", "LPT1", server->address());
    }

    // Some 12 kB of text, twice what the connection buffers, so that a server that stops reading
    // stalls the job. The printer's store fills on the way; its questions are answered Yes,
    // as the command line answers them by default.
    void AddLongPages()
    {
        for (int i = 0; i < 12; ++i)
            state.pages.InsertRow(
                static_cast<size_t>(i), Page(i + 1, std::string(900, 'a' + i).c_str()));
    }

    // Only the store's questions and messages, no warning.
    bool NoWarning() const
    {
        return std::none_of(prompts.log.begin(), prompts.log.end(),
            [](const auto& entry) { return entry.kind == RecordingPrompts::Kind::Warning; });
    }

    bool PortReleased() const { return test::PortLockFree(server->address()); }

    std::unique_ptr<test::LoopbackPrinter> server;
};

TEST_F(NetworkPrintDialogTest, AJobSendsWhatTheCommandLineWrites)
{
    UseServer(test::LoopbackPrinter::Mode::Read);
    state.pages.InsertRow(0, Page(1, "ABC"));
    state.pages.InsertRow(1, Page(2, "AB\\nCD\\A00105", "2"));
    state.pages.InsertRow(2, Page(3, "X\\V0181"));
    state.printSettings.copies = 2;

    Print();

    EXPECT_EQ(server->Finish(), CliOutput({ "--copies", "2" }));
    EXPECT_TRUE(prompts.log.empty());
    EXPECT_EQ(closedLight, TransferLight::Green);
    EXPECT_TRUE(closedStatus.startsWith(QStringLiteral("本页数据传输完毕")));
    EXPECT_TRUE(PortReleased());
}

TEST_F(NetworkPrintDialogTest, AServerThatStopsReadingTurnsTheLightYellowThenRed)
{
    UseServer(test::LoopbackPrinter::Mode::Read);
    AddLongPages();
    server->Stall();
    int64_t now = 5000;
    Print([&](PrintProgressDialog& dialog, Script& steps) {
        services.clock = [&now] { return now; };
        auto status = [&dialog] { return Text(dialog, "statusLine"); };
        // No report for more than a second, while a job's writes come every 50 ms: a block
        // held up by the server, not one that was quick to go.
        auto since = std::make_shared<QElapsedTimer>();
        auto heldUp = [since, status] {
            if (status() != QStringLiteral("数据传输进行中")) {
                since->invalidate();
                return false;
            }
            if (!since->isValid())
                since->start();
            return since->elapsed() > 1100;
        };
        steps
            .Then(
                heldUp,
                [&] {
                    EXPECT_EQ(dialog.light(), TransferLight::Green);
                    now += 5;
                },
                // The job sends its first kilobytes at its own pace before the buffers fill.
                "a block held up by the server", 30000)
            .Then([&] { return dialog.light() == TransferLight::Yellow; },
                [&, status] {
                    EXPECT_EQ(status(), QStringLiteral("数据传输进行中..."));
                    now += 2;
                },
                "yellow after five seconds")
            .Then([&] { return dialog.light() == TransferLight::Red; },
                [&, status] {
                    EXPECT_EQ(status(), QStringLiteral("打印异常,请查看连接是否正常!"));
                    server->Resume();
                },
                "red after seven seconds")
            .Then([&] { return dialog.light() == TransferLight::Green; }, [] {},
                "green once the server reads again");
    });

    // Nothing was lost on the way.
    EXPECT_TRUE(NoWarning());
    EXPECT_TRUE(server->Finish() == CliOutput({}));
    EXPECT_TRUE(PortReleased());
}

TEST_F(NetworkPrintDialogTest, CancelWhileTheServerStallsEndsTheJobAndTheConnection)
{
    UseServer(test::LoopbackPrinter::Mode::Read);
    AddLongPages();
    server->Stall();
    Print([&](PrintProgressDialog& dialog, Script& steps) {
        steps.Then([&] { return server->Stalled(); },
            [&] {
                prompts.log.clear();
                prompts.answers = { Answer::Yes };
                QTest::mouseClick(StartButton(dialog), Qt::LeftButton);
            },
            "a block held up by the server", 30000);
    });
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string> { "打印进行中，确定取消打印吗？" }));
    EXPECT_TRUE(PortReleased());
    const std::string received = server->Finish(); // what the server held, and then the end
    const std::string whole = CliOutput({});
    EXPECT_LT(received.size(), whole.size());
    EXPECT_TRUE(received == whole.substr(0, received.size()));
}

TEST_F(NetworkPrintDialogTest, AServerThatResetsStopsTheJobWithTheCommunicationMessage)
{
    SlowPrompts slow;
    prompts_ = &slow;
    UseServer(test::LoopbackPrinter::Mode::ResetAfter, 60);
    for (int i = 0; i < 4; ++i)
        state.pages.InsertRow(static_cast<size_t>(i), Page(i + 1, "ABC"));
    Print();
    EXPECT_EQ(slow.log,
        (std::vector<RecordingPrompts::Entry> { { RecordingPrompts::Kind::Warning,
            "与打印机通信出错，请查看打印机设备是否连接正常！" } }));
    EXPECT_EQ(closedLight, TransferLight::Red);
    EXPECT_TRUE(PortReleased());
    EXPECT_EQ(server->Finish(), CliOutput({}).substr(0, 60));
}

TEST_F(NetworkPrintDialogTest, ACancelWhileConnectingClosesTheDialogWithoutAFault)
{
    UseServer(test::LoopbackPrinter::Mode::Silent);
    state.pages.InsertRow(0, Page(1, "ABC"));
    Print([&](PrintProgressDialog& dialog, Script& steps) {
        // The window answers while the connect waits for the server.
        steps.Then(
            steps.After(300),
            [&] {
                EXPECT_TRUE(dialog.started());
                EXPECT_EQ(StartButton(dialog)->text(), QStringLiteral("取消打印"));
                prompts.answers = { Answer::Yes };
                QTest::mouseClick(StartButton(dialog), Qt::LeftButton);
            },
            "the connect under way");
    });
    // Only the question: no message of a port that could not be opened.
    EXPECT_EQ(prompts.Texts(), (std::vector<std::string> { "打印进行中，确定取消打印吗？" }));
    EXPECT_TRUE(PortReleased());
}

} // namespace
} // namespace lumtrax

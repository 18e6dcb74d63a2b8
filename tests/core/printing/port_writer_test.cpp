// The port writer against a FIFO whose reader is the test, and against a print server on the
// loopback: order and completion of the bytes, a stalled reader, a reader that goes away, and
// the ways opening fails.

#include "core/printing/port_writer.h"

#include "core/model/settings_file.h"
#include "core/printing/job_fixture.h"
#include "core/printing/port_report_queue.h"
#include "core/printing/text_job.h"
#include "support/loopback_printer.h"
#include "support/port_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumtrax::test {
namespace {

using namespace std::chrono_literals;

constexpr PortTimings kQuick { .settleMs = 0, .stopGraceMs = 0 };

// A FIFO "printer": the read end is opened first (non-blocking, so the writer's open succeeds),
// then a thread reads it until the writer closes or the limit is reached.
class FifoPrinter
{
public:
    explicit FifoPrinter(const TempDir& dir)
        : path_(dir.File("printer"))
    {
        if (::mkfifo(path_.c_str(), 0600) != 0)
            ADD_FAILURE() << "mkfifo failed";
    }
    ~FifoPrinter()
    {
        if (reader_.joinable())
            reader_.join();
        if (fd_ >= 0)
            ::close(fd_);
    }

    const std::string& path() const { return path_; }

    void OpenReadEnd() { fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK); }
    // A pipe as small as the system allows, so that a reader that does not read stalls the
    // writer after a few kilobytes.
    void Shrink() { ::fcntl(fd_, F_SETPIPE_SZ, 4096); }

    // Reads until the writer closes, or closes its end after `limit` bytes.
    void StartReading(size_t limit = SIZE_MAX)
    {
        ::fcntl(fd_, F_SETFL, 0);
        reader_ = std::thread([this, limit] {
            char buffer[4096];
            while (received_.size() < limit) {
                const ssize_t n
                    = ::read(fd_, buffer, std::min(sizeof buffer, limit - received_.size()));
                if (n <= 0)
                    break;
                received_.append(buffer, static_cast<size_t>(n));
            }
            ::close(fd_);
            fd_ = -1;
        });
    }

    // The bytes read, once the reader has finished.
    const std::string& Received()
    {
        if (reader_.joinable())
            reader_.join();
        return received_;
    }

private:
    std::string path_;
    int fd_ = -1;
    std::string received_;
    std::thread reader_;
};

// Waits as the command line does; a block that has not got through after a whole second of
// waiting is taken for a stalled printer, and the user cancels.
class CancelOnStall : public TransferWaiter
{
public:
    CancelOnStall(QueuedTransferWaiter& waiter, PrintJobState& state)
        : waiter_(waiter)
        , state_(state)
    { }
    void DispatchNextEvent() override
    {
        waiter_.DispatchNextEvent();
        if (state_.transferBusy && !state_.cancelRequested) {
            state_.cancelRequested = true;
            cancelled = true;
        }
    }
    void Pause(int milliseconds) override { waiter_.Pause(milliseconds); }

    bool cancelled = false;

private:
    QueuedTransferWaiter& waiter_;
    PrintJobState& state_;
};

// A text job through the real writer, waiting on its reports as the command line does.
struct PortJob
{
    explicit PortJob(JobFixture& f, PortTimings timings = kQuick)
        : writer(f.prompts, queue.Callback(), timings)
        , waiter(
              queue, f.state, [this](const PortReport& report) { reports.push_back(report.kind); })
        , user(waiter, f.state)
        , protocol(f.state, user, f.settings.printMode)
        , context { f.pages, f.settings, protocol, f.prompts, f.progress, f.fontPrompt }
    {
        waiter.SetPauseScale(0.1);
        protocol.SetSink(&writer);
    }

    bool Reported(PortReportKind kind) const
    {
        return std::find(reports.begin(), reports.end(), kind) != reports.end();
    }

    PortReportQueue queue;
    PortWriter writer;
    QueuedTransferWaiter waiter;
    CancelOnStall user;
    PrinterProtocol protocol;
    PrintJobContext context;
    std::vector<PortReportKind> reports;
};

void AddPages(JobFixture& f, int count, size_t contentBytes)
{
    for (int i = 0; i < count; ++i)
        f.Add(f.Page(std::string(contentBytes, static_cast<char>('a' + i % 26)) + "\\A10109"));
}

TEST(PortWriter, JobBytesArriveInOrderAndEveryBlockCompletes)
{
    TempDir dir;
    FifoPrinter printer(dir);
    printer.OpenReadEnd();

    JobFixture expected;
    AddPages(expected, 4, 300);
    ASSERT_EQ(RunTextJob(expected.context), JobResult::Done);

    JobFixture f;
    AddPages(f, 4, 300);
    PortJob job(f);
    ASSERT_EQ(job.writer.OpenPort(printer.path()), PortOpenResult::Opened);
    EXPECT_TRUE(job.writer.IsReady());
    printer.StartReading();
    EXPECT_EQ(RunTextJob(job.context), JobResult::Done);
    job.writer.ClosePort();
    EXPECT_FALSE(job.writer.IsReady());

    EXPECT_EQ(printer.Received(), expected.Stream());
    EXPECT_TRUE(f.prompts.log.empty());
    // Every block was started (once, or again after a pending write); never an error.
    EXPECT_EQ(std::count(job.reports.begin(), job.reports.end(), PortReportKind::Error), 0);
    EXPECT_GE(std::count(job.reports.begin(), job.reports.end(), PortReportKind::WriteStarting),
        static_cast<long>(expected.frames.size()));
}

TEST(PortWriter, StalledWriteDoesNotHoldUpClosing)
{
    TempDir dir;
    FifoPrinter printer(dir);
    printer.OpenReadEnd(); // and never read: the pipe fills up and the write pends

    JobFixture f;
    PortReportQueue queue;
    PortWriter writer(f.prompts, queue.Callback()); // the timings the printer is used with
    ASSERT_EQ(writer.OpenPort(printer.path()), PortOpenResult::Opened);
    const std::string block(1 << 20, 'x');
    ASSERT_TRUE(writer.PostBlock(block.data(), block.size()));
    int starts = 0;
    while (starts < 2) { // the second start is the write that pends
        const auto report = queue.Take(5s);
        ASSERT_TRUE(report.has_value());
        ASSERT_NE(report->kind, PortReportKind::Error);
        starts += report->kind == PortReportKind::WriteStarting;
    }

    const auto begin = std::chrono::steady_clock::now();
    writer.ClosePort();
    const auto took = std::chrono::steady_clock::now() - begin;
    // Ended by the stop event after the grace time, far from being given up.
    EXPECT_LT(took, 3s);
    EXPECT_FALSE(writer.WriterDetached());
    EXPECT_FALSE(writer.PostBlock("A", 1));
    printer.StartReading(); // drains what was written; EOF now that the port is closed
    EXPECT_LT(printer.Received().size(), block.size());
}

TEST(PortWriter, ReaderThatGoesAwayIsAWriteErrorAndEndsTheJob)
{
    TempDir dir;
    FifoPrinter printer(dir);
    printer.OpenReadEnd();

    JobFixture f;
    AddPages(f, 6, 500);
    PortJob job(f);
    ASSERT_EQ(job.writer.OpenPort(printer.path()), PortOpenResult::Opened);
    printer.StartReading(100); // a printer unplugged after 100 bytes
    EXPECT_EQ(RunTextJob(job.context), JobResult::Stopped);
    job.writer.ClosePort();
    EXPECT_EQ(printer.Received().size(), 100u);
    EXPECT_NE(std::find(job.reports.begin(), job.reports.end(), PortReportKind::Error),
        job.reports.end());
    EXPECT_TRUE(f.state.cancelRequested);
}

TEST(PortWriter, OpenFailuresGiveTheirReason)
{
    TempDir dir;
    RecordingPrompts prompts;
    PortWriter writer(prompts, nullptr, kQuick);

    int error = 0;
    const std::string missing = dir.File("lp9");
    EXPECT_EQ(writer.OpenPort(missing, &error), PortOpenResult::CannotOpenPort);
    EXPECT_EQ(error, ENOENT);
    EXPECT_STREQ(PortOpenReason(PortOpenResult::CannotOpenPort), "无法打开并口资源！");
    EXPECT_FALSE(std::filesystem::exists(missing)); // never created

    FifoPrinter unread(dir); // a FIFO nobody reads: no printer on the line
    EXPECT_EQ(writer.OpenPort(unread.path(), &error), PortOpenResult::CannotOpenPort);
    EXPECT_EQ(error, ENXIO);
    EXPECT_FALSE(writer.IsReady());
    EXPECT_FALSE(writer.PostBlock("A", 1));
    EXPECT_TRUE(prompts.log.empty());
}

TEST(PortWriter, SecondOpenIsRefusedAndTheOpenPortStaysUsable)
{
    TempDir dir;
    FifoPrinter printer(dir);
    printer.OpenReadEnd();
    RecordingPrompts prompts;
    PortReportQueue queue;
    PortWriter writer(prompts, queue.Callback(), kQuick);
    ASSERT_EQ(writer.OpenPort(printer.path()), PortOpenResult::Opened);
    EXPECT_EQ(writer.OpenPort(printer.path()), PortOpenResult::AlreadyOpen);
    EXPECT_EQ(prompts.log,
        (std::vector<RecordingPrompts::Entry> {
            { RecordingPrompts::Kind::Warning, "并口已经打开!" } }));

    // Another job cannot take the port while it is locked.
    PortWriter other(prompts, nullptr, kQuick);
    EXPECT_EQ(other.OpenPort(printer.path()), PortOpenResult::CannotOpenPort);

    printer.StartReading();
    EXPECT_TRUE(writer.PostBlock("AB", 2));
    EXPECT_TRUE(writer.PostBlock("C", 1));
    int completed = 0;
    while (completed < 2) {
        const auto report = queue.Take(5s);
        ASSERT_TRUE(report.has_value());
        completed += report->kind == PortReportKind::WriteCompleted;
    }
    writer.ClosePort();
    EXPECT_EQ(printer.Received(), "ABC");
}

TEST(PortWriter, WriterThatDoesNotEndIsGivenUpAndThePortReleased)
{
    TempDir dir;
    FifoPrinter printer(dir);
    printer.OpenReadEnd(); // kept open, so the port can be opened again

    // The writer hangs in its report until the test lets it go.
    struct Gate
    {
        std::atomic<bool> open { false };
        std::atomic<int> calls { 0 };
        std::atomic<bool> left { false };
    };
    auto gate = std::make_shared<Gate>();
    RecordingPrompts prompts;
    PortWriter writer(prompts,
        [gate](const PortReport&) {
            ++gate->calls;
            while (!gate->open)
                std::this_thread::sleep_for(5ms);
            gate->left = true;
        },
        { 0, 0, 200 });
    ASSERT_EQ(writer.OpenPort(printer.path()), PortOpenResult::Opened);
    ASSERT_TRUE(writer.PostBlock("A", 1));
    while (gate->calls == 0)
        std::this_thread::sleep_for(5ms);

    writer.ClosePort();
    EXPECT_TRUE(writer.WriterDetached());
    // The device is free for the next job although the old writer still runs.
    PortWriter next(prompts, nullptr, kQuick);
    EXPECT_EQ(next.OpenPort(printer.path()), PortOpenResult::Opened);
    next.ClosePort();

    gate->open = true;
    while (!gate->left)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(gate->calls, 1); // silenced once given up
}

// The same faults on a device (a FIFO) and on a print server: the job must end the same way
// on both.
enum class PortKind { Device, Network };
enum class Treatment { Reads, NeverReads, Refuses, ClosesAfter, Resets };

constexpr size_t kBytesBeforeFault = 3000;

// The printer end of one case, a FIFO read by the test or a loopback server.
class CasePrinter
{
public:
    CasePrinter(PortKind kind, Treatment treatment, const TempDir& dir)
        : treatment_(treatment)
    {
        if (kind == PortKind::Network) {
            using Mode = LoopbackPrinter::Mode;
            const Mode modes[]
                = { Mode::Read, Mode::NeverRead, Mode::Refuse, Mode::CloseAfter, Mode::ResetAfter };
            server_ = std::make_unique<LoopbackPrinter>(
                modes[static_cast<int>(treatment)], kBytesBeforeFault);
            return;
        }
        fifo_ = std::make_unique<FifoPrinter>(dir);
        if (treatment == Treatment::Refuses)
            return; // no reader: no printer on the line
        fifo_->OpenReadEnd();
        if (treatment == Treatment::NeverReads)
            fifo_->Shrink();
    }

    std::string device() const { return server_ ? server_->address() : fifo_->path(); }

    // The FIFO is read once the port has it open (before, its reader would see it ended).
    void PortOpened()
    {
        if (!fifo_ || treatment_ == Treatment::NeverReads)
            return;
        // A device has no reset: it goes away as when closed.
        fifo_->StartReading(treatment_ == Treatment::Reads ? SIZE_MAX : kBytesBeforeFault);
    }

    // Every byte that reached the printer, once the port is closed.
    std::string Received()
    {
        if (server_)
            return server_->Finish();
        if (treatment_ == Treatment::NeverReads)
            fifo_->StartReading(); // what the stalled pipe holds
        return treatment_ == Treatment::Refuses ? std::string() : fifo_->Received();
    }

private:
    Treatment treatment_;
    std::unique_ptr<FifoPrinter> fifo_;
    std::unique_ptr<LoopbackPrinter> server_;
};

class PortFaults : public testing::TestWithParam<std::tuple<PortKind, Treatment>>
{
};

TEST_P(PortFaults, TheJobEndsTheSameWayOnADeviceAndOnAPrintServer)
{
    const auto [kind, treatment] = GetParam();
    // Some 60 kB, more than a stalled pipe or connection takes in; the printer's store
    // questions on the way are answered Yes, the same in both runs.
    JobFixture expected;
    AddPages(expected, 64, 900);
    ASSERT_EQ(RunTextJob(expected.context), JobResult::Done);
    const std::string stream = expected.Stream();

    TempDir dir;
    CasePrinter printer(kind, treatment, dir);
    JobFixture f;
    AddPages(f, 64, 900);
    PortJob job(f);
    job.waiter.SetPauseScale(0.02);

    const PortOpenResult opened = job.writer.OpenPort(printer.device());
    if (treatment == Treatment::Refuses) {
        EXPECT_EQ(opened, PortOpenResult::CannotOpenPort);
        const PortOpenFailure& failure = job.writer.openFailure();
        EXPECT_EQ(failure.kind,
            kind == PortKind::Device ? PortOpenFailure::Kind::Device
                                     : PortOpenFailure::Kind::Connect);
        EXPECT_EQ(failure.error, kind == PortKind::Device ? ENXIO : ECONNREFUSED);
        EXPECT_FALSE(job.writer.IsReady());
        EXPECT_EQ(printer.Received(), "");
        return;
    }
    ASSERT_EQ(opened, PortOpenResult::Opened) << DescribePortOpenFailure(job.writer.openFailure());
    printer.PortOpened();
    const JobResult result = RunTextJob(job.context);
    job.writer.ClosePort();
    const std::string received = printer.Received();

    EXPECT_FALSE(job.writer.WriterDetached());
    EXPECT_TRUE(PortLockFree(printer.device()));
    switch (treatment) {
    case Treatment::Reads:
        EXPECT_EQ(result, JobResult::Done);
        EXPECT_FALSE(job.Reported(PortReportKind::Error));
        EXPECT_FALSE(job.user.cancelled);
        EXPECT_EQ(received, stream);
        break;
    case Treatment::NeverReads:
        // Stalled until the user cancels: no error, and what got through is the job's start.
        EXPECT_EQ(result, JobResult::Stopped);
        EXPECT_TRUE(job.user.cancelled);
        EXPECT_FALSE(job.Reported(PortReportKind::Error));
        EXPECT_LT(received.size(), stream.size());
        EXPECT_EQ(received, stream.substr(0, received.size()));
        break;
    case Treatment::ClosesAfter:
    case Treatment::Resets:
        // A write error that ends the job; the bytes before it arrived whole and in order.
        EXPECT_EQ(result, JobResult::Stopped);
        EXPECT_TRUE(job.Reported(PortReportKind::Error));
        EXPECT_FALSE(job.user.cancelled);
        EXPECT_EQ(received, stream.substr(0, kBytesBeforeFault));
        break;
    case Treatment::Refuses:
        break;
    }
}

std::string CaseName(const testing::TestParamInfo<PortFaults::ParamType>& info)
{
    static const char* const kinds[] = { "Device", "Network" };
    static const char* const treatments[]
        = { "Reads", "NeverReads", "Refuses", "ClosesAfter", "Resets" };
    return std::string(kinds[static_cast<int>(std::get<0>(info.param))])
        + treatments[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Cases, PortFaults,
    testing::Combine(testing::Values(PortKind::Device, PortKind::Network),
        testing::Values(Treatment::Reads, Treatment::NeverReads, Treatment::Refuses,
            Treatment::ClosesAfter, Treatment::Resets)),
    CaseName);

TEST(PortNames, AnythingButLpt1To5IsLpt1)
{
    const struct
    {
        const char* text;
        const char* name;
    } cases[] = { { " lpt2 ", "LPT2" }, { "LPT5", "LPT5" }, { "COM1", "LPT1" }, { "LPT6", "LPT1" },
        { "LPT0", "LPT1" }, { "", "LPT1" }, { "LPT22", "LPT1" } };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizePortName(c.text), c.name) << c.text;
}

TEST(PortNames, SettingsNameThePortAndItsDevice)
{
    TempDir dir;
    SettingsFile settings(dir.File("Lumtrax.ini"));
    EXPECT_EQ(PortNameFromSettings(settings), "LPT1");
    ASSERT_TRUE(settings.WriteString("Printer", "Name", "lpt3"));
    EXPECT_EQ(PortNameFromSettings(settings), "LPT3");

    ASSERT_TRUE(settings.WriteString("Printer", "LPT3", "/tmp/printer-fifo"));
    EXPECT_EQ(PortDevicePath(settings, 3), "/tmp/printer-fifo");
    struct stat info;
    const bool parallel = ::stat("/dev/lp1", &info) == 0;
    EXPECT_EQ(PortDevicePath(settings, 2), parallel ? "/dev/lp1" : "/dev/usb/lp1");
}

} // namespace
} // namespace lumtrax::test

#pragma once

// The printer port and its writer thread. A write to a parallel (or USB) printer can stall
// for as long as the printer is busy or off, so the UI thread never writes itself: it opens
// the port, and a writer thread takes one block at a time from a queue of owned copies and
// writes it with non-blocking writes, waiting in poll() on the device and on a stop eventfd,
// so that stopping never waits for a stalled write. The writer reports the start and the end
// of every write and every failure through a callback.

#include "core/printing/port_endpoint.h"
#include "core/printing/printer_protocol.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace lumtrax {

class SettingsFile;
class UserPrompts;

inline constexpr int kPortCount = 5;

// The port to print to: "Printer"/"Name" (default "LPT1"), trimmed and upper case; anything
// but "LPT1" to "LPT5" becomes "LPT1".
std::string PortNameFromSettings(const SettingsFile& settings);
// The same rule for a given text.
std::string NormalizePortName(std::string_view name);
// 1..5 for "LPT1".."LPT5" exactly, else 0.
int PortNumber(std::string_view portName);

// The device of port n (1..5): "Printer"/"LPTn" when set, else DefaultPortDevice(n).
std::string PortDevicePath(const SettingsFile& settings, int portNumber);
// The key of port n's device in "Printer": "LPTn".
std::string PortDeviceKey(int portNumber);
// The device of a port whose key is not set: <dev>/lp(n-1) when it exists, else
// <dev>/usb/lp(n-1).
std::string DefaultPortDevice(int portNumber, const std::string& devRoot = "/dev");

enum class PortOpenResult : int {
    Opened = 0,
    AlreadyOpen, // "并口已经打开!" was shown; the open port is untouched
    CannotOpenPort,
    CannotCreateStopEvent,
    CannotCreateWriter,
    CannotStartWriter,
};

// The reason text of a failed open (UTF-8); empty for Opened.
const char* PortOpenReason(PortOpenResult result);

// Called on the writer thread. It must not block: the gui re-posts the report to its event
// loop (queued), the command line puts it in a PortReportQueue.
using PortReportCallback = std::function<void(const PortReport&)>;

// Every wait of a port job besides the pauses between frames; the defaults are the ones the
// printer is used with. The print session waits the settle time (RunPortJob), the writer the
// others. A job waits nothing else: its first frame leaves as soon as the port has settled.
struct PortTimings
{
    int settleMs = 500; // after the port is opened, before the writer gets its first block
    int stopGraceMs = 500; // between setting the stop flag and signalling the stop event
    int stopTimeoutMs = 10000; // waiting for the writer to end before it is given up
    int connectTimeoutMs = kConnectTimeoutMs; // reaching a network port's print server
};

class PortWriter : public BlockSink
{
public:
    // `prompts` shows the messages of opening and of a failed hand-off (UI thread).
    PortWriter(UserPrompts& prompts, PortReportCallback callback, PortTimings timings = {});
    ~PortWriter() override; // closes the port
    PortWriter(const PortWriter&) = delete;
    PortWriter& operator=(const PortWriter&) = delete;

    // Opens the port's device write-only (never creating it), non-blocking and locked
    // exclusively, or connects to the print server of a "socket://" port, and starts the
    // writer. `errnoValue` (when given) receives the system's error of a failed open;
    // openFailure() says what failed.
    PortOpenResult OpenPort(const std::string& devicePath, int* errnoValue = nullptr);
    // Why the last OpenPort failed.
    const PortOpenFailure& openFailure() const { return openFailure_; }
    // Cancels an OpenPort under way on another thread (a connect can take seconds), or the
    // next one. Any thread, and safe in a signal handler.
    void CancelOpen();
    // Stops the writer and closes the port; harmless when nothing is open.
    void ClosePort();
    // The port is open and the writer runs.
    bool IsReady() const { return ready_; }

    // Hands a copy of the block to the writer; false when there is no writer, it is being
    // stopped, or the copy cannot be made. UI thread only.
    bool PostBlock(const char* data, size_t length) override;

    // True when the last ClosePort had to give up a writer that did not end in time.
    bool WriterDetached() const { return detached_; }

    struct Shared; // state the writer thread shares (and keeps alive when it is given up)

private:
    void StopWriter();

    UserPrompts& prompts_;
    PortReportCallback callback_;
    PortTimings timings_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    int cancelOpenFd_ = -1;
    PortOpenFailure openFailure_;
    bool ready_ = false;
    bool detached_ = false;
};

} // namespace lumtrax

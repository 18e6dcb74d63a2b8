/*
 * Walks the pages of a print job and sends each one through the shared protocol object as a chain
 * of commands. The step methods return a JobResult, and Stopped passes straight up through the
 * callers, so a failed send ends the job where it stands. Two things outlive a page in state_: the
 * tally of stored size since the last clear, and the font the operator chose as a replacement.
 * Within a page, plain text gathers in a run that has to be flushed before a field command is
 * sent, or the printer would receive text and fields out of order.
 */
#include "core/printing/text_job.h"

#include "core/model/content_text.h"
#include "core/model/gbk.h"

#include <algorithm>
#include <vector>

namespace lumtrax {

namespace {

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Lower-case letters are refused here; EncodeCounter converts its field to upper case before
// testing it.
bool IsUpperHexDigit(char c)
{
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'F');
}

// True when the text holds `word` starting at a character boundary (a plain byte search
// could match the trail byte of one character and the lead byte of the next).
bool ContainsWord(std::string_view text, std::string_view word)
{
    // Steps by whole characters, so `pos` never rests on a trail byte. Near the end substr gives
    // fewer bytes than the word has, which simply does not match.
    for (size_t pos = 0; pos < text.size(); pos += static_cast<size_t>(CharLengthAt(text, pos)))
        if (text.substr(pos, word.size()) == word)
            return true;
    return false;
}

// Leading decimal digits (after blanks) as a number; stops growing once it is out of any
// field's range, so a long run of digits cannot overflow.
int LeadingNumber(std::string_view text)
{
    text = TrimLeft(text);
    int value = 0;
    for (char c : text) {
        if (!IsAsciiDigit(c))
            break;
        // The cap is applied after each digit, so the largest intermediate value is 1000000 * 10 +
        // 9, well inside an int. "25,3" gives 25, and text without a leading digit gives 0.
        value = std::min(value * 10 + (c - '0'), 1000000);
    }
    return value;
}

// A direction, border or spacing as the one digit of its command.
template<typename Code> std::string CodeDigit(Code code)
{
    return std::string(1, DigitByte(static_cast<int>(code)));
}

// Page fields are GBK, so the words searched for in them are converted to GBK as well, once, on
// first use.
const std::string& HalfWidthMark()
{
    static const std::string mark = ToGbk("半");
    return mark;
}

const std::string& FullWidthMark()
{
    static const std::string mark = ToGbk("全");
    return mark;
}

const std::string& LeftAlignedWord()
{
    static const std::string word = ToGbk("左齐");
    return word;
}

const std::string& CentredWord()
{
    static const std::string word = ToGbk("居中");
    return word;
}

} // namespace

// The context and its protocol are held by reference and must outlive the job.
TextJob::TextJob(PrintJobContext& context)
    : context_(context)
    , protocol_(context.protocol)
{
    state_.rememberedReplacement = ToGbk("3mm全");
}

JobResult TextJob::Run()
{
    JobPageSource::Open pages(context_.pages, context_.settings.scope);
    const size_t count = pages->Count();
    context_.progress.SetProgressRange(0, static_cast<int>(count));
    context_.progress.Refresh();

    if (context_.settings.clearPrinter && Stopped(protocol_.SendClearSequence()))
        return JobResult::Stopped;

    // The row cursor and the page view are carried from one Next call to the following one, so the
    // source is rewound once, before the loop. A page that cannot be read stops the job before the
    // print command.
    if (!pages->Rewind())
        return JobResult::Stopped;
    size_t row = 0;
    PageView page;
    // A cancel only ends the loop; the branches behind it turn it into Stopped.
    for (size_t i = 0; i < count && !protocol_.state().cancelRequested; ++i) {
        if (!pages->Next(row, page))
            return JobResult::Stopped;
        if (Stopped(SendPage(page, i)))
            return JobResult::Stopped;
    }

    if (!context_.settings.outputOnly) {
        // After a cancel this send fails at once, so nothing is printed.
        if (Stopped(SendPrintCommand()))
            return JobResult::Stopped;
    } else if (protocol_.state().cancelRequested) {
        // Without the print command a cancel would otherwise go unnoticed here.
        return JobResult::Stopped;
    }
    // Reached only when everything was sent, so the copies are shown in one step and not counted
    // up.
    context_.progress.SetCopiesPrinted(context_.settings.copies);
    context_.progress.Refresh();
    return JobResult::Done;
}

JobResult TextJob::SendPage(const PageView& page, size_t sequence)
{
    context_.progress.SetCurrentPage(std::string(page[PageColumn::Number]));
    // `sequence` counts from 0 and the progress position from 1: the first page shows 1, and the
    // last one reaches the range's end.
    context_.progress.SetProgressPosition(static_cast<int>(sequence + 1));
    context_.progress.Refresh();
    return EncodeTextPage(page);
}

// Sends the page's commands in a fixed order, with the end-of-page command last. A direction,
// border or spacing that is not recognised falls back to horizontal, none or narrow instead of
// stopping the job.
JobResult TextJob::EncodeTextPage(const PageView& page)
{
    const std::string_view content = page[PageColumn::Content];
    // This comes before the page's first command because it may print and clear the store. Done
    // later, the clear would fall between this page's own commands.
    if (Stopped(CheckStore(content)))
        return JobResult::Stopped;

    const Direction direction
        = ExactDirection(page[PageColumn::Direction]).value_or(Direction::Horizontal);
    if (Stopped(protocol_.SendCommand(Command::Direction, CodeDigit(direction))))
        return JobResult::Stopped;

    const Border border = ExactBorder(page[PageColumn::Border]).value_or(Border::None);
    if (Stopped(protocol_.SendCommand(Command::Border, CodeDigit(border))))
        return JobResult::Stopped;

    if (Stopped(SendFont(std::string(page[PageColumn::Font]))))
        return JobResult::Stopped;

    // Anything but exactly "2" means one line. The same number goes to EncodeContentText, which
    // honours a line break only when the printer was told to expect two lines.
    const int lineCount = page[PageColumn::Lines] == "2" ? 2 : 1;
    if (Stopped(protocol_.SendCommand(Command::Lines, std::string(1, DigitByte(lineCount)))))
        return JobResult::Stopped;

    const Spacing spacing = ExactSpacing(page[PageColumn::Spacing]).value_or(Spacing::Narrow);
    if (Stopped(protocol_.SendCommand(Command::Spacing, CodeDigit(spacing))))
        return JobResult::Stopped;

    if (Stopped(SendLength(page[PageColumn::Length])))
        return JobResult::Stopped;
    if (Stopped(SendRepeat(page[PageColumn::Repeat])))
        return JobResult::Stopped;
    if (Stopped(EncodeContentText(content, lineCount)))
        return JobResult::Stopped;
    return protocol_.SendCommand(Command::EndOfPage);
}

// Keeps the tally of stored size within the printer's limit. With 2800 already stored, a page of
// 31 still fits (2831), while one of 32 brings up the question.
JobResult TextJob::CheckStore(std::string_view content)
{
    const int size = StoredSize(content);
    if (state_.bufferedBytes + size <= kPrinterStoreLimit) {
        state_.bufferedBytes += size;
        return JobResult::Done;
    }
    UserPrompts& prompts = context_.prompts;
    if (prompts.AskYesNo(kStoreFullQuestion) != Answer::Yes)
        return JobResult::Stopped;
    // The stored pages have to be printed before the clear below, which discards them. Output-only
    // jobs send no print command, so the operator is asked instead whether the output may go on
    // behind a clear.
    if (!context_.settings.outputOnly) {
        if (Stopped(SendPrintCommand()))
            return JobResult::Stopped;
        prompts.Information(kStorePrintedMessage);
    } else if (prompts.AskYesNo(kStoreFullClearQuestion) != Answer::Yes) {
        return JobResult::Stopped;
    }
    if (Stopped(protocol_.SendClearSequence()))
        return JobResult::Stopped;
    // The store has just been cleared, so the tally restarts with the page about to be sent.
    state_.bufferedBytes = size;
    return JobResult::Done;
}

// Turns a page's font text into the one-digit number of a printer font. Text with neither width
// mark is no printer font, and a replacement is used: the operator is asked for each such page
// until one answer is given for all.
JobResult TextJob::SendFont(std::string fontText)
{
    fontText = std::string(TrimRight(fontText));
    bool fullWidth = true;
    if (ContainsWord(fontText, HalfWidthMark())) {
        fullWidth = false;
    } else if (ContainsWord(fontText, FullWidthMark())) {
        fullWidth = true;
    } else if (!state_.replaceAllChosen) {
        // No printer font: the operator chooses one.
        const FontReplacementChoice choice = context_.fontPrompt.AskReplacementFont();
        fontText = choice.replacementFont;
        // Remembered on every answer but read only once replaceAllChosen is set, so a choice for a
        // single page does not carry over to the next.
        state_.rememberedReplacement = choice.replacementFont;
        state_.replaceAllChosen = choice.replaceAll != 0;
        fullWidth = choice.fullWidth != 0;
        state_.rememberedFullWidth = fullWidth;
    } else {
        fontText = state_.rememberedReplacement;
        fullWidth = state_.rememberedFullWidth;
    }

    // The size is the first of the last five bytes ("3mm半" of "0,Impact,4,n,3mm半").
    char size = 0;
    // Shorter text falls back to its first byte and empty text leaves 0, so the index stays in
    // range.
    if (!fontText.empty())
        size = fontText[fontText.size() >= 5 ? fontText.size() - 5 : 0];
    const int width = fullWidth ? 1 : 0;
    // Each size has two neighbouring numbers, half width first: '2' gives 0 or 1, '6' gives 4 or
    // 5, and any other byte counts as 3 mm with 2 or 3. "3mm半" therefore gives 2.
    const int number = size == '2' ? 0 + width : size == '6' ? 4 + width : 2 + width;
    return protocol_.SendCommand(Command::Font, std::string(1, DigitByte(number)));
}

// Chooses between three commands. Text with neither word asks for automatic length and carries no
// parameters; if both words occur, left alignment wins.
JobResult TextJob::SendLength(std::string_view lengthText)
{
    const bool leftAligned = ContainsWord(lengthText, LeftAlignedWord());
    const bool centred = !leftAligned && ContainsWord(lengthText, CentredWord());
    if (!leftAligned && !centred)
        return protocol_.SendCommand(Command::AutomaticLength);

    // The word and its comma take the first five bytes.
    std::string_view rest = TrimLeft(lengthText);
    // Each word is two GBK characters, four bytes, and the comma is the fifth. For "居中,25" the
    // number read is 25, and the parameters are its three digits followed by "00".
    rest.remove_prefix(std::min<size_t>(5, rest.size()));
    std::string parameters = FixedDigits(LeadingNumber(rest), 3) + "00";
    if (centred)
        return protocol_.SendCommand(Command::CentredLength, parameters);

    // The margin is the last character, one digit.
    const std::string_view trimmed = TrimRight(lengthText);
    // back() has a byte to return, because the alignment word was found in this text.
    parameters.push_back(trimmed.back());
    return protocol_.SendCommand(Command::LeftAlignedLength, parameters);
}

// Sends a zero repeat first and then the page's own count. A blank field counts as 1, but one that
// does not begin with a digit gives 0.
JobResult TextJob::SendRepeat(std::string_view repeatText)
{
    if (Stopped(protocol_.SendCommand(Command::Repeat, "000")))
        return JobResult::Stopped;
    const std::string_view trimmed = Trim(repeatText);
    const int count = trimmed.empty() ? 1 : LeadingNumber(trimmed);
    return protocol_.SendCommand(Command::Repeat, FixedDigits(count, 3));
}

// Sends the gathered text and empties the run; an empty run sends nothing. After a failed send the
// run is left as it was, since the job ends there.
JobResult TextJob::Flush(std::string& run)
{
    // A run longer than one frame (only from a content that never passed the fit test) goes
    // out as several raw frames, cut between characters; the printer receives the same bytes.
    size_t start = 0;
    while (start < run.size()) {
        size_t end = start;
        while (end < run.size()) {
            const size_t length = static_cast<size_t>(CharLengthAt(run, end));
            // The test comes before the character is added, so a two-byte character that would
            // cross the limit moves whole to the next frame.
            if (end + length - start > kMaxTextRun)
                break;
            end += length;
        }
        if (Stopped(protocol_.SendCommand(
                FrameCode::RawText, std::string_view(run).substr(start, end - start))))
            return JobResult::Stopped;
        start = end;
    }
    run.clear();
    return JobResult::Done;
}

// Scans the content once, gathering text in `run` and sending a field command at each valid
// escape. A page can hold one counter, whether decimal, hexadecimal or letter, and one line break;
// further ones stay as text. Symbols are not limited.
JobResult TextJob::EncodeContentText(std::string_view content, int lineCount)
{
    std::string run;
    bool secondLineStarted = false;
    bool counterUsed = false;
    bool warned = false;
    const size_t n = content.size();
    size_t pos = 0;
    while (pos < n) {
        const unsigned char byte = static_cast<unsigned char>(content[pos]);
        // Control bytes are dropped, with one message per page however many there are.
        if (byte < 0x20) {
            if (!warned) {
                warned = true;
                context_.prompts.Information(kNonPrintableMessage);
            }
            ++pos;
            continue;
        }
        if (IsLeadByte(byte)) {
            // Both bytes are copied together because a GBK trail byte can be 0x5C, the backslash,
            // and would otherwise be read as an escape. A lead byte at the very end goes out
            // alone.
            const size_t length = pos + 1 < n ? 2 : 1;
            run.append(content.substr(pos, length));
            pos += length;
            continue;
        }
        // A backslash that is the last byte has no letter behind it and is plain text.
        if (byte != '\\' || pos + 1 == n) {
            run.push_back(static_cast<char>(byte));
            ++pos;
            continue;
        }

        const char c = content[pos + 1];
        const size_t after = n - (pos + 2); // bytes behind the escape letter
        // A `continue` in a case means the escape was dealt with and `pos` moved past it; a
        // `break` means it is not valid and leads to the fallback below the switch.
        switch (c) {
        case '\\':
            run.push_back('\\');
            pos += 2;
            continue;
        case 'N':
        case 'n':
            if (lineCount == 2 && !secondLineStarted) {
                if (Stopped(Flush(run)) || Stopped(protocol_.SendCommand(Command::SecondLine)))
                    return JobResult::Stopped;
                secondLineStarted = true;
            } else {
                // In a one-line page, or after the second line has begun, the escape is kept as
                // its two characters.
                run.push_back('\\');
                run.push_back(c);
            }
            pos += 2;
            continue;
        case 'A':
        case 'a':
        case 'H':
        case 'h':
            // A counter needs five bytes behind its letter: the fill byte and two values of two
            // digits each. With the backslash and the letter that makes the 7 bytes skipped below.
            if (after >= 5 && FillText(content[pos + 2]) && !counterUsed) {
                const std::optional<JobResult> result
                    = EncodeCounter(run, content[pos + 2], content.substr(pos + 3, 4), c);
                // An empty result equals neither Done nor Stopped, so it falls to the break and
                // the escape is kept as text.
                if (result == JobResult::Done) {
                    counterUsed = true;
                    pos += 7;
                    continue;
                }
                if (result == JobResult::Stopped)
                    return JobResult::Stopped;
            }
            break;
        case 'W':
        case 'w':
            // "\WAZ" sends "AZ" and takes four bytes.
            if (after >= 2 && IsAsciiLetter(content[pos + 2]) && IsAsciiLetter(content[pos + 3])
                && !counterUsed) {
                if (Stopped(Flush(run))
                    || Stopped(
                        protocol_.SendCommand(Command::LetterCounter, content.substr(pos + 2, 2))))
                    return JobResult::Stopped;
                counterUsed = true;
                pos += 4;
                continue;
            }
            break;
        case 'V':
        case 'v':
            if (after >= 4 && IsSymbolCode(content.substr(pos + 2, 4))) {
                if (Stopped(Flush(run))
                    || Stopped(protocol_.SendCommand(Command::Symbol, content.substr(pos + 2, 4))))
                    return JobResult::Stopped;
                pos += 6;
                continue;
            }
            break;
        default:
            break;
        }
        // Not a valid escape: the backslash is text, and scanning goes on at the letter.
        run.push_back('\\');
        ++pos;
    }
    // Sends the text behind the last field, or the whole content when it has no fields.
    return Flush(run);
}

// Checks everything before the flush: a refused escape sends nothing and leaves `run` untouched,
// so the caller can go on adding to it.
std::optional<JobResult> TextJob::EncodeCounter(
    std::string& run, char fill, std::string_view field, char letter)
{
    if (field.size() < 4)
        return std::nullopt;
    // Hexadecimal digits may be typed in lower case: "0a1f" is sent as "0A1F". For a decimal
    // counter with fill byte f and field "0199" the parameters are "f0199".
    const std::string value = AsciiUpper(field.substr(0, 4));
    Command command;
    if (letter == 'A' || letter == 'a') {
        if (!std::all_of(value.begin(), value.end(), IsAsciiDigit))
            return std::nullopt;
        command = Command::DecimalCounter;
    } else if (letter == 'H' || letter == 'h') {
        if (!std::all_of(value.begin(), value.end(), IsUpperHexDigit))
            return std::nullopt;
        command = Command::HexCounter;
    } else {
        return std::nullopt;
    }
    if (Stopped(Flush(run)))
        return JobResult::Stopped;
    const JobResult result = protocol_.SendCommand(command, std::string(1, fill) + value);
    run.clear();
    return result;
}

// Used at the end of the job and also by CheckStore when the store is full, so one job can print
// in several batches, each with the full number of copies.
JobResult TextJob::SendPrintCommand()
{
    const PrintSettings& settings = context_.settings;
    return protocol_.SendCommand(Command::Print,
        PrintParameters(settings.material, settings.diameterIndex, settings.copies));
}

// Each call makes a new TextJob, so the tally and the remembered font do not carry over between
// jobs.
JobResult RunTextJob(PrintJobContext& context)
{
    return TextJob(context).Run();
}

} // namespace lumtrax

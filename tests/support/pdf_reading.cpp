/*
 * Runs poppler's command line tools on a PDF and picks page count, image placement and text out of
 * what they print.
 */
#include "support/pdf_reading.h"

#include "support/process.h"

#include <sstream>

namespace lumtrax::test {

namespace {

// Only standard output is kept, not the exit status: a tool that fails without printing gives an
// empty string, which the callers turn into -1, no images or no text.
std::string Poppler(const char* tool, std::vector<std::string> arguments)
{
    return RunProgram(std::string("/usr/bin/") + tool, arguments).out;
}

} // namespace

int PdfPageCount(const std::string& pdf)
{
    std::istringstream in(Poppler("pdfinfo", { pdf }));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Pages:", 0) == 0)
            return std::stoi(line.substr(6));
    return -1;
}

std::vector<PdfImage> PdfImages(const std::string& pdf)
{
    // Two lines of headings, then page num type width height color comp bpc enc interp
    // object ID x-ppi y-ppi size ratio.
    std::istringstream in(Poppler("pdfimages", { "-list", pdf }));
    std::vector<PdfImage> images;
    std::string line;
    for (int heading = 0; heading < 2 && std::getline(in, line); ++heading) { }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; fields >> field;)
            f.push_back(field);
        // Object and ID are two fields, so x-ppi is f[12] and y-ppi f[13]; a shorter line is
        // skipped.
        if (f.size() >= 14)
            images.push_back({ std::stoi(f[0]), std::stoi(f[3]), std::stoi(f[4]), std::stoi(f[12]),
                std::stoi(f[13]) });
    }
    return images;
}

std::string PdfText(const std::string& pdf)
{
    std::string text;
    // The "-" sends the text to standard output. Form feeds between pages are kept.
    for (char c : Poppler("pdftotext", { pdf, "-" }))
        if (c != ' ' && c != '\n')
            text.push_back(c);
    return text;
}

} // namespace lumtrax::test

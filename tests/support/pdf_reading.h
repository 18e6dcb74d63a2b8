#pragma once

// Reading back the PDFs the program writes, through poppler's tools.

#include <string>
#include <vector>

namespace lumtrax::test {

struct PdfImage
{
    int page = 0;
    int width = 0; // pixels
    int height = 0;
    int ppiX = 0; // as placed on the page
    int ppiY = 0;
};

// -1 when the file is no PDF.
int PdfPageCount(const std::string& pdf);
std::vector<PdfImage> PdfImages(const std::string& pdf);
// The text without blanks and line ends, which the extraction places as it sees fit.
std::string PdfText(const std::string& pdf);

} // namespace lumtrax::test

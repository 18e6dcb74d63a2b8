#pragma once

// A proof on paper: labels at their true size (1 mm on the paper is 1 mm on the label), one
// under another on A4 pages, each under its caption, the pages under a header that names the
// job and numbered at their foot. Written through Qt's PDF writer.

#include "core/model/file_error.h"
#include <QImage>

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QBuffer;
class QPainter;
class QPdfWriter;

namespace lumtrax {

class ProofPdf
{
public:
    // `title` heads every page, the `header` lines follow it on the first.
    ProofPdf(const QString& title, const QStringList& header);
    ~ProofPdf();
    ProofPdf(const ProofPdf&) = delete;
    ProofPdf& operator=(const ProofPdf&) = delete;

    // One label: `picture` at `dotsPerInch`, a thin frame around its first `frameWidth` x
    // `frameHeight` dots (the label itself; the whole picture when 0), the caption above it and
    // `beside` (the repeat count) to its right.
    void AddLabel(const QString& caption, const QImage& picture, double dotsPerInch,
        const QString& beside = {}, int frameWidth = 0, int frameHeight = 0);

    int PageCount() const { return pages_; }

    // Ends the document and gives its bytes. Called once, after the last label.
    std::string Finish();
    // Finish, written to `path` never leaving a half-written file; false, with `error` (when
    // given) set, when the file cannot be written.
    bool Save(const QString& path, FileError* error = nullptr);

private:
    void StartPage();
    double Units(double mm) const;

    QString title_;
    QStringList header_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    int pages_ = 0;
    double y_ = 0; // device units from the page top where the next label goes
};

} // namespace lumtrax

#pragma once

#include "printouts/report/report.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What poppler's pdftotext reads from a PDF file: the text a user searches and copies,
// and where each word lies. Empty when pdftotext is missing or fails.
namespace pdftext {

bool available();

// `pdftotext <options> file -`.
QString text(const QString &fileName, const QStringList &options = {QStringLiteral("-raw")});

// The text of each page (`pdftotext -raw`), blanks collapsed; empty pages left out.
QStringList pages(const QString &fileName);

struct Word
{
    int page = 1;
    QString text;
    QRectF boxMm; // from the page's top-left corner
};

// Every word with its box (`pdftotext -bbox`), page by page from left to right. Pieces of
// a word that pdftotext splits (a Thai mark it takes for a word) are joined again.
QList<Word> words(const QString &fileName);

// The words of `ours` that have no word of `reference` on their page with every edge of
// its box within `toleranceMm` of theirs, and the other way round; empty when all have.
// The words' texts are not compared (Qt's PDF files break Thai words).
QString placementDifferences(const QList<Word> &ours, const QList<Word> &reference, double toleranceMm);

// Words that reach off their page of `pageMm` or cover part of another word on their
// line; empty when there are none.
QString collisions(const QList<Word> &words, QSizeF pageMm);

// The pages written as Qt's PDF writer draws them (QPdfWriter and the Qt painter): what
// the Qt painter puts where, to compare the program's PDF files with.
bool writeQtPdf(const QList<report::Page> &pages, const QString &fileName);

} // namespace pdftext

/*
 * Runs pdftotext on a PDF file to read back its text, or each word with its box converted from
 * points to millimetres. Words are sorted by page and left edge, and touching pieces on one line
 * are merged. The word lists feed placementDifferences, which compares two files both ways, and
 * collisions, which checks words against the page and against each other. writeQtPdf produces a
 * Qt-painted file to compare against.
 */
#include "support/pdftext.h"

#include "printouts/report/painter.h"

#include <QPageSize>

#include <algorithm>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocumentFragment>

namespace pdftext {

namespace {

// A PDF point is 1/72 inch and 72 points are 25.4 mm, so one point is about 0.3528 mm.
constexpr double MmPerPoint = 25.4 / 72;

} // namespace

bool available() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QString text(const QString &fileName, const QStringList &options)
{
    QProcess process;
    // The trailing "-" makes pdftotext write to standard output, which is read back. The caller's
    // options come before the file name.
    process.start(QStringLiteral("pdftotext"), options + QStringList{fileName, QStringLiteral("-")});
    // A run that takes longer than 30 seconds, or exits non-zero, gives an empty string instead of
    // an error.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pages(const QString &fileName)
{
    // Pages are split on form feeds. After whitespace is simplified, any page left blank is
    // removed as well.
    QStringList pages = text(fileName).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (QString &page : pages)
        page = page.simplified();
    pages.removeAll(QString());
    return pages;
}

QList<Word> words(const QString &fileName)
{
    // A single pattern matches both page starts and words, so globalMatch yields them in document
    // order. The counter therefore steps up before each page's words, and the first page becomes
    // 1.
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    const QString html = text(fileName, {QStringLiteral("-bbox")});
    QList<Word> found;
    int page = 0;
    for (const QRegularExpressionMatch &match : element.globalMatch(html)) {
        if (match.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        // Word text in the bbox output is HTML-escaped, so it is unescaped through a text
        // fragment. Both corners are scaled to millimetres.
        found.append({page, QTextDocumentFragment::fromHtml(match.captured(5)).toPlainText(),
                      QRectF(topLeft * MmPerPoint, bottomRight * MmPerPoint)});
    }
    // pdftotext may cut a Thai word where a mark overhangs its consonant, and makes the
    // mark a word of its own: pieces on one line that touch are one word again.
    constexpr double TouchingMm = 0.3;
    // stable_sort keeps pdftotext's order among words with an equal left edge. Sorting by left
    // edge means a word's left neighbour is already in joined when the word arrives.
    std::stable_sort(found.begin(), found.end(), [](const Word &a, const Word &b) {
        return a.page != b.page ? a.page < b.page : a.boxMm.left() < b.boxMm.left();
    });
    QList<Word> joined;
    for (const Word &word : std::as_const(found)) {
        // Searches joined from the newest entry for a piece on the same page whose top and bottom
        // match within 0.01 mm and whose right edge is within TouchingMm. For example, a piece
        // ending at 50.0 mm takes a word starting at 50.2 mm but not one starting at 50.4 mm.
        auto piece = std::find_if(joined.rbegin(), joined.rend(), [&](const Word &known) {
            return known.page == word.page && qAbs(known.boxMm.top() - word.boxMm.top()) < 0.01
                && qAbs(known.boxMm.bottom() - word.boxMm.bottom()) < 0.01
                && word.boxMm.left() <= known.boxMm.right() + TouchingMm;
        });
        if (piece == joined.rend()) {
            joined.append(word);
        } else {
            // Texts join left to right, and the box grows to cover both pieces.
            piece->text += word.text;
            piece->boxMm = piece->boxMm.united(word.boxMm);
        }
    }
    return joined;
}

namespace {

QString describe(const Word &word)
{
    const QRectF &box = word.boxMm;
    return QStringLiteral("\"%1\" on page %2 at %3, %4 to %5, %6 mm")
        .arg(word.text)
        .arg(word.page)
        .arg(box.left(), 0, 'f', 2)
        .arg(box.top(), 0, 'f', 2)
        .arg(box.right(), 0, 'f', 2)
        .arg(box.bottom(), 0, 'f', 2);
}

} // namespace

namespace {

// The largest distance between corresponding edges of two boxes.
double edgeDistance(const QRectF &a, const QRectF &b)
{
    // For example, boxes that differ by 0.1 mm on the left and 0.4 mm on the bottom give 0.4, so
    // every edge has to lie within the tolerance.
    return qMax(qMax(qAbs(a.left() - b.left()), qAbs(a.right() - b.right())),
                qMax(qAbs(a.top() - b.top()), qAbs(a.bottom() - b.bottom())));
}

// The words of `words` with no word of `others` on their page within `toleranceMm`.
QStringList unmatched(const QList<Word> &words, const QList<Word> &others, double toleranceMm, const QString &where)
{
    QStringList found;
    for (const Word &word : words) {
        // Only words on the same page are compared. The closest one by edgeDistance is kept for
        // the message.
        const Word *nearest = nullptr;
        double distance = 0;
        for (const Word &other : others) {
            if (other.page != word.page)
                continue;
            const double d = edgeDistance(word.boxMm, other.boxMm);
            if (!nearest || d < distance) {
                nearest = &other;
                distance = d;
            }
        }
        // When no word lies on the same page at all, the message names no nearest word.
        if (!nearest || distance > toleranceMm)
            found.append(describe(word) + QStringLiteral(" has nothing near it ") + where
                         + (nearest ? QStringLiteral(", the nearest is ") + describe(*nearest) : QString()));
    }
    return found;
}

} // namespace

QString placementDifferences(const QList<Word> &ours, const QList<Word> &reference, double toleranceMm)
{
    // Both directions are checked, so a word missing from either side is reported. Messages about
    // ours come first.
    return (unmatched(ours, reference, toleranceMm, QStringLiteral("in the reference"))
            + unmatched(reference, ours, toleranceMm, QStringLiteral("in ours")))
        .join(QLatin1Char('\n'));
}

QString collisions(const QList<Word> &words, QSizeF pageMm)
{
    // Lines of text are closer than the boxes pdftotext gives words (a font's ascent
    // and descent): words on neighbouring lines may share a sliver of height.
    constexpr double SameLineMm = 1.0;
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const Word &word = words.at(i);
        const QRectF &box = word.boxMm;
        // Boxes are measured from the top-left corner, so any negative edge, or an edge past the
        // page size, means the word leaves the page.
        if (box.left() < 0 || box.top() < 0 || box.right() > pageMm.width() || box.bottom() > pageMm.height())
            found.append(describe(word) + QStringLiteral(" reaches off the page"));
        // The inner loop stops at the first word on another page, which relies on the words being
        // grouped by page as words() returns them. Each pair is checked once.
        for (qsizetype j = i + 1; j < words.size() && words.at(j).page == word.page; ++j) {
            const QRectF shared = box.intersected(words.at(j).boxMm);
            // For example, words on neighbouring lines sharing 0.6 mm of height pass. Words
            // sharing 3 mm of height with any positive width are reported.
            if (shared.height() > SameLineMm && shared.width() > 0)
                found.append(describe(word) + QStringLiteral(" covers ") + describe(words.at(j)));
        }
    }
    return found.join(QLatin1Char('\n'));
}

bool writeQtPdf(const QList<report::Page> &pages, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(300);
    // Only the first page's size sets the layout. With no pages, the writer keeps its default
    // layout.
    if (!pages.isEmpty()) {
        // QPageSize describes paper upright; a wide page is upright paper turned.
        const QSizeF size = pages.first().sizeMm;
        // For example, a 297 x 210 mm page is wide, so QPageSize gets 210 x 297 together with
        // Landscape.
        const bool wide = size.width() > size.height();
        writer.setPageLayout(QPageLayout(QPageSize(wide ? size.transposed() : size, QPageSize::Millimeter),
                                         wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                         QPageLayout::Millimeter));
    }
    return report::paintPages(pages, writer);
}

} // namespace pdftext

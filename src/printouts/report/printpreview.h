#pragma once

#include "printouts/report/paginator.h"
#include "printouts/report/preview.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QWidget;

namespace report {
class PageView;
}

// The production preview: a PreviewDialog shown modally over `parent`.
class PrintPreview : public Preview
{
public:
    explicit PrintPreview(QWidget *parent = nullptr) : parent(parent) {}
    void show(report::Report &report) override;

private:
    QWidget *parent;
};

// The preview window of one report. It shows the first page as soon as that page is laid
// out and finds the rest a slice at a time from the event loop, so that a report of
// thousands of pages opens at once and the window answers while the count grows. It
// keeps where each page starts rather than the pages (see Pagination): the page shown
// is laid out again when it is gone to, and printing and saving lay the pages out one
// at a time as they go to the printer or the file. Only the page in view is drawn. The
// memory the pages took goes back to the system when the window closes.
//
// The toolbar browses the pages (first, previous, a page number box, next, last), zooms
// (fit width, fit page, actual size), prints and saves as PDF. Printing and saving need
// the page count: the rest are found first behind a progress dialog, and cancelling it
// prints or saves nothing.
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Zoom { FitWidth, FitPage, ActualSize };

    // Lays out the report's first page; the rest follow once the dialog is shown.
    explicit PreviewDialog(report::Report &report, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    report::Pagination &pagination() { return *layout; }
    // The page in view, from 1, and what it shows.
    int currentPage() const { return current + 1; }
    const report::Page &shownPage() const;
    // Shows page `number`, laying out the pages before it first; false (with the reason
    // beside the page number box) when the report has no such page or the user stopped
    // the layout.
    bool showPage(int number);
    void setZoom(Zoom zoom);
    // The printer the print button prints on, set up for the report's paper.
    QPrinter &printer();
    // Lays out the pages still to come behind a progress dialog the user may cancel;
    // false when cancelled.
    bool layOutAll();
    // Prints the printer's page range (every page when none is chosen); false when the
    // pages are not all found or the printer refuses.
    bool printPages();
    // Writes every page to a PDF file; false with the reason when the pages are not all
    // found or the file can't be written.
    bool savePdf(const QString &fileName, QString *error = nullptr);

protected:
    // Fits the page again when the room for it changes; starts laying out the rest of
    // the pages once the first is painted.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar(QWidget *toolBarHost);
    // Lays out the next slice of pages and updates the count; stops at the end.
    void layOutSlice();
    void resumeSlices();
    // Lays out pages until there are `count` of them, behind a progress dialog.
    bool layOutWithProgress(qsizetype count);
    void goToTypedPage();
    void print();
    void saveAsPdf();
    void updateView();
    void updateControls();
    void refuse(const QString &reason);

    report::Report &report;
    QString title;
    std::unique_ptr<report::Pagination> layout;
    std::unique_ptr<QPrinter> target;
    int current = 0;
    Zoom zoom = Zoom::FitWidth;
    QTimer slices;
    bool slicing = false;      // the first page has been painted
    bool inForeground = false; // the user waits for a layout behind a progress dialog

    QAction *firstPage = nullptr;
    QAction *previousPage = nullptr;
    QLineEdit *pageNumber = nullptr;
    QLabel *pageCount = nullptr;
    QAction *nextPage = nullptr;
    QAction *lastPage = nullptr;
    QLabel *message = nullptr;
    QScrollArea *scroller = nullptr;
    report::PageView *view = nullptr;
};

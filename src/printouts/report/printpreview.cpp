#include "printouts/report/printpreview.h"

#include "common/typednumber.h"
#include "printouts/report/painter.h"

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include <malloc.h>

namespace {

// How long one slice of background layout may hold the event loop.
constexpr int SliceMs = 15;
// Grey around the paper, in pixels.
constexpr int PaperMarginPx = 12;
// A layout the user waits for shows its progress after this long.
constexpr int ProgressAfterMs = 300;

const QString PageCaption = QStringLiteral("หน้า");

// The printer takes its paper from the report: the whole sheet is drawn on, margins
// included, because the layout places its items from the paper's corner.
void setUpPrinter(QPrinter &printer, const report::Page &first, const QString &title)
{
    const QSizeF size = first.sizeMm;
    const bool wide = size.width() > size.height();
    printer.setFullPage(true);
    printer.setDocName(title);
    printer.setPageLayout(QPageLayout(QPageSize(wide ? size.transposed() : size, QPageSize::Millimeter),
                                      wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                      QPageLayout::Millimeter));
}

// The title as a file name: characters that separate folders, or that some file
// systems refuse, become '-' ("ใบเสร็จรับเงิน / ใบกำกับภาษี ..." is one name, not a folder).
QString fileNameOf(const QString &title)
{
    QString name = title;
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('-'));
    return name;
}

} // namespace

namespace report {

// The page in view on grey, at a scale in pixels per millimetre; it draws only that page.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(false);
    }

    void display(const Page &page, double pixelsPerMm)
    {
        shown = page;
        scale = pixelsPerMm;
        const QSizeF paper = shown.sizeMm * scale;
        resize(qCeil(paper.width()) + 2 * PaperMarginPx, qCeil(paper.height()) + 2 * PaperMarginPx);
        update();
    }
    const Page &page() const { return shown; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        const QRectF paper(PaperMarginPx, PaperMarginPx, shown.sizeMm.width() * scale, shown.sizeMm.height() * scale);
        painter.fillRect(paper.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(paper, Qt::white);
        painter.setClipRect(paper);
        paintPage(painter, shown, paper);
    }

private:
    Page shown;
    double scale = 1;
};

} // namespace report

void PrintPreview::show(report::Report &report)
{
    PreviewDialog dialog(report, parent);
    dialog.exec();
}

PreviewDialog::PreviewDialog(report::Report &report, QWidget *parent)
    : QDialog(parent), report(report), layout(std::make_unique<report::Pagination>(report))
{
    layout->layOutTo(1);
    // Taken once the first page is laid out: the report's before-print names the
    // document it prints (a bill layout kept for the whole run carries its last bill's
    // title until then).
    title = report.title.isEmpty() ? report.name : report.title;
    setWindowTitle(title);
    setSizeGripEnabled(true);

    auto *toolBarHost = new QWidget(this);
    scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("pageScroller"));
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setBackgroundRole(QPalette::Dark);
    scroller->setFrameShape(QFrame::NoFrame);
    view = new report::PageView(scroller);
    scroller->setWidget(view);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(toolBarHost);
    rows->addWidget(scroller, 1);
    buildToolBar(toolBarHost);

    slices.setInterval(0);
    connect(&slices, &QTimer::timeout, this, &PreviewDialog::layOutSlice);

    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);
    setZoom(Zoom::FitWidth);
}

PreviewDialog::~PreviewDialog()
{
    layout.reset();
    // The pages laid out, the places they started at and the report's rows were many
    // small blocks: glibc keeps freed ones for the process unless told to give them
    // back. Once now, and once more when the event loop runs again, after the window
    // that showed the preview has let the report and its rows go.
    malloc_trim(0);
    QTimer::singleShot(0, QCoreApplication::instance(), [] { malloc_trim(0); });
}

const report::Page &PreviewDialog::shownPage() const { return view->page(); }

void PreviewDialog::buildToolBar(QWidget *toolBarHost)
{
    auto *toolBar = new QToolBar(toolBarHost);
    toolBar->setObjectName(QStringLiteral("previewToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *hostLayout = new QVBoxLayout(toolBarHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(toolBar);

    const auto action = [&](const char *name, QStyle::StandardPixmap icon, const QString &caption,
                            const QKeySequence &key) {
        QAction *added = toolBar->addAction(style()->standardIcon(icon), caption);
        added->setObjectName(QLatin1String(name));
        added->setShortcut(key);
        return added;
    };
    firstPage = action("firstPage", QStyle::SP_MediaSkipBackward, QStringLiteral("หน้าแรก"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    previousPage = action("previousPage", QStyle::SP_MediaSeekBackward, QStringLiteral("ก่อนหน้า"), QKeySequence(Qt::Key_PageUp));
    toolBar->addWidget(new QLabel(QStringLiteral(" %1 ").arg(PageCaption), toolBar));
    pageNumber = new QLineEdit(toolBar);
    pageNumber->setObjectName(QStringLiteral("pageNumber"));
    pageNumber->setAlignment(Qt::AlignCenter);
    pageNumber->setMaximumWidth(pageNumber->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    toolBar->addWidget(pageNumber);
    pageCount = new QLabel(toolBar);
    pageCount->setObjectName(QStringLiteral("pageCount"));
    toolBar->addWidget(pageCount);
    nextPage = action("nextPage", QStyle::SP_MediaSeekForward, QStringLiteral("ถัดไป"), QKeySequence(Qt::Key_PageDown));
    lastPage = action("lastPage", QStyle::SP_MediaSkipForward, QStringLiteral("หน้าสุดท้าย"), QKeySequence(Qt::CTRL | Qt::Key_End));
    toolBar->addSeparator();

    auto *zooms = new QActionGroup(this);
    const auto zoomAction = [&](const char *name, const QString &caption, Zoom to) {
        QAction *added = toolBar->addAction(caption);
        added->setObjectName(QLatin1String(name));
        added->setCheckable(true);
        added->setChecked(to == zoom);
        zooms->addAction(added);
        connect(added, &QAction::triggered, this, [this, to] { setZoom(to); });
    };
    zoomAction("fitWidth", QStringLiteral("พอดีความกว้าง"), Zoom::FitWidth);
    zoomAction("fitPage", QStringLiteral("พอดีหน้า"), Zoom::FitPage);
    zoomAction("actualSize", QStringLiteral("100%"), Zoom::ActualSize);
    toolBar->addSeparator();
    QAction *printAction = action("print", QStyle::SP_FileIcon, QStringLiteral("พิมพ์"), QKeySequence::Print);
    QAction *save = action("savePdf", QStyle::SP_DialogSaveButton, QStringLiteral("บันทึกเป็น PDF"), QKeySequence());
    message = new QLabel(toolBar);
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("color: #b00000; padding-left: 8px"));
    toolBar->addWidget(message);

    connect(firstPage, &QAction::triggered, this, [this] { showPage(1); });
    connect(previousPage, &QAction::triggered, this, [this] { showPage(currentPage() - 1); });
    connect(nextPage, &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
    connect(lastPage, &QAction::triggered, this, [this] {
        if (layOutAll())
            showPage(int(layout->pageCount()));
    });
    connect(pageNumber, &QLineEdit::returnPressed, this, &PreviewDialog::goToTypedPage);
    connect(printAction, &QAction::triggered, this, &PreviewDialog::print);
    connect(save, &QAction::triggered, this, &PreviewDialog::saveAsPdf);
    scroller->installEventFilter(this);
    view->installEventFilter(this);
}

bool PreviewDialog::showPage(int number)
{
    message->clear();
    if (number > layout->pageCount() && !layout->atEnd() && !layOutWithProgress(number))
        return false;
    const int count = int(layout->pageCount());
    if (number < 1 || number > count) {
        refuse(QStringLiteral("ไม่มีหน้า %1: รายงานนี้มี %2 หน้า").arg(number).arg(count));
        return false;
    }
    current = number - 1;
    updateView();
    scroller->verticalScrollBar()->setValue(0);
    return true;
}

void PreviewDialog::goToTypedPage()
{
    // Until the last page is laid out the report may have any number of pages.
    const auto pages = [this] {
        return NumberRange{1, layout->atEnd() ? double(layout->pageCount()) : double(std::numeric_limits<int>::max()), true};
    };
    const QString typed = pageNumber->text();
    QString error;
    std::optional<double> number = ParseTypedNumber(typed, pages(), PageCaption, &error);
    if (number && *number > layout->pageCount()) {
        // The pages up to it are laid out first; the report may end before it.
        if (!layOutWithProgress(qsizetype(*number)))
            return; // stopped by the user
        number = ParseTypedNumber(typed, pages(), PageCaption, &error);
    }
    if (number)
        showPage(int(*number));
    else
        refuse(error);
}

void PreviewDialog::refuse(const QString &reason)
{
    updateControls();
    message->setText(reason);
}

void PreviewDialog::setZoom(Zoom to)
{
    zoom = to;
    const bool fits = zoom != Zoom::ActualSize;
    scroller->setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    scroller->setVerticalScrollBarPolicy(zoom == Zoom::FitPage ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    updateView();
}

void PreviewDialog::updateView()
{
    const report::Page page = layout->page(current);
    const QSizeF paper = page.sizeMm;
    const QSize room = scroller->maximumViewportSize() - QSize(2 * PaperMarginPx, 2 * PaperMarginPx);
    const double actual = logicalDpiX() / 25.4;
    double scale = actual;
    if (zoom == Zoom::FitPage) {
        scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    } else if (zoom == Zoom::FitWidth) {
        scale = room.width() / paper.width();
        if (paper.height() * scale > room.height()) // room for the scroll bar it then needs
            scale = (room.width() - scroller->verticalScrollBar()->sizeHint().width()) / paper.width();
    }
    view->display(page, std::max(scale, 0.1));
    updateControls();
}

void PreviewDialog::updateControls()
{
    const int count = int(layout->pageCount());
    const bool atEnd = layout->atEnd();
    firstPage->setEnabled(current > 0);
    previousPage->setEnabled(current > 0);
    nextPage->setEnabled(current + 1 < count || !atEnd);
    lastPage->setEnabled(current + 1 < count || !atEnd);
    pageNumber->setText(QString::number(current + 1));
    pageCount->setText(atEnd ? QStringLiteral(" จาก %1 ").arg(count) : QStringLiteral(" จาก %1… ").arg(count));
    pageCount->setToolTip(atEnd ? QString() : QStringLiteral("กำลังจัดหน้าที่เหลือ"));
}

bool PreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroller && event->type() == QEvent::Resize && zoom != Zoom::ActualSize)
        updateView();
    // The rest of the pages are laid out once the first is on the screen.
    if (watched == view && event->type() == QEvent::Paint && !slicing) {
        slicing = true;
        resumeSlices();
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::resumeSlices()
{
    if (slicing && !inForeground && !layout->atEnd())
        slices.start();
}

void PreviewDialog::layOutSlice()
{
    if (inForeground)
        return;
    QElapsedTimer clock;
    clock.start();
    layout->layOutAll([&](qsizetype) { return clock.elapsed() < SliceMs; });
    if (layout->atEnd())
        slices.stop();
    // The text of the page number box stays as the user is typing it.
    const QString typed = pageNumber->text();
    const bool typing = pageNumber->hasFocus() && pageNumber->isModified();
    updateControls();
    if (typing) {
        pageNumber->setText(typed);
        pageNumber->setModified(true);
    }
}

bool PreviewDialog::layOutAll() { return layOutWithProgress(std::numeric_limits<qsizetype>::max()); }

bool PreviewDialog::layOutWithProgress(qsizetype count)
{
    if (layout->atEnd() || layout->pageCount() >= count)
        return true;
    // The slices wait: the progress dialog lets the event loop run.
    slices.stop();
    inForeground = true;
    // Measured in rows: how many pages there will be is not known before the end.
    QProgressDialog progress(QStringLiteral("กำลังจัดหน้ารายงาน…"), QStringLiteral("ยกเลิก"), layout->rowsLaidOut(),
                             report.data.count() + 1, this);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressAfterMs);
    progress.setValue(progress.minimum());
    const bool done = layout->layOutAll([&](qsizetype pages) {
        progress.setLabelText(QStringLiteral("กำลังจัดหน้ารายงาน… %1 หน้า").arg(pages));
        progress.setValue(std::min(layout->rowsLaidOut(), progress.maximum() - 1));
        return pages < count && !progress.wasCanceled();
    }) || layout->pageCount() >= count;
    progress.reset();
    inForeground = false;
    resumeSlices();
    updateControls();
    return done;
}

QPrinter &PreviewDialog::printer()
{
    if (!target) {
        target = std::make_unique<QPrinter>(QPrinter::HighResolution);
        setUpPrinter(*target, layout->page(0), title);
    }
    return *target;
}

void PreviewDialog::print()
{
    message->clear();
    if (!layOutAll())
        return; // cancelled: nothing is printed
    QPrinter &printer = this->printer();
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("พิมพ์"));
    dialog.setMinMax(1, int(layout->pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!printPages())
        QMessageBox::warning(this, QStringLiteral("พิมพ์"), QStringLiteral("พิมพ์ไม่สำเร็จ: เครื่องพิมพ์ไม่รับงานพิมพ์"));
}

bool PreviewDialog::printPages()
{
    if (!layout->atEnd())
        return false;
    const qsizetype count = layout->pageCount();
    QPrinter &printer = this->printer();
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const qsizetype from = range ? std::min<qsizetype>(printer.fromPage(), count) : 1;
    const qsizetype to = range ? std::clamp<qsizetype>(printer.toPage(), from, count) : count;
    return report::paintPages([&](const report::PageSink &take) { return layout->forEachPage(from - 1, to - 1, take); },
                              printer);
}

bool PreviewDialog::savePdf(const QString &fileName, QString *error)
{
    if (!layout->atEnd())
        return false;
    return report::writePdf(
        [&](const report::PageSink &take) { return layout->forEachPage(0, layout->pageCount() - 1, take); }, fileName,
        title, error);
}

void PreviewDialog::saveAsPdf()
{
    message->clear();
    if (!layOutAll())
        return; // cancelled: nothing is saved
    const QString suggested = (title.isEmpty() ? QStringLiteral("report") : fileNameOf(title)) + QStringLiteral(".pdf");
    const QString fileName =
        QFileDialog::getSaveFileName(this, QStringLiteral("บันทึกเป็น PDF"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!savePdf(fileName, &error))
        QMessageBox::warning(this, QStringLiteral("บันทึกเป็น PDF"), error);
}

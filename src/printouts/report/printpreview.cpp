#include "printouts/report/printpreview.h"

#include "printouts/report/painter.h"
#include "printouts/report/paginator.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

// Asks for a file name and writes the pages there.
void saveAsPdf(QWidget *dialog, const QList<report::Page> &pages, const QString &title)
{
    const QString suggested = (title.isEmpty() ? QStringLiteral("report") : title) + QStringLiteral(".pdf");
    const QString fileName =
        QFileDialog::getSaveFileName(dialog, QStringLiteral("บันทึกเป็น PDF"), suggested, QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!report::writePdf(pages, fileName, title, &error))
        QMessageBox::warning(dialog, QStringLiteral("บันทึกเป็น PDF"), error);
}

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

} // namespace

void PrintPreview::show(report::Report &report)
{
    // Paginated once: the before-print callbacks keep state between printings, so
    // repainting the preview (zoom, printing) must not run them again.
    const QList<report::Page> pages = report::paginate(report);
    const QString title = report.title.isEmpty() ? report.name : report.title;

    QPrinter printer(QPrinter::HighResolution);
    if (!pages.isEmpty())
        setUpPrinter(printer, pages.first(), title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&pages](QPrinter *target) { report::paintPages(pages, *target); });
    if (auto *toolBar = dialog.findChild<QToolBar *>()) {
        toolBar->addSeparator();
        QAction *save = toolBar->addAction(QStringLiteral("บันทึกเป็น PDF"));
        save->setObjectName(QStringLiteral("savePdf"));
        QObject::connect(save, &QAction::triggered, &dialog, [&] { saveAsPdf(&dialog, pages, title); });
    }
    dialog.exec();
}

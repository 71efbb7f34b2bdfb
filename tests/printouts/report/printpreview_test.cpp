#include "printouts/report/printpreview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace report;

namespace {

// A three-page list whose detail band counts how often it is asked to print.
Report countingReport(int *detailRuns)
{
    Item number;
    number.name = QStringLiteral("n");
    number.kind = ItemKind::DataText;
    number.field = QStringLiteral("n");
    number.width = 20;
    number.height = 5;
    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 70;
    detail.items = {number};
    detail.beforePrint = [detailRuns](Band &, const Report &, int) {
        ++*detailRuns;
        return true;
    };
    Report report;
    report.title = QStringLiteral("รายการทดสอบ");
    report.page.orientation = QPageLayout::Landscape;
    report.bands = {detail};
    report.data.fields = {QStringLiteral("n")};
    for (int row = 0; row < 5; ++row)
        report.data.rows.append(QVariantList{row});
    return report;
}

// Runs `check` on the modal dialog of type T once it is shown.
template <typename T>
void whenShown(std::function<void(T *)> check)
{
    QTimer::singleShot(50, [check] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            whenShown<T>(check);
            return;
        }
        check(dialog);
    });
}

} // namespace

class PrintPreviewTest : public QObject
{
    Q_OBJECT
private slots:
    void showsPagesAndSavesPdf();
};

// The preview shows every page of the report once paginated, in the report's paper
// orientation, and its "save as PDF" action writes them to the file the user names.
void PrintPreviewTest::showsPagesAndSavesPdf()
{
    int detailRuns = 0;
    Report report = countingReport(&detailRuns);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("saved.pdf"));

    int pageCount = -1;
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        title = dialog->windowTitle();
        auto *view = dialog->findChild<QPrintPreviewWidget *>();
        view->updatePreview(); // a repaint must not paginate again
        pageCount = view->pageCount();
        orientation = view->orientation() == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        QAction *save = dialog->findChild<QAction *>(QStringLiteral("savePdf"));
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("บันทึกเป็น PDF"));
        whenShown<QFileDialog>([&](QFileDialog *files) {
            files->findChild<QLineEdit *>()->setText(fileName);
            QMetaObject::invokeMethod(files, "accept");
        });
        save->trigger();
        dialog->reject();
    });
    PrintPreview(nullptr).show(report);

    QCOMPARE(title, QStringLiteral("รายการทดสอบ"));
    // Two 70 mm rows fit a landscape letter page (three an upright one): rows 0-1, 2-3, 4.
    QCOMPARE(pageCount, 3);
    QCOMPARE(orientation, QPageLayout::Landscape);
    QCOMPARE(detailRuns, 5);
    QVERIFY(QFileInfo(fileName).size() > 0);
}

QTEST_MAIN(PrintPreviewTest)
#include "printpreview_test.moc"

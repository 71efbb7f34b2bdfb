/*
 * Checks that each kind of MessageBoxDialogs question shows Thai buttons, marks the expected
 * default, and returns the expected answer when Enter is pressed. Each check queues its inspection
 * on a zero-delay timer and then makes the blocking call. The timer fires inside the modal box's
 * own event loop, reads the visible buttons and presses Enter, which closes the box and lets the
 * call return. fileDialogs() checks the button labels that QFileDialog gets from the same
 * installed translator.
 */
#include "app/messageboxdialogs.h"
#include "widgets/thaiqttexts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The program's message boxes and file dialogs speak Thai, and a question before deleting
// answers No to a hasty Enter.
class MessageBoxDialogsTest : public QObject
{
    Q_OBJECT

    ThaiQtTexts thai;

    // What the inspection found: the sorted texts of the visible buttons and the text of the
    // default button, which is empty if none is marked default.
    struct Seen
    {
        QStringList buttons;
        QString defaultButton;
    };

    // Runs `ask` and, once its box is up, notes the box's buttons and presses Enter.
    static Seen answeredWithEnter(const std::function<void()> &ask)
    {
        Seen seen;
        // A zero-delay timer only fires once an event loop runs. Here that loop is the modal
        // box's, started inside ask(), so the lambda sees the box that is already up. Capturing
        // seen by reference holds because ask() returns only after the box has closed.
        QTimer::singleShot(0, [&seen] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            // Hidden buttons are skipped so the comparison covers only what a user can press.
            for (QPushButton *button : box->findChildren<QPushButton *>())
                if (button->isVisible()) {
                    seen.buttons.append(button->text());
                    if (button->isDefault())
                        seen.defaultButton = button->text();
                }
            // Sorting makes the check independent of button layout order; questions() sorts the
            // expected list the same way.
            seen.buttons.sort();
            // Enter triggers the default button, which both gives the answer being tested and ends
            // the box's loop.
            QTest::keyClick(box, Qt::Key_Return);
        });
        ask();
        return seen;
    }

    static QStringList fileDialogButtons(QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog;
        // A native dialog has no Qt child widgets, so without this option findChild would find no
        // button box.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        QStringList texts;
        for (QAbstractButton *button : dialog.findChild<QDialogButtonBox *>()->buttons())
            texts.append(button->text());
        texts.sort();
        return texts;
    }

private slots:
    // The translator is installed once before every test function, and the box and file dialog
    // labels below rely on it.
    void initTestCase() { QCoreApplication::installTranslator(&thai); }

    void questions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<bool>("enterAnswers");
        const QStringList yesNo = {QStringLiteral("ใช่"), QStringLiteral("ไม่ใช่")};
        QTest::newRow("message") << "message" << QStringList{QStringLiteral("ตกลง")} << QStringLiteral("ตกลง") << true;
        QTest::newRow("confirm") << "confirm" << yesNo << QStringLiteral("ใช่") << true;
        // The delete question shows the same two buttons as confirm, but with the No button as
        // default, so Enter answers false.
        QTest::newRow("delete") << "delete" << yesNo << QStringLiteral("ไม่ใช่") << false;
        QTest::newRow("input") << "input" << QStringList{QStringLiteral("ตกลง"), QStringLiteral("ยกเลิก")}
                               << QStringLiteral("ตกลง") << true;
    }
    void questions()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, buttons);
        QFETCH(QString, defaultButton);
        QFETCH(bool, enterAnswers);
        MessageBoxDialogs dialogs;
        // Starting at true lets the "message" row, which sets no answer, compare equal to its
        // enterAnswers value of true.
        bool answer = true;
        const Seen seen = answeredWithEnter([&] {
            // A starting value for the input dialog; only the returned bool is checked, not the
            // edited text.
            QString value = QStringLiteral("x");
            if (kind == QLatin1String("message"))
                dialogs.message(QStringLiteral("บันทึกแล้ว"));
            else if (kind == QLatin1String("confirm"))
                answer = dialogs.confirm(QStringLiteral("ต้องการเลิกการทำงาน ?"));
            else if (kind == QLatin1String("delete"))
                answer = dialogs.confirmDelete(QStringLiteral("ต้องการลบข้อมูลนี้ ?"));
            else
                answer = dialogs.input(QStringLiteral("ค้นหา"), QStringLiteral("เลขที่"), value);
        });
        buttons.sort();
        QCOMPARE(seen.buttons, buttons);
        QCOMPARE(seen.defaultButton, defaultButton);
        QCOMPARE(answer, enterAnswers);
    }

    void fileDialogs()
    {
        // fileDialogButtons sorts its texts, and QCOMPARE on lists depends on order, so the
        // expected lists are written in that sorted order.
        QCOMPARE(fileDialogButtons(QFileDialog::AcceptSave),
                 (QStringList{QStringLiteral("บันทึก"), QStringLiteral("ยกเลิก")}));
        QCOMPARE(fileDialogButtons(QFileDialog::AcceptOpen),
                 (QStringList{QStringLiteral("ยกเลิก"), QStringLiteral("เปิด")}));
    }
};

QTEST_MAIN(MessageBoxDialogsTest)
#include "messageboxdialogs_test.moc"

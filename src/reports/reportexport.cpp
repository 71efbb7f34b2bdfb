#include "reports/reportexport.h"

#include "common/thaitext.h"
#include "data/dberror.h"
#include "data/outputfile.h"
#include "printouts/report/paginator.h"
#include "printouts/report/painter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace reports {

namespace {

// Thai locale (041E) with the Thai Buddhist calendar (07): "yyyy" is the Buddhist year.
// Spreadsheets that ignore the "bbbb" year code still read this one.
constexpr const char *BuddhistDateFormat = "[$-107041E]dd/mm/yyyy";

QString csvField(QString text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QString csvValue(const Column &column, const QVariant &value)
{
    double number = 0;
    if (column.kind == ColumnKind::Money)
        return numberOf(value, number) ? QString::number(baht(satang(number)), 'f', 2) : QString();
    return displayText(column, value);
}

bool writeCsv(const ReportTable &table, const QString &path, QString &reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = file.errorString();
        return false;
    }
    const QByteArray bytes = "\xEF\xBB\xBF" + csvText(table).toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool writeXlsx(const ReportTable &table, const QString &path, QString &reason)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) {
        reason = QStringLiteral("cannot create the workbook");
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *title = workbook_add_format(workbook);
    format_set_bold(title);
    lxw_format *money = workbook_add_format(workbook);
    format_set_num_format(money, "0.00");
    lxw_format *date = workbook_add_format(workbook);
    // A real date shown with the Buddhist year, as on screen: a spreadsheet still sorts
    // and reckons with it as a date.
    format_set_num_format(date, BuddhistDateFormat);

    for (int c = 0; c < table.columns.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.columns[c].title.toUtf8().constData(), title);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), table.columns[c].kind == ColumnKind::Text ? 24 : 14,
                             nullptr);
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        const lxw_row_t row = lxw_row_t(r + 1);
        for (int c = 0; c < table.columns.size(); ++c) {
            const Column &column = table.columns[c];
            const QVariant value = table.value(r, column.field);
            const lxw_col_t col = lxw_col_t(c);
            double number = 0;
            switch (column.kind) {
            case ColumnKind::Date: {
                const QDate day = dateOf(value);
                if (day.isValid()) {
                    lxw_datetime when{day.year(), day.month(), day.day(), 0, 0, 0};
                    worksheet_write_datetime(sheet, row, col, &when, date);
                }
                break;
            }
            case ColumnKind::Money:
                // The rounded satang the totals add, not the binary remainder of a sum.
                if (numberOf(value, number))
                    worksheet_write_number(sheet, row, col, baht(satang(number)), money);
                break;
            case ColumnKind::Number:
                if (numberOf(value, number))
                    worksheet_write_number(sheet, row, col, number, nullptr);
                break;
            case ColumnKind::Text: {
                const QString text = value.toString();
                if (!text.isEmpty())
                    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
                break;
            }
            }
        }
    }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        reason = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

} // namespace

bool formatOfFile(const QString &fileName, ExportFormat &format)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        format = ExportFormat::Csv;
    else if (suffix == QLatin1String("xlsx"))
        format = ExportFormat::Xlsx;
    else if (suffix == QLatin1String("pdf"))
        format = ExportFormat::Pdf;
    else
        return false;
    return true;
}

QString csvText(const ReportTable &table)
{
    QStringList lines;
    QStringList titles;
    for (const Column &column : table.columns)
        titles.append(csvField(column.title));
    lines.append(titles.join(QLatin1Char(',')));
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList fields;
        for (const Column &column : table.columns)
            fields.append(csvField(csvValue(column, table.value(r, column.field))));
        lines.append(fields.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

bool exportReport(const DatabaseLocation &database, const ReportTable &table, report::Report &layout,
                  ExportFormat format, const QString &fileName, QString *error)
{
    QString reason;
    try {
        OutputFile output(database, fileName);
        bool written = false;
        switch (format) {
        case ExportFormat::Csv: written = writeCsv(table, output.temporaryPath(), reason); break;
        case ExportFormat::Xlsx: written = writeXlsx(table, output.temporaryPath(), reason); break;
        case ExportFormat::Pdf:
            written = report::writePdf(report::paginate(layout), output.temporaryPath(), layout.title, &reason);
            break;
        }
        if (written) {
            output.commit();
            return true;
        }
    } catch (const DbError &failure) {
        reason = failure.text();
    }
    if (error)
        *error = QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้: %2").arg(QDir::toNativeSeparators(fileName), reason);
    return false;
}

} // namespace reports

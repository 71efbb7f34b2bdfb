#include "reports/reportexport.h"

#include "common/thaitext.h"
#include "data/dberror.h"
#include "data/outputfile.h"
#include "printouts/report/paginator.h"
#include "printouts/report/painter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace reports {

namespace {

// Thai locale (041E) with the Thai Buddhist calendar (07): "yyyy" is the Buddhist year.
// Spreadsheets that ignore the "bbbb" year code still read this one.
constexpr const char *BuddhistDateFormat = "[$-107041E]dd/mm/yyyy";

// A file that could not be written, and why.
struct WriteFailure
{
    QString reason;
};

// The shown columns' positions in the rows.
QList<int> positionsOf(const QStringList &fields, const QList<Column> &columns)
{
    QList<int> positions;
    for (const Column &column : columns)
        positions.append(int(fields.indexOf(column.field, Qt::CaseInsensitive)));
    return positions;
}

void appendCsvField(QString &out, const QString &text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        out += QLatin1Char('"');
        out += QString(text).replace(QLatin1Char('"'), QLatin1String("\"\""));
        out += QLatin1Char('"');
    } else {
        out += text;
    }
}

// A value as the file holds it: amounts with two decimals and no thousands separator,
// the rest as the grid shows it.
void appendCsvValue(QString &out, const Column &column, const QVariant &value)
{
    double number = 0;
    if (column.kind == ColumnKind::Money) {
        if (numberOf(value, number))
            out += plainMoney(satang(number));
        return;
    }
    appendCsvField(out, displayText(column, value));
}

// CSV: the columns' titles, then a line per row, each ended by CR LF, in UTF-8; written
// to the device in blocks as the rows come.
class CsvWriter final : public RowSink
{
public:
    CsvWriter(QIODevice &device, bool byteOrderMark) : device(device), byteOrderMark(byteOrderMark)
    {
        pending.reserve(BlockSize + BlockSize / 4);
    }

    void begin(const QStringList &fields, const QList<Column> &shown) override
    {
        columns = shown;
        positions = positionsOf(fields, shown);
        lastDates = QList<QPair<QVariant, QString>>(columns.size());
        if (byteOrderMark)
            pending += QChar(0xFEFF);
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c > 0)
                pending += QLatin1Char(',');
            appendCsvField(pending, columns[c].title);
        }
        endLine();
    }

    void row(const QVariantList &values) override
    {
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c > 0)
                pending += QLatin1Char(',');
            const QVariant value = values.value(positions[c]);
            if (columns[c].kind == ColumnKind::Date) {
                // Rows in order share their dates in runs: the last one's text serves again.
                auto &[date, text] = lastDates[c];
                if (value != date) {
                    date = value;
                    text = displayText(columns[c], value);
                }
                pending += text;
            } else {
                appendCsvValue(pending, columns[c], value);
            }
        }
        endLine();
        ++count;
    }

    void end() override { flush(); }

    int rows() const { return count; }

private:
    static constexpr qsizetype BlockSize = 32 * 1024; // characters

    void endLine()
    {
        pending += QLatin1String("\r\n");
        if (pending.size() >= BlockSize)
            flush();
    }

    void flush()
    {
        const QByteArray bytes = pending.toUtf8();
        if (!bytes.isEmpty() && device.write(bytes) != bytes.size())
            throw WriteFailure{device.errorString()};
        pending.resize(0); // keeps its room for the next block
    }

    QIODevice &device;
    bool byteOrderMark;
    QList<Column> columns;
    QList<int> positions;
    QList<QPair<QVariant, QString>> lastDates;
    QString pending;
    int count = 0;
};

// XLSX in the writer's constant-memory mode: each row goes to the sheet as it comes
// (rows in order), so that a long report needs no more memory than a short one.
class XlsxWriter final : public RowSink
{
public:
    explicit XlsxWriter(const QString &path)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        workbook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!workbook)
            throw WriteFailure{QStringLiteral("cannot create the workbook")};
        sheet = workbook_add_worksheet(workbook, nullptr);
        title = workbook_add_format(workbook);
        format_set_bold(title);
        money = workbook_add_format(workbook);
        format_set_num_format(money, "0.00");
        date = workbook_add_format(workbook);
        // A real date shown with the Buddhist year, as on screen: a spreadsheet still
        // sorts and reckons with it as a date.
        format_set_num_format(date, BuddhistDateFormat);
    }
    ~XlsxWriter() override
    {
        if (workbook)
            workbook_close(workbook); // what was written goes with the temporary file
    }
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    void begin(const QStringList &fields, const QList<Column> &shown) override
    {
        columns = shown;
        positions = positionsOf(fields, shown);
        for (int c = 0; c < columns.size(); ++c)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columns[c].kind == ColumnKind::Text ? 24 : 14,
                                 nullptr);
        for (int c = 0; c < columns.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].title.toUtf8().constData(), title);
    }

    void row(const QVariantList &values) override
    {
        const lxw_row_t row = lxw_row_t(++count);
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = values.value(positions[c]);
            const lxw_col_t col = lxw_col_t(c);
            double number = 0;
            switch (columns[c].kind) {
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

    // Completes the file. Throws WriteFailure.
    void close()
    {
        // The writer does not report a row it could not add to its temporary file (a
        // full disk): the sheet would be cut short without a word.
        errno = 0;
        if (sheet->optimize_tmpfile && (std::fflush(sheet->optimize_tmpfile) != 0 || std::ferror(sheet->optimize_tmpfile)))
            throw WriteFailure{errno ? QString::fromLocal8Bit(std::strerror(errno))
                                     : QStringLiteral("the rows of the sheet could not be written")};
        const lxw_error result = workbook_close(workbook);
        workbook = nullptr;
        if (result != LXW_NO_ERROR)
            throw WriteFailure{QString::fromUtf8(lxw_strerror(result))};
    }

    int rows() const { return count; }

private:
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *title = nullptr;
    lxw_format *money = nullptr;
    lxw_format *date = nullptr;
    QList<Column> columns;
    QList<int> positions;
    int count = 0;
};

QString failureText(const QString &fileName, const QString &reason)
{
    return QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้: %2").arg(QDir::toNativeSeparators(fileName), reason);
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
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    CsvWriter csv(text, false);
    replay(table, csv);
    return QString::fromUtf8(text.data());
}

bool exportRows(const DatabaseLocation &database, ExportFormat format, const QString &fileName,
                const std::function<void(RowSink &file)> &produce, QString *error, int *rows)
{
    Q_ASSERT(format != ExportFormat::Pdf);
    QString reason;
    bool producing = false;
    try {
        OutputFile output(database, fileName);
        int written = 0;
        if (format == ExportFormat::Csv) {
            QFile file(output.temporaryPath());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                throw WriteFailure{file.errorString()};
            CsvWriter csv(file, true);
            producing = true;
            produce(csv);
            producing = false;
            written = csv.rows();
        } else {
            XlsxWriter xlsx(output.temporaryPath());
            producing = true;
            produce(xlsx);
            producing = false;
            xlsx.close();
            written = xlsx.rows();
        }
        output.commit();
        if (rows)
            *rows = written;
        return true;
    } catch (const WriteFailure &failure) {
        reason = failure.reason;
    } catch (const DbError &failure) {
        if (producing)
            throw;
        reason = failure.text();
    }
    if (error)
        *error = failureText(fileName, reason);
    return false;
}

bool exportPdf(const DatabaseLocation &database, report::Report &layout, const QString &fileName, QString *error)
{
    QString reason;
    try {
        OutputFile output(database, fileName);
        if (report::writePdf(report::paginate(layout), output.temporaryPath(), layout.title, &reason)) {
            output.commit();
            return true;
        }
    } catch (const DbError &failure) {
        reason = failure.text();
    }
    if (error)
        *error = failureText(fileName, reason);
    return false;
}

bool exportReport(const DatabaseLocation &database, const ReportTable &table, report::Report &layout,
                  ExportFormat format, const QString &fileName, QString *error)
{
    if (format == ExportFormat::Pdf)
        return exportPdf(database, layout, fileName, error);
    return exportRows(database, format, fileName, [&table](RowSink &file) { replay(table, file); }, error);
}

} // namespace reports

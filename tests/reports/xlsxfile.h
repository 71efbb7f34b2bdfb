#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// An XLSX file read back as a spreadsheet reads it.
namespace xlsxfile {

// One member of the workbook's zip archive ("xl/worksheets/sheet1.xml").
inline QByteArray member(const QString &file, const QString &name)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, name});
    unzip.waitForFinished(20000);
    return unzip.readAllStandardOutput();
}

// The value of each cell of the first sheet by its reference ("B2"): the text of a
// string, kept in the shared table or in the cell, or the number as written.
inline QMap<QString, QString> sheetCells(const QString &file)
{
    QStringList shared;
    QXmlStreamReader strings(member(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared << strings.readElementText();
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(member(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference, type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            reference = sheet.attributes().value(QStringLiteral("r")).toString();
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == u"v") {
            const QString value = sheet.readElementText();
            cells[reference] = type == u"s" ? shared.value(value.toInt()) : value;
        } else if (sheet.name() == u"t") {
            cells[reference] = sheet.readElementText();
        }
    }
    return cells;
}

} // namespace xlsxfile

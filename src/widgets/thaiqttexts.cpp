/*
 * Answers Qt's translation lookups from a fixed table. translate joins the context and the source
 * text into one key and looks it up in a hash that is built once. A miss returns a null string, so
 * Qt keeps its own English text.
 */
#include "widgets/thaiqttexts.h"

#include <QHash>

namespace {

using Texts = QHash<QByteArray, QString>;

// Keys are "context|source text", as Qt passes them.
const Texts &thaiTexts()
{
    // A function-local static, built on the first lookup and reused after that. Keys keep Qt's
    // ampersand mnemonics exactly (&Yes, N&o to All), because a key that differs by one character
    // misses; the Thai texts carry no mnemonic.
    static const Texts texts = {
        // Standard buttons of message boxes, input boxes and button boxes.
        {"QPlatformTheme|OK", QStringLiteral("ตกลง")},
        {"QPlatformTheme|&Yes", QStringLiteral("ใช่")},
        {"QPlatformTheme|&No", QStringLiteral("ไม่ใช่")},
        {"QPlatformTheme|Yes to &All", QStringLiteral("ใช่ทั้งหมด")},
        {"QPlatformTheme|N&o to All", QStringLiteral("ไม่ใช่ทั้งหมด")},
        {"QPlatformTheme|Cancel", QStringLiteral("ยกเลิก")},
        {"QPlatformTheme|Save", QStringLiteral("บันทึก")},
        {"QPlatformTheme|Open", QStringLiteral("เปิด")},
        {"QPlatformTheme|Close", QStringLiteral("ปิด")},
        {"QPlatformTheme|Apply", QStringLiteral("ใช้")},
        {"QPlatformTheme|Abort", QStringLiteral("ยุติ")},
        {"QPlatformTheme|Retry", QStringLiteral("ลองอีกครั้ง")},
        {"QPlatformTheme|Ignore", QStringLiteral("ข้าม")},
        {"QPlatformTheme|Discard", QStringLiteral("ทิ้ง")},
        {"QPlatformTheme|Don't Save", QStringLiteral("ไม่บันทึก")},
        {"QPlatformTheme|Help", QStringLiteral("วิธีใช้")},
        {"QMessageBox|Show Details...", QStringLiteral("แสดงรายละเอียด...")},
        {"QMessageBox|Hide Details...", QStringLiteral("ซ่อนรายละเอียด...")},
        // The file dialog.
        {"QFileDialog|&Open", QStringLiteral("เปิด")},
        {"QFileDialog|&Save", QStringLiteral("บันทึก")},
        {"QFileDialog|&Choose", QStringLiteral("เลือก")},
        {"QFileDialog|Look in:", QStringLiteral("ค้นใน:")},
        {"QFileDialog|File &name:", QStringLiteral("ชื่อแฟ้ม:")},
        {"QFileDialog|Files of type:", QStringLiteral("ชนิดแฟ้ม:")},
        {"QFileDialog|Back", QStringLiteral("ย้อนกลับ")},
        {"QFileDialog|Forward", QStringLiteral("ไปข้างหน้า")},
        {"QFileDialog|Parent Directory", QStringLiteral("โฟลเดอร์แม่")},
        {"QFileDialog|Create New Folder", QStringLiteral("สร้างโฟลเดอร์ใหม่")},
        {"QFileDialog|List View", QStringLiteral("แสดงเป็นรายการ")},
        {"QFileDialog|Detail View", QStringLiteral("แสดงรายละเอียด")},
        {"QFileDialog|New Folder", QStringLiteral("โฟลเดอร์ใหม่")},
        {"QFileDialog|All Files (*)", QStringLiteral("ทุกแฟ้ม (*)")},
        {"QFileDialog|My Computer", QStringLiteral("เครื่องนี้")},
        {"QFileDialog|Computer", QStringLiteral("เครื่องนี้")},
        {"QFileDialog|%1 already exists.\nDo you want to replace it?",
         QStringLiteral("มีแฟ้ม %1 อยู่แล้ว\nต้องการเขียนทับหรือไม่ ?")},
        {"QFileSystemModel|Name", QStringLiteral("ชื่อ")},
        {"QFileSystemModel|Size", QStringLiteral("ขนาด")},
        {"QFileSystemModel|Type", QStringLiteral("ชนิด")},
        {"QFileSystemModel|Date Modified", QStringLiteral("วันที่แก้ไข")},
        // The edit menu of entry boxes.
        {"QLineEdit|&Undo", QStringLiteral("เลิกทำ")},
        {"QLineEdit|&Redo", QStringLiteral("ทำซ้ำ")},
        {"QLineEdit|Cu&t", QStringLiteral("ตัด")},
        {"QLineEdit|&Copy", QStringLiteral("คัดลอก")},
        {"QLineEdit|&Paste", QStringLiteral("วาง")},
        {"QLineEdit|Delete", QStringLiteral("ลบ")},
        {"QLineEdit|Select All", QStringLiteral("เลือกทั้งหมด")},
    };
    return texts;
}

} // namespace

QString ThaiQtTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    // Without a context or a source text there is nothing to match, so Qt keeps its own text.
    if (!context || !sourceText)
        return {};
    // Context "QPlatformTheme" and source "OK" give the key "QPlatformTheme|OK". Disambiguation
    // and plural count are ignored, so each source text has a single Thai form.
    const QByteArray key = QByteArray(context) + '|' + sourceText;
    // value() gives a null QString for a missing key. The "%1 already exists" entry keeps its %1
    // so Qt can still insert the file name.
    return thaiTexts().value(key);
}

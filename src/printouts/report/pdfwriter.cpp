#include "printouts/report/painter.h"

#include "payments/promptpay.h"
#include "printouts/report/fontcache.h"
#include "printouts/report/placement.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <cstring>
#include <deque>

// The PDF writer of the report engine. Qt's PDF writer records the Thai marks that its
// fonts shift (tone marks over tall vowels, marks under low consonants) as private code
// points or not at all, so the text of its files can't be searched or copied. Pango and
// cairo keep each shaped cluster's characters. The fonts, sizes and baselines come from
// the same FontCache as the Qt painter, so both draw a page alike.
namespace report {

namespace {

constexpr double PointsPerMm = 72 / placement::MmPerInch;

cairo_status_t writeToFile(void *closure, const unsigned char *data, unsigned int length)
{
    auto *file = static_cast<QSaveFile *>(closure);
    return file->write(reinterpret_cast<const char *>(data), length) == qint64(length) ? CAIRO_STATUS_SUCCESS
                                                                                      : CAIRO_STATUS_WRITE_ERROR;
}

// Draws pages on one cairo PDF surface; fonts and pictures are made once for all of them.
// Drawing is in millimetres from the page's top-left corner.
class PdfPagePainter
{
public:
    explicit PdfPagePainter(cairo_surface_t *surface);
    ~PdfPagePainter();
    PdfPagePainter(const PdfPagePainter &) = delete;
    PdfPagePainter &operator=(const PdfPagePainter &) = delete;

    void paint(const Page &page);

private:
    struct Font
    {
        FontSpec spec;
        PangoFontDescription *description;
        double ascentMm;
        double lineSpacingMm;
    };
    struct Picture
    {
        QImage image;
        cairo_surface_t *surface = nullptr;
    };

    const Font &font(const FontSpec &spec);
    const Picture &picture(const QString &fileName);
    void drawText(const PlacedItem &item);
    void drawLine(const PlacedItem &item);
    void drawFrame(const PlacedItem &item);
    void drawImage(const PlacedItem &item);
    void drawQrCode(const PlacedItem &item);

    cairo_surface_t *surface;
    cairo_t *cr;
    PangoContext *context;
    PangoLayout *layout;
    FontCache fonts;
    std::deque<Font> pangoFonts; // a handful per report
    const Font *lastFont = nullptr;
    QHash<QString, Picture> pictures;
};

PdfPagePainter::PdfPagePainter(cairo_surface_t *surface) : surface(surface), cr(cairo_create(surface))
{
    cairo_scale(cr, PointsPerMm, PointsPerMm);
    context = pango_cairo_create_context(cr);
    // Glyphs are placed as designed: no hinting, and no rounding of positions to whole
    // units, which are millimetres here.
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    layout = pango_layout_new(context);
}

PdfPagePainter::~PdfPagePainter()
{
    g_object_unref(layout);
    g_object_unref(context);
    for (Font &known : pangoFonts)
        pango_font_description_free(known.description);
    for (Picture &known : pictures) {
        if (known.surface)
            cairo_surface_destroy(known.surface);
    }
    cairo_destroy(cr);
}

void PdfPagePainter::paint(const Page &page)
{
    cairo_pdf_surface_set_size(surface, page.sizeMm.width() * PointsPerMm, page.sizeMm.height() * PointsPerMm);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, placement::LineWidthMm);
    // As Qt's pen: square ends, bevelled corners.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    for (const PlacedItem &item : page.items) {
        switch (item.kind) {
        case ItemKind::Label:
        case ItemKind::DataText:
        case ItemKind::Expression:
        case ItemKind::SystemData:
            drawText(item);
            break;
        case ItemKind::Line:
            drawLine(item);
            break;
        case ItemKind::Frame:
            drawFrame(item);
            break;
        case ItemKind::Image:
            drawImage(item);
            break;
        case ItemKind::QrCode:
            drawQrCode(item);
            break;
        }
    }
    cairo_show_page(cr);
}

// The family Qt resolves the layout's font to (the Thai substitutes of the Windows
// names), at the size Qt draws it, which includes the size factor.
const PdfPagePainter::Font &PdfPagePainter::font(const FontSpec &spec)
{
    if (lastFont && lastFont->spec == spec)
        return *lastFont;
    for (const Font &known : pangoFonts) {
        if (known.spec == spec)
            return *(lastFont = &known);
    }
    const QFont &qtFont = fonts.font(spec);
    PangoFontDescription *description = pango_font_description_new();
    pango_font_description_set_family(description, QFontInfo(qtFont).family().toUtf8().constData());
    pango_font_description_set_weight(description, PangoWeight(qtFont.weight()));
    pango_font_description_set_style(description, qtFont.italic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, qtFont.pointSizeF() / PointsPerMm * PANGO_SCALE);
    return *(lastFont = &pangoFonts.emplace_back(
                 Font{spec, description, fonts.ascentMm(spec), fonts.lineSpacingMm(spec)}));
}

// Like the Qt painter: each line aligned in the box, the first one's top at the box's
// top, nothing clipped (Thai marks reach past a box sized to the line).
void PdfPagePainter::drawText(const PlacedItem &item)
{
    if (item.text.isEmpty())
        return;
    const Font &textFont = font(item.font);
    pango_layout_set_font_description(layout, textFont.description);
    double baseline = item.rectMm.top() + textFont.ascentMm;
    for (const QString &line : item.text.split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) {
            const QByteArray utf8 = line.toUtf8();
            pango_layout_set_text(layout, utf8.constData(), int(utf8.size()));
            PangoLayoutLine *layoutLine = pango_layout_get_line_readonly(layout, 0);
            PangoRectangle logical;
            pango_layout_line_get_extents(layoutLine, nullptr, &logical);
            const double left =
                placement::textLeftMm(item.rectMm, item.align, double(logical.width) / PANGO_SCALE);
            cairo_move_to(cr, left - double(logical.x) / PANGO_SCALE, baseline);
            pango_cairo_show_layout_line(cr, layoutLine);
        }
        baseline += textFont.lineSpacingMm;
    }
}

void PdfPagePainter::drawLine(const PlacedItem &item)
{
    const QLineF line = placement::lineMm(item.rectMm);
    cairo_move_to(cr, line.x1(), line.y1());
    cairo_line_to(cr, line.x2(), line.y2());
    cairo_stroke(cr);
}

void PdfPagePainter::drawFrame(const PlacedItem &item)
{
    const QRectF &box = item.rectMm;
    cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
    cairo_stroke(cr);
}

void PdfPagePainter::drawImage(const PlacedItem &item)
{
    const Picture &known = picture(item.imageFile);
    if (!known.surface)
        return;
    const QRectF box = placement::imageRectMm(item.rectMm, known.image);
    cairo_save(cr);
    cairo_translate(cr, box.x(), box.y());
    cairo_scale(cr, box.width() / known.image.width(), box.height() / known.image.height());
    cairo_set_source_surface(cr, known.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Dark modules as filled squares on white, each a hair larger than its place so that no
// seam shows between neighbours; as QrCode::paint draws them on a Qt painter.
void PdfPagePainter::drawQrCode(const PlacedItem &item)
{
    const QrCode code = QrCode::encode(item.text);
    if (item.text.isEmpty() || code.isEmpty())
        return;
    const QRectF box = placement::qrSquareMm(item.rectMm);
    const double module = placement::qrModuleMm(box, code.size());
    const double origin = placement::QrQuietZone * module;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < code.size(); ++y)
        for (int x = 0; x < code.size(); ++x)
            if (code.dark(x, y))
                cairo_rectangle(cr, box.x() + origin + x * module, box.y() + origin + y * module, module * 1.02,
                                module * 1.02);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A picture becomes one cairo surface, written to the file once however many pages show
// it. A JPEG file that needs no turning goes in as it is, not as decoded pixels.
const PdfPagePainter::Picture &PdfPagePainter::picture(const QString &fileName)
{
    if (auto known = pictures.constFind(fileName); known != pictures.cend())
        return *known;
    Picture made;
    QImageReader reader(fileName);
    const bool jpeg = reader.format() == "jpeg"; // asked before reading, while the file is open
    if (!fileName.isEmpty())
        made.image = reader.read();
    if (!made.image.isNull()) {
        const bool alpha = made.image.hasAlphaChannel();
        const QImage pixels =
            made.image.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        made.surface =
            cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, pixels.width(), pixels.height());
        cairo_surface_flush(made.surface);
        unsigned char *data = cairo_image_surface_get_data(made.surface);
        const int stride = cairo_image_surface_get_stride(made.surface);
        for (int y = 0; y < pixels.height(); ++y)
            std::memcpy(data + qsizetype(y) * stride, pixels.constScanLine(y), size_t(pixels.width()) * 4);
        cairo_surface_mark_dirty(made.surface);
        if (jpeg && reader.transformation() == QImageIOHandler::TransformationNone) {
            QFile file(fileName);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                if (void *copy = std::malloc(size_t(bytes.size()))) {
                    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
                    cairo_surface_set_mime_data(made.surface, CAIRO_MIME_TYPE_JPEG,
                                                static_cast<const unsigned char *>(copy), (unsigned long)bytes.size(),
                                                std::free, copy);
                }
            }
        }
    }
    return *pictures.insert(fileName, made);
}

} // namespace

bool writePdf(const QList<Page> &pages, const QString &fileName, const QString &title, QString *error)
{
    return writePdf(pagesOf(pages), fileName, title, error);
}

bool writePdf(const PageSource &pages, const QString &fileName, const QString &title, QString *error)
{
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message.arg(QFileInfo(fileName).absoluteFilePath());
        return false;
    };
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้"));

    // The first page's size is set again by the painter; a document without pages
    // still gets one blank letter page, as a PDF must have one.
    cairo_surface_t *surface = cairo_pdf_surface_create_for_stream(writeToFile, &file, 215.9 * PointsPerMm,
                                                                   279.4 * PointsPerMm);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "OrbitDESK");
    bool taken = true;
    {
        PdfPagePainter painter(surface);
        bool empty = true;
        taken = pages([&](const Page &page) {
            empty = false;
            painter.paint(page);
            return true;
        });
        if (empty)
            painter.paint(Page{1, PageSetup::letter(), {}});
    }
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (!taken) {
        file.cancelWriting();
        return fail(QStringLiteral("เขียนแฟ้ม %1 ไม่สำเร็จ"));
    }
    if (status != CAIRO_STATUS_SUCCESS || !file.commit())
        return fail(QStringLiteral("เขียนแฟ้ม %1 ไม่สำเร็จ"));
    return true;
}

bool writePdf(const QList<Page> &pages, const QString &fileName, QString *error)
{
    return writePdf(pages, fileName, QFileInfo(fileName).completeBaseName(), error);
}

} // namespace report
